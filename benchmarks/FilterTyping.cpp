#include "AddIn/Host/Service.h"
#include "BTL/Folders.h"
#include "BTL/Ini.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Modules/DeviceModule.h"
#include "Base/Services/Service.h"
#include "Base/Tables/Base_DB.h"
#include "DB/Query.h"
#include "Data/Controls/TCTL_DBGrid.h"
#include "Platform/Application.h"
#include "benchmarks/support/Benchmark.h"
#include "tests/support/Dialogs.h"
#include "tests/support/MainProgram.h"

#include <QComboBox>
#include <QElapsedTimer>

#include <cstdio>

namespace {

constexpr int kManyDevices = 200'000;

/// The main program with the list assistants, on new databases.
class CProgram : public Test::CProgramTest {
public:
    CProgram() {
        BTL::AIni(BTL::GetUserIniPath() + "AddIn_Gorvel.ini", "Options").WriteString("ShowFilterAssi_AtStart", "false");
        UseAddIn("Gorvel");
        if (!StartProgram())
            throw std::runtime_error("The program has not started.");
    }
    ~CProgram() override { TearDown(); }

    void TestBody() override {}
};

/// Notes when the list's rows are painted.
class CPaintWatch : public QObject {
public:
    explicit CPaintWatch(QWidget* viewport) { viewport->installEventFilter(this); }
    void Reset() { fPainted = false; }
    void Wait() {
        QElapsedTimer waited;
        for (waited.start(); !fPainted; Platform::ProcessMessages())
            if (waited.elapsed() > 60'000)
                throw std::runtime_error("The list has not been painted.");
    }

private:
    bool eventFilter(QObject*, QEvent* event) override {
        fPainted |= event->type() == QEvent::Paint;
        return false;
    }
    bool fPainted = false;
};

/// A statement as the connection has run it: its text and its values.
struct CStatement {
    QString Sql;
    std::vector<Variant> Params;
};

/// Reads back the values that the monitor shows after a statement, as "[1, 'a', date '2025-03-01', null]".
std::optional<std::vector<Variant>> ParseValues(const QString& text) {
    std::vector<Variant> values;
    qsizetype at = 0;
    const auto quoted = [&]() -> std::optional<QString> {
        if (at >= text.size() || text[at] != '\'')
            return std::nullopt;
        QString value;
        for (++at; at < text.size(); ++at) {
            if (text[at] != '\'') {
                value += text[at];
            } else if (at + 1 < text.size() && text[at + 1] == '\'') {
                value += '\'';
                ++at;
            } else {
                ++at;
                return value;
            }
        }
        return std::nullopt;
    };
    while (at < text.size()) {
        if (text.mid(at).startsWith("null")) {
            values.emplace_back(nullptr);
            at += 4;
        } else if (text[at] == '\'') {
            const auto value = quoted();
            if (!value)
                return std::nullopt;
            values.emplace_back(*value);
        } else if (text.mid(at).startsWith("date ")) {
            at += 5;
            const auto value = quoted();
            if (!value)
                return std::nullopt;
            values.emplace_back(QDate::fromString(*value, Qt::ISODate));
        } else if (text.mid(at).startsWith("timestamp ")) {
            at += 10;
            const auto value = quoted();
            if (!value)
                return std::nullopt;
            const QDateTime moment = QDateTime::fromString(*value, "yyyy-MM-dd HH:mm:ss.zzz");
            values.emplace_back(TDateTime(moment.date(), moment.time()));
        } else {
            const qsizetype end = text.indexOf(", ", at);
            const QString number = text.mid(at, end < 0 ? -1 : end - at);
            at += number.size();
            bool isNumber = false;
            if (number.contains('.') || number.contains('e'))
                values.emplace_back(number.toDouble(&isNumber));
            else
                values.emplace_back(number.toLongLong(&isNumber));
            if (!isNumber)
                return std::nullopt;
        }
        if (at < text.size() && !text.mid(at).startsWith(", "))
            return std::nullopt;
        at += 2;
    }
    return values;
}

CStatement Parse(const QString& monitored) {
    if (monitored.endsWith(']'))
        for (qsizetype open = monitored.indexOf(" ["); open >= 0; open = monitored.indexOf(" [", open + 1))
            if (auto values = ParseValues(monitored.mid(open + 2, monitored.size() - open - 3)))
                return {monitored.left(open), std::move(*values)};
    return {monitored, {}};
}

/// Runs the statements as they stand, reading of each select as many rows as the list knows.
void RunBare(TUDAC_Database& connection, const std::vector<CStatement>& statements, int known) {
    for (const CStatement& statement : statements) {
        if (statement.Sql.trimmed().startsWith("select", Qt::CaseInsensitive)) {
            auto rows = connection.SelectWith(statement.Sql, statement.Params);
            for (int read = 0; read < known && rows.Next(); ++read) {
            }
        } else
            connection.ExecuteWith(statement.Sql, statement.Params);
    }
}

/// A customer typed into the filter assistant of the list of 200,000 devices, until the narrowed list is painted,
/// against the statements that the list has run for it, run bare on its connection.
const Bench::CBenchmark kFilterTyping("filter-typing", 1.5, [] {
    using namespace Test;
    CProgram program;
    program.GivenManyDevices(kManyDevices);
    Bench::CResult result;
    std::vector<CStatement> statements;
    InNextDialog([&](Form& list) {
        list.Menu("Filter > Filterassistent");
        Form assistant = Form::Named("DLG_Filter_Inventory");
        auto* customer = assistant.Window()->findChild<QComboBox*>("fcxCB_CUST");
        TBase_DB& devices = *KW::AService::GetService()->GetDB(KW::kTD_Device);
        TBase_DbLST& form = *devices.GetLSTForm();
        TUDAC_Database& connection = *devices.getIQuery()->Database();
        CPaintWatch painted(form.FDBGrid->viewport());
        const auto change = [&](const QString& text) {
            if (customer->currentText() == text)
                return;
            painted.Reset();
            customer->setEditText(text);
            painted.Wait();
        };
        const auto narrow = [&] {
            statements.clear();
            connection.OnMonitor = [&](const QString& text) { statements.push_back(Parse(text)); };
            change("Kunde 7");
            connection.OnMonitor = nullptr;
        };
        result.Ours = Bench::Milliseconds(narrow, 5, [&] { change({}); });
        TDataSet& rows = *devices.GetLST_DataSet();
        const int known = rows.FetchRows(0);
        if (statements.empty() || rows.FetchRows(1) < 1 ||
            rows.ValueAt(0, *rows.FieldByName("L_CUSTOMER")).ToString() != "Kunde 7")
            throw std::runtime_error("The list has not been narrowed.");
        std::fprintf(stderr, "filter-typing: %zu statements, %d rows known\n", statements.size(), known);
        result.Floor = Bench::Milliseconds([&] { RunBare(connection, statements, known); });
        assistant.Close();
        list.Close();
    });
    VX::AService::GetService()->DeviceModule().ExecDialog(VX::kMD_Devices, nullptr);
    return result;
});

} // namespace

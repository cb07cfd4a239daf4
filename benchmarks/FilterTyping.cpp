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
#include "Platform/Events.h"
#include "benchmarks/support/Benchmark.h"
#include "benchmarks/support/Program.h"
#include "tests/support/Dialogs.h"

#include <QComboBox>
#include <QElapsedTimer>

#include <cstdio>

namespace {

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

/// A customer typed letter by letter into the filter assistant of the list of 200,000 devices, each letter until the
/// narrowed list is painted, against the join that answers each letter's list by the customer's name.
const Bench::CBenchmark kFilterTyping("filter-typing", 1.5, [] {
    using namespace Test;
    Bench::CProgram program({.AddIns = {"Gorvel"}, .Before = [] {
                                 BTL::AIni(BTL::GetUserIniPath() + "AddIn_Gorvel.ini", "Options")
                                     .WriteString("ShowFilterAssi_AtStart", "false");
                             }});
    const QString typed = "Klinik 00001";
    Bench::CResult result;
    double slowest = 0;
    InNextDialog([&](Form& list) {
        list.Menu("Filter > Filterassistent");
        Form assistant = Form::Named("DLG_Filter_Inventory");
        auto* customer = assistant.Window()->findChild<QComboBox*>("fcxCB_CUST");
        TBase_DB& devices = *KW::AService::GetService()->GetDB(KW::kTD_Device);
        TBase_DbLST& form = *devices.GetLSTForm();
        TUDAC_Database& connection = *devices.getIQuery()->Database();
        CPaintWatch painted(form.FDBGrid->viewport());
        // Each letter as if the user paused after it, which costs the most.
        const auto type = [&](const QString& text) {
            if (customer->currentText() == text)
                return;
            QElapsedTimer timer;
            timer.start();
            painted.Reset();
            customer->setEditText(text);
            // The pause after typing, which the assistant waits on purpose, is left out.
            Platform::CPause::FlushAll();
            painted.Wait();
            slowest = std::max(slowest, timer.nsecsElapsed() / 1e6);
        };
        const auto typeAll = [&] {
            for (int letters = 1; letters <= typed.size(); ++letters)
                type(typed.left(letters));
        };
        // Entering the field fills it with the customers' short names.
        QElapsedTimer entering;
        entering.start();
        customer->setFocus();
        while (customer->count() == 0 && entering.elapsed() < 60'000)
            Platform::ProcessMessages();
        const double entered = entering.nsecsElapsed() / 1e6;
        result.Ours = Bench::Milliseconds(typeAll, 3, [&] { type({}); });
        TDataSet& rows = *devices.GetLST_DataSet();
        const int known = rows.FetchRows(0);
        if (rows.FetchRows(1) < 1 || rows.ValueAt(0, *rows.FieldByName("L_CUSTOMER")).ToString() != typed)
            throw std::runtime_error("The list has not been narrowed.");
        std::fprintf(stderr,
                     "filter-typing: %lld letters, %d rows known, the slowest letter %.1f ms; entering the customer "
                     "field filled it with %d names in %.0f ms\n",
                     qsizetype(typed.size()), known, slowest, int(customer->count()), entered);
        result.Floor = Bench::Milliseconds([&] {
            for (int letters = 1; letters <= typed.size(); ++letters) {
                auto keys = connection.Select(QString("select first %1 d.DEV_ID from CUSTOMER c join DEVICE d on "
                                                      "d.CUST_ID = c.CUST_ID where c.F_ACRONYM = ? order by d.DEV_NO")
                                                  .arg(std::max(known, 100)),
                                              typed.left(letters));
                while (keys.Next()) {
                }
            }
        });
        assistant.Close();
        list.Close();
    });
    VX::AService::GetService()->DeviceModule().ExecDialog(VX::kMD_Devices, nullptr);
    return result;
});

} // namespace

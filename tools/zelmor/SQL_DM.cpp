#include "tools/zelmor/SQL_DM.h"

#include "BTL/Cursor.h"
#include "BTL/Scopes.h"
#include "DB/Query.h"
#include "Model/Database.h"
#include "RO/Database.h"
#include "tools/zelmor/Databases.h"
#include "tools/zelmor/SQL_DLG.h"
#include "tools/zelmor/Texts.h"

#include <QRegularExpression>

namespace {

/// "commit", "rollback work;" and the like, which end the console's transaction.
std::optional<bool> EndsTransaction(const QString& lowered) {
    static const QRegularExpression ending(R"(^(commit|rollback)(\s+work)?\s*;?\s*$)");
    const auto match = ending.match(lowered);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1) == "commit";
}

/// A statement as Firebird takes it: one trailing ";" is the habit of scripts.
QString StatementOf(const QStringList& lines) {
    QString text = lines.join('\n').trimmed();
    if (text.endsWith(u';'))
        text.chop(1);
    return text;
}

} // namespace

BTL::GAuto_FormCreator<TVX_ZLM_SQL_DM> gVX_ZLM_SQL_DM;

TZLM_SQL_DM::TZLM_SQL_DM(QObject* owner) : TDataModule(owner), fGenerators(this) {
    InitGenerators();
}

TZLM_SQL_DM::~TZLM_SQL_DM() = default;

void TZLM_SQL_DM::Monitor(const QString& text) {
    fMonitored << text;
    if (fMonitored.size() > kMonitorLimit)
        fMonitored.remove(0, fMonitored.size() - kMonitorLimit);
    if (fMonitorViewer)
        fMonitorViewer(text);
}

void TZLM_SQL_DM::InitGenerators() {
    TField* name = fGenerators.AddField("Name", kFT_String, 40);
    name->Required = true;
    name->DisplayWidth = 32;
    // Generators count in 64 bits.
    TField* value = fGenerators.AddField("Value", kFT_Largeint);
    value->Required = true;
    value->DisplayWidth = 20;
    fGenerators.SetSortFields("Name");
    ZLM::Ci18n().InitFields(fGenerators, "Generators.DisplayLabel", "Generators.Attributes");
    fGenerators.Open();
    fGenerators.AfterPost = [this](TDataSet*) {
        if (fLoading || !getDatabaseDef())
            return;
        getDatabaseDef()->Connection().SetGeneratorValue(fGenerators.FieldByName("Name")->AsString(),
                                                         fGenerators.FieldByName("Value")->AsLargeInt());
    };
    fGenerators.AfterRefresh = [this](TDataSet*) {
        if (fLoading)
            return;
        ClearGenerators();
        LoadGenerators();
    };
}

void TZLM_SQL_DM::LoadGenerators() {
    RO::ADatabase* database = getDatabaseDef();
    if (!fGenerators.IsEmpty() || !database)
        return;
    const UTL::CSetBool loading(fLoading, true);
    const BTL::CHourGlassCursor wait;
    TField* name = fGenerators.FieldByName("Name");
    name->ReadOnly = false;
    for (const auto& generator : database->Def().Generators())
        fGenerators.AppendRecord({generator, database->Connection().IncGenerator(generator, 0)});
    name->ReadOnly = true;
    fGenerators.First();
}

void TZLM_SQL_DM::ClearGenerators() {
    fGenerators.EmptyTable();
}

TDataSet* TZLM_SQL_DM::RunStatement(const QStringList& lines) {
    const QString lowered = lines.join('\n').trimmed().toLower();
    if (const auto commit = EndsTransaction(lowered)) {
        EndTransaction(*commit);
        return nullptr;
    }
    const bool hasRows = lowered.startsWith("select") ||
                         (lowered.startsWith("execute") && lowered.contains("block") && lowered.contains("returns"));
    if (hasRows)
        return OpenQuery(lines);
    ExecSQL(lines);
    return nullptr;
}

int TZLM_SQL_DM::RunScript(const QStringList& lines) {
    if (InTransaction())
        throw Exception("Auf der Seite SQL ist noch eine Transaktion offen. Bitte beenden Sie sie dort mit COMMIT oder "
                        "ROLLBACK, bevor Sie ein Skript ausführen.");
    return ExecScript(lines);
}

TVX_ZLM_SQL_DM::TVX_ZLM_SQL_DM(QObject* owner) : TZLM_SQL_DM(owner) {}

TVX_ZLM_SQL_DM::~TVX_ZLM_SQL_DM() = default;

TVX_ZLM_DB& TVX_ZLM_SQL_DM::Data() const {
    auto* data = gVX_ZLM_DB.Peek();
    if (!IsConnected(data))
        throw Exception("Die Datenbank ist nicht verbunden. Bitte melden Sie sich im Startfenster an.");
    return *data;
}

TDataModule* TVX_ZLM_SQL_DM::getDatabase() {
    return gVX_ZLM_DB.Peek();
}

RO::ADatabase* TVX_ZLM_SQL_DM::getDatabaseDef() {
    return IsConnected(gVX_ZLM_DB.Peek()) ? gVX_ZLM_DB.Peek()->getRoDB() : nullptr;
}

TDataSet* TVX_ZLM_SQL_DM::OpenQuery(const QStringList& lines) {
    auto& connection = Data().fIB_Database;
    if (!fQuery || fQuery->Database() != &connection)
        fQuery = std::make_unique<TCTL_Query>(nullptr, &connection);
    fQuery->Close();
    if (!connection.InTransaction())
        connection.StartTransaction();
    fQuery->SetSQL(StatementOf(lines));
    fQuery->Open();
    return fQuery.get();
}

void TVX_ZLM_SQL_DM::ExecSQL(const QStringList& lines) {
    if (fQuery)
        fQuery->Close();
    auto& data = Data();
    if (!data.fIB_Database.InTransaction())
        data.fIB_Database.StartTransaction();
    data.getRoDB()->ExecSQL(StatementOf(lines));
}

int TVX_ZLM_SQL_DM::ExecScript(const QStringList& lines) {
    Data().getRoDB()->ExecuteScript(lines);
    return -1;
}

bool TVX_ZLM_SQL_DM::EndTransaction(bool commit) {
    auto& connection = Data().fIB_Database;
    if (!connection.InTransaction())
        return false;
    while (connection.InTransaction())
        commit ? connection.Commit() : connection.Rollback();
    return true;
}

bool TVX_ZLM_SQL_DM::InTransaction() const {
    auto* data = gVX_ZLM_DB.Peek();
    return IsConnected(data) && data->fIB_Database.InTransaction();
}

bool TVX_ZLM_SQL_DM::RunSQLConsole() {
    const bool ok = gTZLM_SQL_DLG->Execute(*this);
    if (fQuery)
        fQuery->Close();
    return ok;
}

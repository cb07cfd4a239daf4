#include "addins/rundo/DM_ATable.h"

#include "Base/Services/Service.h"
#include "DB/Query.h"
#include "Platform/Events.h"
#include "RO/Database.h"
#include "RO/ObjectDef.h"
#include "addins/rundo/TableManagers.h"
#include "addins/rundo/Texts.h"

namespace {

/// How often a new record's designation is counted up before the failure is reported.
constexpr int kMaxNameAttempts = 1000;

} // namespace

TDM_ATable::TDM_ATable(QObject* owner, P_RU::CTabMgr& manager, int classNo)
    : TBase_DB(owner, &manager, classNo), fManager(manager) {
    P_RU::Log("Create " + QString(metaObject()->className()));
}

TDM_ATable::~TDM_ATable() {
    P_RU::Log("Free " + QString(metaObject()->className()));
}

void TDM_ATable::InitDataSets(const QString& viewCondition) {
    fTable = getRoDB()->CreateDataSet(getClassNo(),
                                      {.MainView = false, .FetchMode = TCTL_Query::kFM_Buffered, .Owner = this});
    fView = getRoDB()->CreateDataSet(getClassNo(), {.Owner = this});
    fView->setSQL_PrimaryFilter1(viewCondition);
    fTable->DisplayName = fView->DisplayName = Def().DisplayLabel;
    InitMainDataSet(fView);
}

TDataSet* TDM_ATable::GetMainDataSet() {
    fView->Open();
    return fView;
}

TDataSet* TDM_ATable::GetTableDataSet() const {
    fTable->Open();
    return fTable;
}

TDataSet* TDM_ATable::GetViewDataSet() const {
    fView->Open();
    return fView;
}

void TDM_ATable::EnsureTemplateRow(const QString& insert) {
    if (TUDAC_Database::Named("_VX")
            .SelectValue("select count(*) from " + fManager.GetTableName() + " where K_ID = -1")
            .ToInt() == 0)
        ExecSQL(insert);
}

bool TDM_ATable::IsUniqueViolation(const std::exception& error) {
    const auto* database = dynamic_cast<const DB::XDatabase*>(&error);
    return database && database->IsUniqueViolation();
}

void TDM_ATable::ReportDbError(const std::exception& error) {
    if (const auto* database = dynamic_cast<const DB::XDatabase*>(&error)) {
        if (database->IsUniqueViolation())
            throw EDatabaseError(P_RU::Text(600000509));
        if (database->Code() == DB::kErr_ForeignKey)
            throw EDatabaseError(P_RU::Text(600000513));
    }
    throw Exception(Platform::MessageOf(error));
}

DB::TID TDM_ATable::InsertRecord(DB::TID ownerID, DB::TID /*key2*/) {
    TDataSet* table = GetTableDataSet();
    const QString name = P_RU::Text(700000603);
    try {
        DB::CTransaction transaction(TUDAC_Database::Named("_VX"));
        table->Append();
        if (TField* owner = table->FindField("K_OWNER_ID"))
            owner->SetValue(ownerID);
        if (TField* number = table->FindField("F_NO"))
            number->SetValue(table->RecordCount() + 1);
        for (int attempt = 0;; ++attempt) {
            table->SetFieldValue("F_DSGN", attempt == 0 ? name : QString("%1 (%2)").arg(name).arg(attempt));
            try {
                table->Post();
                break;
            } catch (const std::exception& error) {
                // Only a name that exists is mended by counting.
                if (!IsUniqueViolation(error) || attempt >= kMaxNameAttempts)
                    throw;
            }
        }
        const DB::TID id = DB::GetID(table, fManager.GetIDFieldName());
        transaction.Commit();
        RefreshTables();
        return id;
    } catch (const std::exception& error) {
        DB::CancelTable(table);
        Platform::Guard([&] { ReportDbError(error); });
        return -1;
    }
}

int TDM_ATable::DesignationSize() const {
    const TField* field = fTable->FindField("F_DSGN");
    return field && field->Size > 0 ? field->Size : 255;
}

bool TDM_ATable::DesignationExists(const QString& designation, DB::TID except) const {
    return !TUDAC_Database::Named("_VX")
                .SelectValue("select K_ID from " + fManager.GetTableName() + " where F_DSGN = ? and K_ID <> ?",
                             designation, except)
                .IsNull();
}

QString TDM_ATable::CopyDesignation(const QString& source) const {
    const QString suffix = P_RU::CTabMgr::CopySuffix();
    QString base = source;
    if (const int old = base.indexOf(suffix); old >= 0)
        base.truncate(old);
    // The suffix and a counter must fit into the field.
    const int size = DesignationSize();
    for (int counter = 0; counter <= kMaxNameAttempts; ++counter) {
        const QString count = counter == 0 ? QString() : QString(" (%1)").arg(counter);
        const QString candidate = base.left(std::max(0, size - int(suffix.size() + count.size()))) + suffix + count;
        if (!DesignationExists(candidate, 0))
            return candidate;
    }
    return base.left(size - suffix.size()) + suffix;
}

DB::TID TDM_ATable::DuplicateRecord(DB::TID key1, DB::TID key2) {
    if (!LocateKey(key1, key2))
        return key1;
    TDataSet* table = fTable;
    const QString source = table->FieldByName("F_DSGN")->AsString();
    DB::TID newID = key1;
    try {
        // Half a copy is no copy: the record and its details stand or fall together.
        DB::CTransaction transaction(TUDAC_Database::Named("_VX"));
        table->Duplicate();
        if (TField* number = table->FindField("F_NO"))
            number->SetValue(table->RecordCount() + 1);
        table->SetFieldValue("F_DSGN", CopyDesignation(source));
        table->Post();
        const DB::TID copy = DB::GetID(table, fManager.GetIDFieldName());
        DupDetails(key1, copy);
        transaction.Commit();
        newID = copy;
    } catch (const std::exception& error) {
        DB::CancelTable(table);
        Platform::Guard([&] { ReportDbError(error); });
    }
    RefreshTables();
    return newID;
}

bool TDM_ATable::DeleteRecord(DB::TID id, DB::TID key2) {
    DB::RefreshDataSet(GetTableDataSet());
    if (!LocateKey(id, key2))
        return false;
    if (id == -1) {
        Platform::MessageBox(P_RU::Text(600000512), {}, kMB_Ok | kMB_IconWarning);
        return true;
    }
    try {
        fTable->Delete();
    } catch (const std::exception& error) {
        Platform::Guard([&] { ReportDbError(error); });
        return false;
    }
    RefreshTables();
    return true;
}

QString TDM_ATable::GetDesignation(DB::TID id) {
    return TUDAC_Database::Named("_VX")
        .SelectValue("select F_DSGN from " + fManager.GetTableName() + " where K_ID = ?", id)
        .ToString();
}

bool TDM_ATable::LocateKey(DB::TID key1, DB::TID /*key2*/) {
    return GetTableDataSet()->Locate(fManager.GetIDFieldName(), key1);
}

void TDM_ATable::RefreshTables() {
    Platform::ProcessMessages();
    const DB::TID current = fView->IsActive() ? GetRecordID(fView) : 0;
    for (TDataSet* dataSet : {static_cast<TDataSet*>(fTable), static_cast<TDataSet*>(fView)})
        if (dataSet->State() == kDS_Browse)
            DB::RefreshDataSet(dataSet);
    if (current != 0)
        fView->Locate(fManager.GetIDFieldName(), current);
}

void TDM_ATable::StartOwnTransaction() {
    VX::AService* service = VX::AService::GetService();
    if (service->GetInTransaction())
        return;
    ++fOwnTransactions;
    service->StartTransaction();
}

void TDM_ATable::CommitOwnTransaction() {
    VX::AService* service = VX::AService::GetService();
    if (!service->GetInTransaction() || fOwnTransactions == 0)
        return;
    --fOwnTransactions;
    service->Commit();
}

void TDM_ATable::RollbackOwnTransaction() {
    VX::AService* service = VX::AService::GetService();
    if (!service->GetInTransaction() || fOwnTransactions == 0)
        return;
    --fOwnTransactions;
    service->Rollback();
    TBase_DB::RefreshAll();
}

void TDM_ATable::ExecSQL(const QString& sql, DB::TParams params) {
    TUDAC_Database& database = TUDAC_Database::Named("_VX");
    DB::CTransaction transaction(database);
    database.ExecuteWith(sql, params);
    transaction.Commit();
}

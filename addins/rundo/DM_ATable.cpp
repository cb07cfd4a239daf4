#include "addins/rundo/DM_ATable.h"

#include "BTL/Assert.h"
#include "Base/Services/FormService.h"
#include "Base/Services/Service.h"
#include "DB/Query.h"
#include "Data/Controls/TCTL_DBEdit.h"
#include "Platform/Events.h"
#include "RO/Database.h"
#include "RO/ObjectDef.h"
#include "addins/rundo/FRM_Base_DBFrame.h"
#include "addins/rundo/TableManagers.h"
#include "addins/rundo/Texts.h"

namespace {

/// How often a new record's designation is counted up before the failure is reported.
constexpr int kMaxNameAttempts = 1000;
/// How often a refused scratch row is mended and posted again.
constexpr int kMaxRepairs = 10;

} // namespace

P_RU::CDataSetEventGuard::CDataSetEventGuard(TDataSet* dataSet) : fDataSet(dataSet) {
    fDataSet->DisableControls();
    fOnPostError = std::exchange(fDataSet->OnPostError, nullptr);
    fOnDeleteError = std::exchange(fDataSet->OnDeleteError, nullptr);
    fAfterEdit = std::exchange(fDataSet->AfterEdit, nullptr);
    fAfterPost = std::exchange(fDataSet->AfterPost, nullptr);
    fBeforePost = std::exchange(fDataSet->BeforePost, nullptr);
}

P_RU::CDataSetEventGuard::~CDataSetEventGuard() {
    fDataSet->OnPostError = std::move(fOnPostError);
    fDataSet->OnDeleteError = std::move(fOnDeleteError);
    fDataSet->AfterEdit = std::move(fAfterEdit);
    fDataSet->AfterPost = std::move(fAfterPost);
    fDataSet->BeforePost = std::move(fBeforePost);
    fDataSet->EnableControls();
}

TDM_ATable::TDM_ATable(QObject* owner, P_RU::CTabMgr& manager, int classNo)
    : TBase_DB(owner, &manager, classNo), fManager(manager) {
    P_RU::Log("Create " + QString(metaObject()->className()));
}

TDM_ATable::~TDM_ATable() {
    // The frame hooks the module's dataset and gives its scratch row back, so it goes first.
    Platform::Guard([&] { fFrame.reset(); });
    Platform::Guard([&] { ReleaseTmpRecordOnClose(); });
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

void TDM_ATable::PostUnderFreeName(TDataSet& table, const std::function<QString(int attempt)>& nameOf) {
    for (int attempt = 0;; ++attempt) {
        table.SetFieldValue("F_DSGN", nameOf(attempt));
        try {
            table.Post();
            return;
        } catch (const std::exception& error) {
            // Only a name that exists is mended by counting.
            if (!IsUniqueViolation(error) || attempt >= kMaxNameAttempts)
                throw;
        }
    }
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
        // A record that has a place below its owner, such as an answer, comes after those there.
        else if (TField* item = table->FindField("F_ITEM_NO"); item && table->FindField("K_OWNER_ID"))
            item->SetValue(TUDAC_Database::Named("_VX")
                               .SelectValue("select count(*) from " + fManager.GetTableName() +
                                                " where K_OWNER_ID = ? and K_ID <> -1",
                                            ownerID)
                               .ToInt() +
                           1);
        PostUnderFreeName(*table,
                          [&](int attempt) { return attempt == 0 ? name : QString("%1 (%2)").arg(name).arg(attempt); });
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

QString TDM_ATable::CopyDesignation(const QString& source, int firstCounter) const {
    const QString suffix = P_RU::CTabMgr::CopySuffix();
    QString base = source;
    if (const int old = base.indexOf(suffix); old >= 0)
        base.truncate(old);
    // The suffix and a counter must fit into the field.
    const int size = DesignationSize();
    for (int counter = firstCounter; counter <= kMaxNameAttempts; ++counter) {
        const QString count = counter == 0 ? QString() : QString(" (%1)").arg(counter);
        const QString candidate = base.left(std::max(0, size - int(suffix.size() + count.size()))) + suffix + count;
        if (!DesignationExists(candidate, 0))
            return candidate;
    }
    return base.left(size - suffix.size()) + suffix;
}

DB::TID TDM_ATable::DuplicateRecord(DB::TID key1, DB::TID key2) {
    // The copy takes the source as it is stored, also when it was edited through the view.
    DB::RefreshDataSet(GetTableDataSet());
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
        // A name that another workstation has just taken is counted past.
        PostUnderFreeName(*table, [&](int attempt) { return CopyDesignation(source, attempt); });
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

QString TDM_ATable::StampsOf(const QString& table) {
    return VX::AFormService::Get().GetRoDB()->UpdateStamps(table);
}

void TDM_ATable::ExecSQL(const QString& sql, DB::TParams params) {
    TUDAC_Database& database = TUDAC_Database::Named("_VX");
    DB::CTransaction transaction(database);
    database.ExecuteWith(sql, params);
    transaction.Commit();
}

bool TDM_ATable::IsRecordLocked(DB::TID id) const {
    return VX::AFormService::Get().IsRecordLocked(getClassNo(), id, true);
}

bool TDM_ATable::LockRecord(bool lock, DB::TID id) const {
    return VX::AFormService::Get().LockRecord(getClassNo(), id, lock, lock);
}

bool TDM_ATable::CheckRequiredEdit(TCTL_DBEdit* edit) {
    TField* field = edit->Field();
    UTL::Require(field != nullptr, "Nullpointer!!!");
    TDataSet* dataSet = field->DataSet();
    if (!dataSet->IsEditing())
        dataSet->Edit();
    const QString text = edit->text().trimmed();
    if (!text.isEmpty()) {
        field->SetValue(text);
        edit->setStyleSheet({});
        return true;
    }
    edit->setStyleSheet("background: yellow");
    field->Clear();
    throw EDatabaseError(P_RU::Text(600000514, field->Label()));
}

QString TDM_ATable::FreeRowCondition() const {
    return QString("K_ID <> -1 and F_DSGN = '-'") + (fTable->FindField("K_OWNER_ID") ? " and K_OWNER_ID = -1" : "");
}

DB::TID TDM_ATable::RecordTmpInit(DB::TID key1, DB::TID key2) {
    TDataSet* table = GetTableDataSet();
    UTL::Require(table->State() == kDS_Browse, "TDM_ATable::RecordTmpInit : Falscher Tabellenstatus!");
    const P_RU::CDataSetEventGuard quiet(table);
    const QString idField = fManager.GetIDFieldName();
    if (fTmpRecordID > 0 && !table->Locate(idField, fTmpRecordID))
        fTmpRecordID = -1;
    if (fTmpRecordID <= 0) {
        // One free row is kept for the next run; the others go. A row that another workstation holds is its own.
        TUDAC_Database& database = TUDAC_Database::Named("_VX");
        auto rows = database.Select("select K_ID from " + fManager.GetTableName() + " where " + FreeRowCondition() +
                                    " order by K_ID");
        std::vector<DB::TID> free;
        while (rows.Next())
            free.push_back(rows[0].ToInt64());
        for (const DB::TID id : free) {
            if (VX::AFormService::Get().IsRecordLocked(getClassNo(), id, false))
                continue;
            if (fTmpRecordID <= 0)
                fTmpRecordID = id;
            else
                ExecSQL("delete from " + fManager.GetTableName() + " where K_ID = ?", std::array{Variant(id)});
        }
        DB::RefreshDataSet(table);
        if (fTmpRecordID <= 0 || !table->Locate(idField, fTmpRecordID)) {
            table->Append();
            if (TField* owner = table->FindField("K_OWNER_ID"))
                owner->SetValue(-1);
            table->SetFieldValue("F_DSGN", "-");
        }
    }
    try {
        if (!table->IsEditing())
            table->Edit();
        FillTmpRecord(key1, key2);
        for (int attempt = 0;; ++attempt) {
            try {
                DB::PostTable(table);
                break;
            } catch (const std::exception& error) {
                // Only a value that clashes is mended by another try.
                if (!IsUniqueViolation(error) || attempt >= kMaxRepairs)
                    throw;
                if (!table->IsEditing())
                    table->Edit();
                RepairTmpRecord(key1, key2);
            }
        }
    } catch (const std::exception& error) {
        DB::CancelTable(table);
        fTmpRecordID = -1;
        Platform::Guard([&] { ReportDbError(error); });
        return -1;
    }
    fTmpRecordID = DB::GetID(table, idField);
    RefreshTables();
    return fTmpRecordID;
}

void TDM_ATable::ReleaseTmpRecord() {
    TDataSet* table = GetTableDataSet();
    if (table->IsEditing())
        table->Cancel();
    // Without a scratch row there is nothing to give back; the row that the table shows is somebody's record.
    const DB::TID id = std::exchange(fTmpRecordID, -1);
    if (id <= 0)
        return;
    // A pending edit of the scratch row would be stored over the freed row.
    if (TDataSet* shown = GetMainDataSet(); shown->IsEditing() && GetRecordID(shown) == id)
        shown->Cancel();
    try {
        ResetTmpRecord(id);
    } catch (const std::exception&) {
        Platform::Guard(
            [&] { ExecSQL("delete from " + fManager.GetTableName() + " where K_ID = ?", std::array{Variant(id)}); });
    }
    RefreshTables();
}

void TDM_ATable::ReleaseTmpRecordOnClose() {
    if (fTmpRecordID <= 0)
        return;
    LockRecord(false, fTmpRecordID);
    if (!VX::AFormService::Get().IsRecordLocked(getClassNo(), fTmpRecordID, false))
        ExecSQL("delete from " + fManager.GetTableName() + " where K_ID = ?", std::array{Variant(fTmpRecordID)});
    fTmpRecordID = -1;
}

std::unique_ptr<TFRM_Base_DBFrame> TDM_ATable::NewFrame() {
    return nullptr;
}

TFRM_Base_DBFrame* TDM_ATable::GetOrCreateFrame() {
    if (!fFrame)
        fFrame = NewFrame();
    return fFrame.get();
}

void TDM_ATable::CancelFrame() {
    if (fFrame && fFrame->IsActive())
        fFrame->Deactivate(false);
}

void TDM_ATable::PostErrorAfterDup(TDataSet* dataSet, const EDatabaseError& error, EDataAction& action) {
    PostError(dataSet, error, action);
    if (action == kDA_Abort)
        action = kDA_Fail;
}

void TDM_ATable::CopyDetails(TDataSet* dataSet, DB::TID sourceID) {
    TBase_DB::CopyDetails(dataSet, sourceID);
    DupDetails(sourceID, GetRecordID(dataSet));
}

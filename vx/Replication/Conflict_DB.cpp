#include "vx/Replication/Conflict_DB.h"

#include "BTL/Controls/ProgressDialog.h"
#include "BTL/Cursor.h"
#include "Base/Forms/Base_DbDLG.h"
#include "Base/Forms/ViewDialog.h"
#include "Base/Services/Service.h"
#include "Base/Tables/Base_DB.h"
#include "Base/Tables/UnitOfWork.h"
#include "Base/Texts.h"
#include "DB/Query.h"
#include "RO/Database.h"
#include "Rights/Privileges.h"
#include "VXRO/Classes.h"
#include "vx/Replication/VX_Conflict_DLG.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QScopedValueRollback>

BTL::GAuto_FormCreator<TVX_Conflict_DB> gVX_Conflict_DB;

namespace {

using VX::Ci18n;
using VX::EIDS;

constexpr EIDS kIDS_RecordCount{214};
constexpr EIDS kIDS_ValidateWhat{314};
constexpr EIDS kIDS_Validating{315};
constexpr EIDS kIDS_ErrorsFound{317};
constexpr EIDS kIDS_NoErrorsFound{318};
constexpr EIDS kIDS_DeleteCurrent{344};
constexpr EIDS kIDS_DeleteAll{345};
constexpr EIDS kIDS_DeletionsDone{346};
constexpr EIDS kIDS_Deleting{347};
constexpr EIDS kIDS_DeletingRecord{348};

/// One more than the highest record class.
constexpr int kClassCount = 568;
/// Databases up to this definition number may still have the old table R$TABLE, which is not to be checked.
constexpr int kLastDefNoWithTableList = 10005;
constexpr int kTimingBlock = 500;
constexpr int kCacheFlushBlock = 1000;

/// Validation concerns a class whose records can break a rule that the database does not keep for them.
bool IsValidated(const RO::CObjectDef& def) {
    const auto isRequiredReference = [&](const RO::CReferenceDef& reference) {
        const bool isKey =
            reference.Kind == RO::CReferenceDef::kRK_Restrict || reference.Kind == RO::CReferenceDef::kRK_Owner;
        return isKey && RO::IsOutgoing(reference) && def.Fields[reference.KeyFieldNos.front()].IsRequired;
    };
    const bool hasUniqueIndexes = std::ranges::any_of(def.Indexes, &RO::CIndexDef::IsUnique);
    return !def.IsInternal && def.KeyFieldNos.size() == 1 &&
           (hasUniqueIndexes || std::ranges::any_of(def.References, isRequiredReference));
}

/// The record of a single key, or null.
RO::CRecordPtr RecordOf(RO::CRecordManager& manager, DB::TID id) {
    return manager.Def.KeyFieldNos.size() == 1 ? manager.GetRecord(RO::CKey(id)) : nullptr;
}

void Report(bool passed) {
    if (passed)
        Ci18n::MessageBox1(kIDS_NoErrorsFound, kMB_IconInformation);
    else
        Ci18n::MessageBox1(kIDS_ErrorsFound, kMB_IconWarning);
}

/// The title of a record's window opened from an entry, which names the table as the entry does.
QString CaptionOf(const RO::CObjectDef& def) {
    return QString("%1 [%2]").arg(def.DisplayLabel, def.TableName);
}

/// The whole condition of the list, as SQL on its view; empty when it shows all rows.
QString ConditionOf(const TCTL_Query* list) {
    const QString condition = list->GetSelectFilter();
    return condition.isEmpty() ? QString() : " where " + condition;
}

} // namespace

TVX_Conflict_DB::TVX_Conflict_DB(QObject* owner) : TDataModule(owner) {
    fRLog = Database().CreateDataSet(VXRO::kRplConflictLog, {.Owner = this});
    fRLog->setObjectName("fRLog");
    fLog = Database().CreateDataSet(VXRO::kConflictLog, {.Owner = this});
    fLog->setObjectName("fLog");
    fRDel = Database().CreateDataSet(VXRO::kRepli_Del, {.Owner = this});
    fRDel->setObjectName("fRDel");
}

TVX_Conflict_DB::~TVX_Conflict_DB() = default;

void TVX_Conflict_DB::AfterConstruction() {
    TDataModule::AfterConstruction();
    DataModuleCreate();
}

RO::ADatabase& TVX_Conflict_DB::Database() const {
    return *VX::AService::GetService()->GetRoDB();
}

/// The deletion list names tables by their record classes.
void TVX_Conflict_DB::DataModuleCreate() {
    if (Database().GetRecordCount(VXRO::kLuRepli_TabName) != 0)
        return;
    const DB::CDisableControls quiet(fRDel);
    VX::CUnitOfWork unit(Database().Connection(), {});
    for (int classNo = 0; classNo < kClassCount; ++classNo) {
        const RO::CRecordManager* manager = Database().GetRecordManager(classNo);
        if (!manager || manager->Def.KeyFieldNos.size() != 1)
            continue;
        const RO::CRecordPtr entry = Database().CreateRecord(VXRO::kLuRepli_TabName, RO::CKey{Variant(classNo)}, false);
        entry->Set("F_TAB_NAME", manager->Def.TableName);
        entry->Save();
    }
    unit.Commit();
}

void TVX_Conflict_DB::Execute() {
    for (TCTL_Query* list : {fRLog, fLog, fRDel})
        list->Open();
    gVX_Conflict_DLG->ShowModal();
}

// Validation

QString TVX_Conflict_DB::GetConditionError(RO::ARecord& record, bool extended) {
    RO::CValidations found = record.ValidateRequired();
    for (RO::CValidation& reference : record.ValidateReferences()) {
        // A loose reference may point at a record that is gone: it then reads as none.
        if (extended || record.Def().References[reference.No].Kind != RO::CReferenceDef::kRK_Loose)
            found.push_back(std::move(reference));
    }
    std::ranges::move(record.ValidateUnique(), std::back_inserter(found));
    return found.GetMessage();
}

void TVX_Conflict_DB::ValidateDatabase(bool extended) {
    std::optional<bool> passed;
    switch (Ci18n::MessageBox1(kIDS_ValidateWhat, kMB_YesNoCancel | kMB_IconQuestion)) {
    case kMR_Yes:
        passed = Validate(extended);
        break;
    case kMR_No:
        passed = RevalidateConflictLog(extended);
        break;
    default:
        break;
    }
    // A check that did not run to its end has no verdict.
    if (passed)
        Report(*passed);
}

std::optional<bool> TVX_Conflict_DB::Validate(bool extended) {
    BTL::CProgressDialog progress;
    const QScopedValueRollback running(fProgress, &progress);
    progress.Prepare(kClassCount, false, true, Ci18n::GetString(kIDS_Validating), "...", "...");
    progress.Start();
    bool passed = true;
    bool cancelled = false;
    {
        VX::CUnitOfWork unit(Database().Connection(), {});
        Database().ExecSQL("delete from T_CONFLICT_LOG");
        for (int classNo = 0; classNo < kClassCount && !cancelled; ++classNo) {
            passed = ValidateRecordClasses(classNo, extended) && passed;
            cancelled = progress.getUserCancel();
        }
        // Cancelled, the run leaves the log as it was.
        if (!cancelled)
            unit.Commit();
    }
    progress.Stop();
    DB::RefreshDataSet(fLog);
    return cancelled ? std::nullopt : std::optional(passed);
}

bool TVX_Conflict_DB::ValidateRecordClasses(int classNo, bool extended) {
    RO::CRecordManager* manager = Database().GetRecordManager(classNo);
    if (!manager)
        return true;
    Database().ClearCaches();
    const RO::CObjectDef& def = manager->Def;
    if (def.TableName == "R$TABLE" && Database().getDefNo() <= kLastDefNoWithTableList)
        return true;
    if (fProgress) {
        fProgress->setPosition(classNo);
        fProgress->setText1(def.DisplayLabelPlural);
        fProgress->setText2("...");
    }
    if (!IsValidated(def))
        return true;

    const int count = manager->GetRecordCount();
    QElapsedTimer whole;
    QElapsedTimer block;
    whole.start();
    block.start();
    bool passed = true;
    RO::CRecordCursor cursor(*manager);
    cursor.Open();
    for (int n = 1; !cursor.getEof2() && !(fProgress && fProgress->getUserCancel()); ++n) {
        if (fProgress)
            fProgress->setText2(QString("%1...%2").arg(n).arg(count));
        passed = ValidateRecord(*cursor.getCurrRecord(), extended) && passed;
        if (n % kTimingBlock == 0 && fProgress) {
            const auto t1 = static_cast<std::uint64_t>(whole.elapsed());
            const auto t2 = static_cast<std::uint64_t>(block.elapsed());
            const std::uint64_t estimate = static_cast<std::uint64_t>(std::max(count - n, 0)) * t2 / kTimingBlock + t1;
            fProgress->setText1(QString("%1 [%2 sec ... %3 sec, ø %4 msec]")
                                    .arg(def.DisplayLabelPlural)
                                    .arg(t1 / 1000)
                                    .arg(estimate / 1000)
                                    .arg(t2 / kTimingBlock));
            block.restart();
        }
        cursor.Next();
    }
    return passed;
}

bool TVX_Conflict_DB::ValidateRecord(RO::ARecord& record, bool extended) {
    const QString error = GetConditionError(record, extended);
    if (!error.isEmpty()) {
        const RO::CRecordPtr entry = Database().CreateRecord(VXRO::kConflictLog);
        entry->Set("F_TAB_NAME", record.Def().TableName);
        entry->Set("F_TAB_ID", record.GetId());
        entry->Set("F_TIMESTAMP", TDateTime::Now());
        entry->Set("F_ERR_TEXT", error);
        entry->Save();
    }
    CountChecked();
    return error.isEmpty();
}

/// One count for the whole run of the program, so that short runs too let go of what they hold.
void TVX_Conflict_DB::CountChecked() {
    static std::uint64_t checked = 0;
    if (++checked % kCacheFlushBlock == 0)
        Database().ClearCaches();
}

std::optional<bool> TVX_Conflict_DB::RevalidateConflictLog(bool extended) {
    const auto result = Revalidate(fLog, [extended](RO::CRecordManager& manager, DB::TID id, const QString&) {
        const RO::CRecordPtr record = RecordOf(manager, id);
        return record ? GetConditionError(*record, extended) : QString();
    });
    return result;
}

void TVX_Conflict_DB::RevalidateReplicationConflicts() {
    const auto result = Revalidate(fRLog, [this](RO::CRecordManager& manager, DB::TID id, const QString& operation) {
        return CheckConflictEntry(manager, id, operation == "d");
    });
    if (result)
        Report(*result);
}

QString TVX_Conflict_DB::CheckConflictEntry(RO::CRecordManager& manager, DB::TID id, bool deletion) {
    if (manager.Def.KeyFieldNos.size() != 1)
        return {};
    if (!deletion) {
        const RO::CRecordPtr record = manager.GetRecord(RO::CKey(id));
        return record ? GetConditionError(*record, false) : QString();
    }
    // What still uses the record keeps its deletion from standing, whether it is there or not.
    RO::CRecordPtr record = manager.GetRecord(RO::CKey(id));
    if (!record)
        record = manager.NewRecord(RO::CKey(id), false);
    return record->ValidateUnreferenced(false).GetMessage();
}

std::optional<bool> TVX_Conflict_DB::Revalidate(
    TCTL_Query* log, const std::function<QString(RO::CRecordManager&, DB::TID, const QString& operation)>& check) {
    struct CEntry {
        DB::TID Id;
        QString Table;
        DB::TID RecordId;
        QString Operation;
    };
    const RO::CObjectDef& logDef = Database().Def().getItem(log->ClassNo);
    const bool hasOperation = logDef.Fields.Find("F_TAB_OP") != nullptr;
    std::vector<CEntry> entries;
    const QString sql =
        QString("select K_ID, F_TAB_NAME, F_TAB_ID%1 from %2%3 order by K_ID")
            .arg(hasOperation ? ", F_TAB_OP" : "", DB::QuoteName(logDef.MainViewName), ConditionOf(log));
    for (auto rows = Database().Connection().Select(sql); rows.Next();)
        entries.push_back({rows[0].ToInt64(), rows[1].ToString().trimmed(), rows[2].ToInt64(),
                           hasOperation ? rows[3].ToString().trimmed() : QString()});

    BTL::CProgressDialog progress;
    const QScopedValueRollback running(fProgress, &progress);
    progress.Prepare(static_cast<int>(entries.size()), false, true, Ci18n::GetString(kIDS_Validating), "...", "...");
    progress.Start();
    bool passed = true;
    bool cancelled = false;
    {
        const DB::CDisableControls quiet(log);
        VX::CUnitOfWork unit(Database().Connection(), {});
        Database().ClearCaches();
        const QString table = DB::QuoteName(logDef.TableName);
        int position = 0;
        for (const CEntry& entry : entries) {
            if ((cancelled = progress.getUserCancel()))
                break;
            progress.setPosition(++position);
            QString error;
            // An entry of a table that is not known any more has nothing left to check.
            if (RO::CRecordManager* manager = Database().FindRecordManager(entry.Table)) {
                progress.setText1(manager->Def.DisplayLabelPlural);
                progress.setText2(QString("%1...%2").arg(position).arg(entries.size()));
                error = check(*manager, entry.RecordId, entry.Operation);
            }
            if (error.isEmpty()) {
                Database().Connection().Execute("delete from " + table + " where K_ID = ?", entry.Id);
            } else {
                passed = false;
                Database().Connection().Execute("update " + table + " set F_ERR_TEXT = ? where K_ID = ?", error,
                                                entry.Id);
            }
            CountChecked();
        }
        if (!cancelled)
            unit.Commit();
    }
    progress.Stop();
    DB::RefreshDataSet(log);
    return cancelled ? std::nullopt : std::optional(passed);
}

// Deleted records

void TVX_Conflict_DB::DeleteCurDelRecord() {
    if (fRDel->IsEmpty())
        return;
    if (Ci18n::MessageBox1(kIDS_DeleteCurrent, kMB_YesNo | kMB_IconQuestion) != kMR_Yes)
        return;
    const DB::TID entry = DB::GetID(fRDel, "K_ID");
    const int table = fRDel->FieldByName("K_TAB")->AsInteger();
    const DB::TID key = DB::GetID(fRDel, "K_PKEY");
    {
        VX::CUnitOfWork unit(Database().Connection(), {});
        Database().DeleteRecordFast(table, RO::CKey(key));
        Database().Connection().Execute("delete from T_RPLI_DEL where K_ID = ?", entry);
        unit.Commit();
    }
    DB::RefreshDataSet(fRDel);
}

void TVX_Conflict_DB::DeleteAllDelRecords() {
    if (fRDel->IsEmpty())
        return;
    if (Ci18n::MessageBox1(kIDS_DeleteAll, kMB_YesNo | kMB_IconQuestion) != kMR_Yes)
        return;
    // The entries as the list shows them now; those that arrive meanwhile wait for the next run.
    struct CEntry {
        DB::TID Id;
        int Table;
        DB::TID Key;
    };
    std::vector<CEntry> entries;
    for (auto rows = Database().Connection().Select("select K_ID, K_TAB, K_PKEY from V_RPLI_DEL" + ConditionOf(fRDel) +
                                                    " order by K_ID");
         rows.Next();)
        entries.push_back({rows[0].ToInt64(), rows[1].ToInt(), rows[2].ToInt64()});

    bool cancelled = false;
    {
        const DB::CDisableControls quiet(fRDel);
        BTL::CProgressDialog progress;
        progress.Prepare(static_cast<int>(entries.size()), false, true, Ci18n::GetString(kIDS_Deleting), "...", {},
                         nullptr, 400);
        progress.Start();
        VX::CUnitOfWork unit(Database().Connection(), {});
        for (const CEntry& entry : entries) {
            if ((cancelled = progress.getUserCancel()))
                break;
            const RO::CObjectDef* def = Database().Def().Find(entry.Table);
            progress.setText1(
                Ci18n::Format(kIDS_DeletingRecord, def ? def->TableName : QString(), QString::number(entry.Key)));
            progress.IncPosition();
            Database().DeleteRecordFast(entry.Table, RO::CKey(entry.Key));
        }
        // The records go first, then exactly the entries that named them, in the same transaction.
        if (!cancelled) {
            for (const CEntry& entry : entries)
                Database().Connection().Execute("delete from T_RPLI_DEL where K_ID = ?", entry.Id);
            unit.Commit();
        }
        progress.Stop();
    }
    DB::RefreshDataSet(fRDel);
    if (!cancelled)
        Ci18n::MessageBox1(kIDS_DeletionsDone, kMB_IconInformation);
}

// The record of an entry

void TVX_Conflict_DB::CountRecords(TDataSet* dataSet) {
    int count = 0;
    {
        const BTL::CHourGlassCursor wait;
        count = dataSet->RecordCount();
    }
    Ci18n::MessageBox1_VA(kIDS_RecordCount, kMB_Ok, QString::number(count));
}

void TVX_Conflict_DB::OpenRecordDialog(const QString& table, DB::TID id) {
    const RO::CRecordManager* manager = Database().FindRecordManager(table);
    if (!manager)
        return;
    // A record without a dialog of its own opens in the one with all fields.
    TBase_DB* dataModule = VX::AService::GetService()->GetDB(manager->getClassNo());
    if (!dataModule)
        OpenDbRecordDialog(table, id);
    else
        dataModule->DLG_EditRecordWithID(id);
}

void TVX_Conflict_DB::OpenDbRecordDialog(const QString& table, DB::TID id) {
    const RO::CRecordManager* manager = Database().FindRecordManager(table);
    if (!manager || manager->Def.KeyFieldNos.size() != 1)
        return;
    VX::CheckDialogPrivilege(VX::kDLP_AllFields);
    TBase_DB* dataModule = TBase_DB::Of(manager->getClassNo());
    if (!dataModule)
        return;
    TBase_DB* generic = dataModule->AllFields();
    TBase_DbDLG* dialog = generic->GetDLGForm();
    dialog->SetCaption(CaptionOf(manager->Def));
    const auto ownTitle = qScopeGuard([dialog] { dialog->SetCaption({}); });
    generic->DLG_EditRecordWithID(id);
}

void TVX_Conflict_DB::OpenDbTableDialog(const QString& table, DB::TID id) {
    const RO::CRecordManager* manager = Database().FindRecordManager(table);
    if (!manager || manager->Def.KeyFieldNos.size() != 1)
        return;
    RO::CViewDialogParameters view(Database(), manager->getClassNo());
    view.Caption = CaptionOf(manager->Def);
    view.Columns = "*";
    view.ID = id;
    view.LocateID = true;
    gRO_ViewDialog->Execute(view);
}

#include "Base/Tables/DB_Action.h"

#include "Base/Forms/Base_DbDLG.h"
#include "Base/Tables/Base_DB.h"
#include "Base/Tables/UnitOfWork.h"
#include "RO/Database.h"
#include "Rights/Privileges.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

#include <ranges>

namespace VX {
namespace {

std::vector<ADB_Action*> gRunning;

bool IsOwnedBy(const RO::CObjectDef& def, int classNo) {
    return std::ranges::any_of(def.References, [&](const RO::CReferenceDef& reference) {
        return reference.Kind == RO::CReferenceDef::kRK_Owner && reference.TargetClassNo == classNo;
    });
}

// What became of the user's edit, said truly: the next attempt stores it anew when nothing of it had been written.
constexpr char kUnsavedButKept[] =
    "Die Verbindung zur Datenbank ist unterbrochen; die Änderungen sind nicht gespeichert. Sie stehen noch im "
    "Fenster: Sobald die Verbindung wieder besteht, speichern Sie sie erneut, oder brechen Sie ab, um sie zu "
    "verwerfen.";
constexpr char kTakenMeanwhile[] =
    "Während die Verbindung zur Datenbank unterbrochen war, ist der Datensatz an anderer Stelle zum Bearbeiten "
    "geöffnet "
    "worden. Damit dort nichts überschrieben wird, werden Ihre Änderungen nicht gespeichert; bitte brechen Sie ab und "
    "bearbeiten Sie den Datensatz neu.";
constexpr char kLostWork[] =
    "Die Verbindung zur Datenbank ist unterbrochen. Die Änderungen dieses Vorgangs können nicht gespeichert werden; "
    "bitte brechen Sie ihn ab und wiederholen Sie ihn.";

void RefreshUnlessEditing(TDataSet* dataSet) {
    if (!dataSet->IsEditing())
        DB::RefreshDataSet(dataSet);
}

/// The field that an error blames, in the first of the datasets that has not got rid of its change.
const TField* FieldAtFault(const std::exception& error, const std::vector<TDataSet*>& dataSets) {
    const auto* failure = dynamic_cast<const EDatabaseError*>(&error);
    for (const TDataSet* dataSet : dataSets) {
        if (const TField* field = failure && dataSet->IsEditing() ? dataSet->FindField(failure->FieldName()) : nullptr)
            return field;
    }
    return nullptr;
}

} // namespace

ADB_Action::ADB_Action(TBase_DB* dataModule) : fDataModule(dataModule), fDataSet(dataModule->GetDLG_DataSet()) {}

ADB_Action::~ADB_Action() = default;

const std::vector<ADB_Action*>& ADB_Action::Running() {
    return gRunning;
}

TBase_DB* ADB_Action::DataModule() const {
    return fDataModule;
}

TDataSet* ADB_Action::DataSet() const {
    return fDataSet;
}

DB::TID ADB_Action::RecordID() const {
    return fRecordID != 0 ? fRecordID : fDataModule->GetRecordID(fDataSet);
}

QStringList ADB_Action::WorkAtStake() const {
    return fUnit ? fUnit->Guests() : QStringList();
}

ADB_Action* ADB_Action::OwnerAction() const {
    for (ADB_Action* action : gRunning | std::views::reverse) {
        if (action != this && IsOwnedBy(fDataModule->Def(), action->fDataModule->getClassNo()))
            return action;
    }
    return nullptr;
}

void ADB_Action::Notify(ERecordEvent event, DB::TID id) const {
    AFormService::Get().OnDialogEvent(fDataModule->DialogNo(), event, id);
}

// The course of an action

bool ADB_Action::Execute() {
    if (fDataModule->fAction)
        throw Exception(QString("Bitte schließen Sie zuerst das Fenster „%1“.").arg(fDataModule->Def().DisplayLabel));
    fDataSet->CheckBrowseMode();
    const auto unlock = qScopeGuard([this] { fLock.reset(); });
    if (!Prepare())
        return false;

    // A new master is stored outside this action's savepoint, since it has to outlive a cancelled detail.
    ADB_Action* master = OwnerAction();
    if (!master && fDataModule->HasTargetDataSet() && !gRunning.empty())
        master = gRunning.back();
    if (master && master->fDataSet->State() == kDS_Insert)
        master->PostAndEdit();

    const DB::TID formerID = fDataModule->GetRecordID(fDataSet);
    fUnit = std::make_unique<CUnitOfWork>(fDataModule->getRoDB()->Connection(),
                                          master ? QString() : fDataModule->Def().DisplayLabel);
    fDataModule->fAction = this;
    gRunning.push_back(this);
    const auto finish = qScopeGuard([&] { Finish(formerID); });
    Run();
    return fAccepted;
}

void ADB_Action::Run() {
    const QScopedValueRollback<TDataSetEvent> afterPost(fDataSet->AfterPost,
                                                        [this, handler = fDataSet->AfterPost](TDataSet* dataSet) {
                                                            if (handler)
                                                                handler(dataSet);
                                                            CopyDetailsOnce();
                                                        });
    fDataModule->fMasterSource->SetDataSet(fDataSet);
    fDataModule->PrepareAction();
    BeforeAction();
    fRecordID = fDataModule->GetRecordID(fDataSet);
    const QString noField = fDataModule->getTableManager()->GetNoFieldName();
    if (fDataSet->State() == kDS_Insert && !InitialNo.isEmpty() && !noField.isEmpty())
        fDataSet->FieldByName(noField)->SetText(InitialNo);
    AfterAction();
    if (ExecuteDLG() && !fAccepted && fReadOnlyReason.isEmpty())
        Accept();
}

/// Every step is tried, whatever the others raise.
void ADB_Action::Finish(DB::TID formerID) {
    using Platform::Guard;
    if (!fAccepted) {
        Guard([this] { Cancel(); });
        Guard([this] { CompleteAction(false); });
    }
    Guard([this] { fDataModule->Details().SetActive(false); });
    fDataModule->fAction = nullptr;
    std::erase(gRunning, this);

    // The lock lasts until others can see the change. The add-ins hear of it when the list shows it.
    const auto outcome = std::make_shared<std::optional<bool>>();
    const auto waiting = std::make_shared<bool>(false);
    const auto report = [dialog = fDataModule->DialogNo(), id = fRecordID](bool stored) {
        AFormService::Get().OnDialogEvent(dialog, stored ? kRE_Stored : kRE_Cancelled, id);
    };
    fUnit->AtEnd([outcome, waiting, report, lock = std::move(fLock)](bool committed) {
        *outcome = committed;
        if (*waiting)
            report(committed);
    });
    const bool hasWritten = fUnit->HasWritten();
    fUnit.reset();

    Guard([&] {
        if (hasWritten && !fAccepted)
            TBase_DB::RefreshAll();
        if (hasWritten && (!fAccepted || fRecordID != formerID))
            RefreshUnlessEditing(fDataSet);
        if (fAccepted)
            fDataModule->getRoDB()->UpdateLookupDS(fDataModule->getClassNo());
        const DB::TID id = fAccepted ? fRecordID : formerID;
        auto* query = TCTL_Query::Get(fDataSet);
        if (query && query->IsActive() && id != 0 && id != query->GetCurrID())
            fAccepted ? query->ForceLocateID(id) : query->LocateID(id);
    });
    *waiting = true;
    if (*outcome)
        Guard([&] { report(**outcome); });
}

// Storing

/// The master comes last.
std::vector<TDataSet*> ADB_Action::Queries() const {
    QList<TCTL_Query*> owned = fDataModule->findChildren<TCTL_Query*>(Qt::FindDirectChildrenOnly);
    if (fDialog)
        owned << fDialog->findChildren<TCTL_Query*>();
    std::vector<TDataSet*> queries(owned.begin(), owned.end());
    std::erase(queries, fDataSet);
    queries.push_back(fDataSet);
    return queries;
}

bool ADB_Action::IsLockLost() const {
    try {
        // The lock holds no pointer: it is taken while it is not empty.
        return fLock.use_count() > 0 && !AFormService::Get().KeepRecordLock(fDataModule->getClassNo(), fRecordID);
    } catch (const DB::XDatabase& error) {
        // While the server cannot be reached, the next attempt looks again.
        if (error.Code() != DB::kErr_ConnectionLost)
            throw;
        return false;
    }
}

void ADB_Action::Attempt(const std::function<void()>& work) {
    if (fAttempting)
        return work();
    const QScopedValueRollback attempting(fAttempting, true);
    const std::vector<TDataSet*> queries = Queries();
    std::vector<std::function<void()>> edits;
    const bool detailsWereCopied = fDetailsCopied;
    bool wasClean = false;
    try {
        for (TDataSet* query : queries)
            query->UpdateRecord();
        for (TDataSet* query : queries | std::views::reverse)
            edits.push_back(query->RememberEdit());
        if (fConnectionLost) {
            if (IsLockLost())
                throw DB::XDatabase(kTakenMeanwhile, DB::kErr_LockConflict);
            fUnit->Renew();
        }
        fConnectionLost = false;
        wasClean = !fUnit->HasWritten();
        CUnitOfWork attempt(fDataModule->getRoDB()->Connection(), {});
        work();
        attempt.Commit();
    } catch (const std::exception& error) {
        const auto* failure = dynamic_cast<const DB::XDatabase*>(&error);
        fConnectionLost |= failure && failure->Code() == DB::kErr_ConnectionLost;
        // The server has lost this attempt, and the unit had written nothing else: it may begin afresh.
        if (fConnectionLost && wasClean)
            fUnit->SetClean();
        const TField* field = FieldAtFault(error, queries);
        fDetailsCopied = detailsWereCopied;
        if (std::exchange(fCompleted, false))
            Platform::Guard([this] { fDataModule->PrepareAction(); });
        for (const auto& resume : edits)
            Platform::Guard(resume);
        if (!fConnectionLost && !edits.empty())
            Platform::Guard([&] { std::ranges::for_each(queries, RefreshUnlessEditing); });
        if (fDialog)
            fDialog->FocusField(field);
        if (failure && failure->Code() == DB::kErr_ConnectionLost)
            throw DB::XDatabase(IsLockLost()        ? kTakenMeanwhile
                                : fUnit->CanRenew() ? kUnsavedButKept
                                                    : kLostWork,
                                DB::kErr_ConnectionLost);
        throw;
    }
}

void ADB_Action::Store() {
    PreparePost();
    // The details are posted first, but none can be stored before its master exists.
    const auto isPendingDetail = [this](TDataSet* query) { return query != fDataSet && query->IsEditing(); };
    if (fDataSet->State() == kDS_Insert && std::ranges::any_of(Queries(), isPendingDetail)) {
        fDataSet->Post();
        fDataSet->Edit();
    }
    DoBeforePostMasterAndDetails();
    fDataModule->BeforePostMasterAndDetails();
    DoPost();
    CopyDetailsOnce();
    fDataModule->AfterPostMasterAndDetails();
    DoAfterPostMasterAndDetails();
}

void ADB_Action::CopyDetailsOnce() {
    if (fSourceID == 0 || fDetailsCopied)
        return;
    QScopedValueRollback copied(fDetailsCopied, true);
    RO::CTransaction transaction(*fDataModule->getRoDB());
    fDataModule->CopyDetails(fDataSet, fSourceID);
    transaction.Commit();
    copied.commit();
    std::ranges::for_each(fDataModule->Details(), RefreshUnlessEditing);
}

void ADB_Action::Post() {
    if (fReadOnlyReason.isEmpty() && !fAccepted)
        Attempt([this] { Store(); });
}

void ADB_Action::PostAndEdit() {
    if (!fReadOnlyReason.isEmpty() || fAccepted)
        return;
    Post();
    fDataSet->Edit();
}

void ADB_Action::Accept(const std::function<void()>& afterPost) {
    Attempt([&] {
        Store();
        if (afterPost)
            afterPost();
        DB::PostTable(fDataSet);
        fCompleted = true;
        CompleteAction(true);
        DB::PostTable(fDataSet);
        fUnit->Commit();
    });
    fAccepted = true;
}

void ADB_Action::Cancel() {
    // Leaving a new master would post the changes of its details.
    for (TDataSet* query : Queries()) {
        if (query != fDataSet)
            query->Cancel();
    }
    DoCancel();
    fDataModule->AfterCancelMasterAndDetails();
    DoAfterCancelMasterAndDetails();
}

// The steps

bool ADB_Action::Prepare() {
    return true;
}

void ADB_Action::AfterAction() {
    if (fReadOnlyReason.isEmpty())
        Notify(fBegunEvent, fRecordID);
}

void ADB_Action::DoPost() {
    DB::PostTable(fDataSet);
    fDataSet->CheckBrowseMode();
}

void ADB_Action::DoCancel() {
    fDataSet->Cancel();
}

void ADB_Action::CompleteAction(bool ok) {
    fDataModule->CompleteAction(ok);
}

/// Whoever may change a record may change what it owns.
bool ADB_Action::MayInsert() {
    const ADB_Action* owner = OwnerAction();
    if (!owner || !owner->fReadOnlyReason.isEmpty())
        CheckPrivilege(fDataModule->getClassNo(), UR::kTP_Insert);
    return fDataModule->IsRecordInsertable(fDataSet);
}

bool CDB_ActionInsert::Prepare() {
    if (!MayInsert())
        return false;
    fBegunEvent = kRE_Inserting;
    Notify(kRE_BeforeInsert, 0);
    return true;
}

void CDB_ActionInsert::BeforeAction() {
    fDataSet->Insert();
    fDataModule->getTableManager()->InitRecord(fDataSet);
    fDataModule->getTableManager()->InitRecordAfterInsert(fDataSet);
}

bool CDB_ActionInsert::ExecuteDLG() {
    return fDataModule->GetDLGForm()->Execute(*this, TBase_DbDLG::kDM_Insert, nullptr);
}

DB::TID CDB_ActionDup::SourceID() const {
    return fSourceID;
}

bool CDB_ActionDup::Prepare() {
    if (fDataSet->IsEmpty() || !MayInsert())
        return false;
    fBegunEvent = kRE_Duplicating;
    Notify(kRE_BeforeDup, RecordID());
    fDataSet->RefreshRecord();
    fSourceID = RecordID();
    return true;
}

void CDB_ActionDup::BeforeAction() {
    fDataSet->Duplicate();
    fDataModule->getTableManager()->InitRecord(fDataSet);
    fDataModule->getTableManager()->InitRecordAfterDup(fDataSet);
}

bool CDB_ActionDup::ExecuteDLG() {
    return fDataModule->GetDLGForm()->Execute(*this, TBase_DbDLG::kDM_Dup, nullptr);
}

CDB_ActionEdit::CDB_ActionEdit(TBase_DB* dataModule, TField* field) : ADB_Action(dataModule), fField(field) {}

bool CDB_ActionEdit::Prepare() {
    if (fDataSet->IsEmpty())
        return false;
    CheckPrivilege(fDataModule->getClassNo(), UR::kTP_Visible);
    if (!fDataModule->IsRecordEditable(fDataSet))
        return false;
    Notify(kRE_BeforeEdit, RecordID());
    fReadOnlyReason = LockOrExplain();
    return true;
}

/// Answers why the record cannot be changed, if so.
QString CDB_ActionEdit::LockOrExplain() {
    const int classNo = fDataModule->getClassNo();
    const DB::TID id = RecordID();
    const ADB_Action* owner = OwnerAction();
    const auto isSameRecord = [&](const ADB_Action* action) {
        return action->DataModule()->getClassNo() == classNo && action->RecordID() == id;
    };
    if (!fDataSet->CanModify() || (owner && !owner->ReadOnlyReason().isEmpty()))
        return "Die Daten sind schreibgeschützt.";
    if (std::ranges::any_of(gRunning, isSameRecord))
        return "Der Datensatz ist schon in einem anderen Fenster geöffnet.";
    if (!owner && !HasPrivilege(classNo, UR::kTP_Update, fDataSet))
        return "Ihnen fehlt das Recht, diesen Datensatz zu ändern.";
    if (!AFormService::Get().LockRecord(classNo, id, true, true))
        return "Der Datensatz wird gerade an anderer Stelle bearbeitet.";
    fLock = std::shared_ptr<void>(nullptr, [classNo, id](void*) {
        Platform::Guard([&] { AFormService::Get().LockRecord(classNo, id, false, false); });
    });

    // Only now can nobody else change it any more.
    fDataSet->RefreshRecord();
    if (RecordID() != id)
        throw EDatabaseError("Der Datensatz wurde inzwischen an anderer Stelle gelöscht.");
    if (!fDataModule->getTableManager()->IsRecordProtected(fDataSet))
        return {};
    fLock.reset();
    return "Der Datensatz ist geschützt.";
}

void CDB_ActionEdit::BeforeAction() {
    if (fReadOnlyReason.isEmpty())
        fDataSet->Edit();
}

bool CDB_ActionEdit::ExecuteDLG() {
    return fDataModule->GetDLGForm()->Execute(*this, TBase_DbDLG::kDM_Edit, fField);
}

} // namespace VX

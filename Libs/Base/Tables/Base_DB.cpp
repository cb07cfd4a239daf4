#include "Base/Tables/Base_DB.h"

#include "Base/Forms/Base_DbLST.h"
#include "Base/Forms/GenericDLG.h"
#include "Base/Modules/TableNumbers.h"
#include "Base/Options/Options.h"
#include "Base/Tables/CustAddress.h"
#include "Base/Tables/DB_Action.h"
#include "Base/Tables/UnitOfWork.h"
#include "Data/Controls/DataControls.h"
#include "RO/Database.h"
#include "Rights/Privileges.h"
#include "VXRO/Classes.h"

#include <QScopedValueRollback>

using VX::AFormService;

namespace {

std::vector<TBase_DB*>& Modules() {
    // Never freed, because modules in static objects are destroyed in no known order.
    static auto* modules = new std::vector<TBase_DB*>;
    return *modules;
}

/// The field that holds a record's customer; empty when there is none.
QString CustomerFieldOf(const RO::ADatabaseDef& definitions, const RO::CObjectDef& def) {
    for (const RO::CReferenceDef& reference : def.References) {
        const RO::CObjectDef* target = definitions.Find(reference.TargetClassNo);
        const bool isLink =
            reference.Kind == RO::CReferenceDef::kRK_Restrict || reference.Kind == RO::CReferenceDef::kRK_Loose;
        if (isLink && target && target->TableName == "CUSTOMER" && reference.KeyFieldNos != def.KeyFieldNos)
            return def.Fields[reference.KeyFieldNos.front()].Name;
    }
    return {};
}

std::unique_ptr<VX::ATableManager> CreateManager(int classNo) {
    const RO::ADatabaseDef& definitions = AFormService::Get().GetRoDB()->Def();
    const RO::CObjectDef& def = definitions.getItem(classNo);
    const RO::CFieldDef& display = def.Fields[def.DisplayFieldNo];
    const QString noField = display.IsStored() && display.Type == kFT_String ? display.Name : QString();
    if (const QString customer = CustomerFieldOf(definitions, def); !customer.isEmpty())
        return std::make_unique<VX::ACustOwnerTabMgr>(classNo, def.KeyField().Name, noField, customer);
    return std::make_unique<VX::ATableManager>(classNo, def.KeyField().Name, noField);
}

void NumberItems(TCTL_Query* list, const QString& itemNoField) {
    list->setSQL_Sorting(itemNoField);
    list->setSQL_Sorted(true);
    TField* itemNo = list->FieldByName(itemNoField);
    itemNo->IsDuplicated = false;
    list->OnNewRecord = [itemNo](TDataSet* items) {
        int highest = 0;
        for (int row = 0; items->FetchRows(row + 1) > row; ++row)
            highest = std::max(highest, items->ValueAt(row, *itemNo).ToInt());
        itemNo->SetValue(highest + 1);
    };
}

} // namespace

/// Serves a table, with the generic list and dialog, while its own module is busy.
class TBase_DB::CStandIn : public TBase_DB {
public:
    explicit CStandIn(TBase_DB& module) : TBase_DB(nullptr, module.fManager, module.fClassNo), fModule(module) {}

    KW::EDialog DialogNo() const override { return fModule.DialogNo(); }
    bool IsRecordInsertable(TDataSet* dataSet) override { return fModule.IsRecordInsertable(dataSet); }
    bool IsRecordEditable(TDataSet* dataSet) override { return fModule.IsRecordEditable(dataSet); }
    bool IsRecordDeleteable(TDataSet* dataSet) override { return fModule.IsRecordDeleteable(dataSet); }
    void BeforePost(TDataSet* dataSet) override { fModule.BeforePost(dataSet); }

private:
    TBase_DB& fModule;
};

TBase_DB::TBase_DB(QObject* owner, VX::ATableManager* manager, int classNo)
    : TDataModule(owner),
      fClassNo(classNo),
      fOwnManager(manager ? nullptr : CreateManager(classNo)),
      fManager(manager ? manager : fOwnManager.get()),
      fMasterSource(new TDataSource(this)) {
    Modules().push_back(this);
}

TBase_DB::~TBase_DB() {
    std::erase(Modules(), this);
    for (TDataSet* dataSet : std::as_const(fGuarded)) {
        if (dataSet)
            dataSet->GuardEdit = dataSet->GuardPost = dataSet->GuardDelete = nullptr;
    }
}

TBase_DB* TBase_DB::Of(int classNo) {
    if (TBase_DB* module = AFormService::Get().GetDB(classNo))
        return module;
    RO::ADatabase* database = AFormService::Get().GetRoDB();
    const RO::CObjectDef* def = database->Def().Find(classNo);
    if (!def)
        return nullptr;
    if (def->RecordClassNo != classNo)
        return Of(def->RecordClassNo);
    for (TBase_DB* module : Modules()) {
        if (module->fIsGeneric && module->fClassNo == classNo && module->parent() == database)
            return module;
    }
    return CreateGeneric(classNo);
}

/// It ends with the database or with the application, whichever goes first.
TBase_DB* TBase_DB::CreateGeneric(int classNo) {
    RO::ADatabase* database = AFormService::Get().GetRoDB();
    Platform::GOwned<TBase_DB> module;
    VX::ATableManager* manager = VX::ATableManager::Registered(classNo);
    if (CustomerFieldOf(database->Def(), database->Def().getItem(classNo)).isEmpty())
        module = Platform::Create<TBase_DB>(database, manager, classNo);
    else
        module = Platform::Create<TBase_DB_CustOwner>(database, dynamic_cast<VX::ACustOwnerTabMgr*>(manager), classNo);
    module->fIsGeneric = true;
    if (TApplication* application = TApplication::Get())
        application->Own(module.get());
    return module.release();
}

void TBase_DB::RefreshAll() {
    for (const TBase_DB* module : std::vector(Modules())) {
        for (TDataSet* dataSet : QList(module->fGuarded)) {
            if (dataSet && !dataSet->IsEditing())
                DB::RefreshDataSet(dataSet);
        }
    }
    RO::ADatabase* database = AFormService::Get().GetRoDB();
    for (const RO::CObjectDef* def : database->Def().GetPrioritySequence())
        database->UpdateLookupDS(def->ClassNo);
}

void TBase_DB::AfterConstruction() {
    TDataModule::AfterConstruction();
    TCTL_Query* query = getIQuery();
    if (query && !dynamic_cast<CStandIn*>(this))
        getRoDB()->setMainDataSet(fClassNo, query);
}

TBase_DB* TBase_DB::Idle() {
    return fAction ? StandIn() : this;
}

TBase_DB* TBase_DB::AllFields() {
    return fIsGeneric ? Idle() : StandIn();
}

TBase_DB* TBase_DB::StandIn() {
    if (!fStandIn) {
        fStandIn = Platform::Create<CStandIn>(*this);
        fStandIn->fIsGeneric = true;
    } else if (!fStandIn->fAction) {
        fStandIn->SyncTables();
    }
    return fStandIn->Idle();
}

KW::EDialog TBase_DB::DialogNo() const {
    return VX::DialogOfClass(fClassNo);
}

const RO::CObjectDef& TBase_DB::Def() const {
    return getRoDB()->Def().getItem(fClassNo);
}

int TBase_DB::getClassNo() const {
    return fClassNo;
}

VX::ATableManager* TBase_DB::getTableManager() const {
    return fManager;
}

RO::ADatabase* TBase_DB::getRoDB() const {
    return AFormService::Get().GetRoDB();
}

TCTL_Query* TBase_DB::getLookupTable(int classNo) const {
    return getRoDB()->getLookupTable(classNo);
}

// Forms and datasets

TBase_DbLST* TBase_DB::GetLSTForm() {
    TBase_DbLST* list = nullptr;
    if (fListCreator) {
        list = fListCreator();
    } else if (fList) {
        list = fList.get();
    } else {
        const CDBFormInitData init{.DataModule = this};
        if (qobject_cast<TBase_DB_CustOwner*>(this))
            fList = Platform::Create<TBase_DbLST_CustOwner>(this, init);
        else
            fList = Platform::Create<TBase_DbLST>(this, init);
        list = fList.get();
    }
    // Told once it is kept here, so that whoever hears of it may ask for it again.
    if (list != fMadeList) {
        fMadeList = list;
        if (auto* service = AFormService::Find())
            service->NotifyOfListMade(list);
    }
    return list;
}

TBase_DbDLG* TBase_DB::GetDLGForm() {
    if (fDialogCreator)
        return fDialogCreator();
    if (!fDialog)
        fDialog = Platform::Create<TGeneric_DbDLG>(this, this);
    return fDialog.get();
}

TDataSet* TBase_DB::GetMainDataSet() {
    if (!fMainDataSet) {
        fMainDataSet = getRoDB()->CreateDataSet(fClassNo, {.Owner = this});
        InitMainDataSet(fMainDataSet);
    }
    fMainDataSet->Open();
    return fMainDataSet;
}

TCTL_Query* TBase_DB::getIQuery() {
    return TCTL_Query::Get(GetLST_DataSet());
}

TDataSet* TBase_DB::GetLST_DataSet() {
    TDataSet* dataSet = GetMainDataSet();
    InitMainDataSet(dataSet);
    return dataSet;
}

TDataSet* TBase_DB::GetDLG_DataSet() {
    return fTarget ? fTarget.data() : GetLST_DataSet();
}

void TBase_DB::SetTargetDataSet(TDataSet* dataSet) {
    if (fTarget && fGuardsTarget) {
        fTarget->GuardEdit = fTarget->GuardPost = fTarget->GuardDelete = nullptr;
        fGuarded.removeAll(fTarget);
    }
    fTarget = dataSet;
    fGuardsTarget = dataSet && !dataSet->GuardPost;
    if (fGuardsTarget)
        InitMainDataSet(dataSet);
}

void TBase_DB::InitMainDataSet(TDataSet* dataSet) {
    if (!dataSet || dataSet->GuardPost)
        return;
    fGuarded << dataSet;
    dataSet->GuardEdit = [this](TDataSet* edited) { CheckEdit(edited); };
    dataSet->GuardPost = [this](TDataSet* posted) { BeforePost(posted); };
    dataSet->GuardDelete = [this](TDataSet* deleted) { CheckDelete(deleted); };
}

const DB::CDataSetList& TBase_DB::Details() const {
    return fDetails;
}

TCTL_Query* TBase_DB::AddDetail(int classNo, const QString& ownerField) {
    const QString name = QString("Detail_%1_%2").arg(classNo).arg(ownerField);
    if (auto* known = findChild<TCTL_Query*>(name, Qt::FindDirectChildrenOnly))
        return known;
    TCTL_Query* detail = getRoDB()->CreateDataSet(classNo, {.Owner = this});
    detail->setObjectName(name);
    const RO::ADatabaseDef& definitions = getRoDB()->Def();
    if (const RO::CObjectDef* list = definitions.FindListDef(definitions.getItem(classNo).TableName))
        NumberItems(detail, list->Fields[list->ItemNoFieldNo].Name);
    detail->SetMaster(fMasterSource, ownerField + '=' + fManager->GetIDFieldName());
    fDetails.push_back(detail);
    if (fAction)
        detail->Open();
    return detail;
}

void TBase_DB::SyncTables(DB::TID at) {
    TDataSet* dataSet = GetLST_DataSet();
    if (dataSet->IsEditing())
        return;
    if (at != 0 && dataSet->IsActive())
        dataSet->RefreshAt(Variant(at));
    else
        DB::RefreshDataSet(dataSet);
}

// Finding

DB::TID TBase_DB::GetCurrID() {
    return GetRecordID(GetLST_DataSet());
}

DB::TID TBase_DB::GetRecordID(TDataSet* dataSet) {
    return dataSet && dataSet->IsActive() ? fManager->GetID(dataSet) : 0;
}

// Moving the dataset of an open dialog would store that dialog's input and turn it to another record.

bool TBase_DB::LocateID(DB::TID id) {
    TDataSet* dataSet = GetLST_DataSet();
    return IsActionOn(dataSet) ? GetCurrID() == id : fManager->LocateID(dataSet, id);
}

DB::TID TBase_DB::LocateNo(const QString& no) {
    TDataSet* dataSet = GetLST_DataSet();
    if (IsActionOn(dataSet))
        return Idle()->LocateNo(no);
    return fManager->LocateNo(dataSet, no) ? GetCurrID() : 0;
}

DB::TID TBase_DB::ForceLocateNo(const QString& no) {
    TDataSet* dataSet = GetLST_DataSet();
    if (IsActionOn(dataSet))
        return Idle()->ForceLocateNo(no);
    if (fManager->LocateNo(dataSet, no))
        return GetCurrID();
    TCTL_Query* query = TCTL_Query::Get(dataSet);
    if (!query || fManager->GetNoFieldName().isEmpty())
        return 0;
    const QString sql = QString("select first 1 %1 from %2 where %3 = ? order by %1")
                            .arg(fManager->GetIDFieldName(), fManager->GetTableName(), fManager->GetNoFieldName());
    const DB::TID id = query->Database()->SelectValue(sql, no).ToInt64();
    return id != 0 && query->ForceLocateID(id) ? id : 0;
}

DB::TID TBase_DB::LocateValues(const QString& fields, const Variant& values) {
    TDataSet* dataSet = GetLST_DataSet();
    if (IsActionOn(dataSet))
        return Idle()->LocateValues(fields, values);
    return dataSet->Locate(fields, values) ? GetCurrID() : 0;
}

// The actions

DB::TID TBase_DB::Run(const std::function<std::unique_ptr<VX::ADB_Action>()>& create, const QString& text) {
    DB::TID id = 0;
    Platform::Guard([&] {
        const auto action = create();
        action->InitialNo = text;
        if (action->Execute())
            id = action->RecordID();
    });
    return id;
}

DB::TID TBase_DB::DLG_InsertRecord(const QString& text) {
    return Run([this] { return Idle()->GetNewInsertAction(); }, text);
}

DB::TID TBase_DB::DLG_DupRecord(const QString& text) {
    if (!fAction)
        return Run([this] { return GetNewDupAction(); }, text);
    TBase_DB* standIn = Idle();
    return standIn->LocateID(fAction->RecordID()) ? standIn->DLG_DupRecord(text) : 0;
}

bool TBase_DB::DLG_EditRecord(TField* field, const QString&) {
    if (fAction)
        return Idle()->DLG_EditRecordWithID(fAction->RecordID());
    bool stored = false;
    Platform::Guard([&] { stored = GetNewEditAction(field)->Execute(); });
    return stored;
}

bool TBase_DB::DLG_EditRecordWithID(DB::TID id) {
    if (fAction)
        return Idle()->DLG_EditRecordWithID(id);
    TDataSet* dataSet = GetDLG_DataSet();
    TCTL_Query* query = TCTL_Query::Get(dataSet);
    const bool wasListed = fManager->LocateID(dataSet, id);
    if (!wasListed && !(query && query->ForceLocateID(id))) {
        Platform::ShowInformation(
            QString("Der Datensatz ist in „%1“ nicht (mehr) vorhanden.").arg(Def().DisplayLabelPlural));
        return false;
    }
    const bool stored = DLG_EditRecord();
    if (!wasListed)
        DB::RefreshDataSet(dataSet);
    return stored;
}

DB::TID TBase_DB::DLG_ChooseRecord() {
    return Idle()->GetLSTForm()->ChooseRecordID(GetCurrID());
}

void TBase_DB::DLG_Commit() {
    fAction ? fAction->PostAndEdit() : DB::PostTable(GetDLG_DataSet());
}

bool TBase_DB::DLG_DeleteRecord() {
    bool deleted = false;
    Platform::Guard([&] {
        TDataSet* dataSet = GetDLG_DataSet();
        if (dataSet->IsEmpty())
            return;
        CheckDelete(dataSet);
        if (!DB::ConfirmDelete(*dataSet))
            return;
        CheckNotLocked(dataSet); // The question may have been open for long.
        const QScopedValueRollback checked(fDeleteIsChecked, true);
        DeleteRows(dataSet, [&] { dataSet->Delete(); });
        deleted = true;
    });
    return deleted;
}

void TBase_DB::DeleteAllRecords(bool ask) {
    if (fAction)
        throw Exception(QString("Bitte schließen Sie zuerst das Fenster „%1“.").arg(Def().DisplayLabel));
    VX::CheckPrivilege(fClassNo, UR::kTP_Delete);
    TDataSet* dataSet = GetLST_DataSet();
    const QString question = QString("Alle angezeigten Datensätze in „%1“ löschen?").arg(Def().DisplayLabelPlural);
    if (dataSet->IsEmpty() ||
        (ask && Platform::MessageBox(question, {}, kMB_YesNo | kMB_IconWarning | kMB_DefaultButton2) != kMR_Yes))
        return;
    const DB::CDisableControls quiet(dataSet);
    DeleteRows(dataSet, [&] {
        dataSet->Last();
        for (int row = dataSet->RowIndex(); row >= 0; --row) {
            dataSet->MoveTo(row);
            if (!Def().HasDefaultRow || GetRecordID(dataSet) != -1)
                dataSet->Delete();
        }
    });
}

void TBase_DB::DeleteRows(TDataSet* dataSet, const std::function<void()>& work) {
    const DB::TID current = GetRecordID(dataSet);
    try {
        VX::CUnitOfWork unit(getRoDB()->Connection(), fTarget ? QString() : Def().DisplayLabel);
        work();
        unit.Commit();
    } catch (...) {
        Platform::Guard([&] {
            DB::RefreshDataSet(dataSet);
            fManager->LocateID(dataSet, current);
        });
        throw;
    }
    getRoDB()->UpdateLookupDS(fClassNo);
}

std::unique_ptr<VX::ADB_Action> TBase_DB::GetNewInsertAction() {
    return std::make_unique<VX::CDB_ActionInsert>(this);
}

std::unique_ptr<VX::ADB_Action> TBase_DB::GetNewDupAction() {
    return std::make_unique<VX::CDB_ActionDup>(this);
}

std::unique_ptr<VX::ADB_Action> TBase_DB::GetNewEditAction(TField* field) {
    return std::make_unique<VX::CDB_ActionEdit>(this, field);
}

// The checks

bool TBase_DB::IsRecordInsertable(TDataSet*) {
    return true;
}

bool TBase_DB::IsRecordEditable(TDataSet* dataSet) {
    return VX::COptions::Values.DefaultEntriesForUnknownDataCanBeChanged ||
           !fManager->MessageBoxIfProtectedDefaultRecord(dataSet);
}

bool TBase_DB::IsRecordDeleteable(TDataSet* dataSet) {
    return fManager->IsRecordDeleteable(dataSet);
}

/// An action has made its checks before it began.
bool TBase_DB::IsActionOn(const TDataSet* dataSet) const {
    return std::ranges::any_of(VX::ADB_Action::Running(), [&](auto* action) { return action->DataSet() == dataSet; });
}

void TBase_DB::CheckNotLocked(TDataSet* dataSet) {
    if (AFormService::Get().IsRecordLocked(fClassNo, GetRecordID(dataSet), true))
        throw EAbort();
}

void TBase_DB::CheckEdit(TDataSet* dataSet) {
    if (IsActionOn(dataSet))
        return;
    VX::CheckPrivilege(fClassNo, UR::kTP_Update, dataSet);
    if (!TBase_DB::IsRecordEditable(dataSet))
        throw EAbort();
    if (fManager->IsRecordProtected(dataSet))
        throw EDatabaseError("Der Datensatz ist geschützt und kann nicht geändert werden.");
}

void TBase_DB::BeforePost(TDataSet* dataSet) {
    if (!IsActionOn(dataSet)) {
        if (dataSet->State() == kDS_Insert)
            VX::CheckPrivilege(fClassNo, UR::kTP_Insert);
        else
            CheckNotLocked(dataSet);
    }
    fManager->CheckUniqueFields(dataSet);
    if (!DoBeforePost(dataSet))
        throw EAbort();
}

void TBase_DB::PostError(TDataSet*, const EDatabaseError& error, EDataAction& action) {
    Platform::ShowError(error.Message());
    action = kDA_Abort;
}

void TBase_DB::CheckDelete(TDataSet* dataSet) {
    if (fDeleteIsChecked)
        return;
    const DB::TID id = GetRecordID(dataSet);
    for (const VX::ADB_Action* action : VX::ADB_Action::Running()) {
        if (action->DataModule()->fClassNo == fClassNo && action->RecordID() == id)
            throw EDatabaseError("Der Datensatz kann nicht gelöscht werden, solange er geöffnet ist.");
    }
    // It may have been protected since the list read it.
    if (!dataSet->IsEditing())
        dataSet->RefreshRecord();
    if (GetRecordID(dataSet) != id)
        throw EDatabaseError("Der Datensatz wurde inzwischen an anderer Stelle gelöscht.");
    VX::CheckPrivilege(fClassNo, UR::kTP_Delete, dataSet);
    if (!IsRecordDeleteable(dataSet))
        throw EAbort();
    CheckNotLocked(dataSet);
}

// The steps of an action

void TBase_DB::PrepareAction() {
    fDetails.SetActive(true);
}

/// A generic module copies the ordered lists, which describe a record; its sets are its history.
void TBase_DB::CopyDetails(TDataSet* dataSet, DB::TID sourceID) {
    if (fIsGeneric)
        fManager->SQLCopy(sourceID, GetRecordID(dataSet));
}

void TBase_DB::CopyContainer(int containerClassNo, DB::TID sourceID, DB::TID targetID) {
    VX::ATableManager::CopyContainer(containerClassNo, sourceID, targetID);
}

void TBase_DB::BeforePostMasterAndDetails() {
    std::ranges::for_each(fDetails, &TDataSet::CheckBrowseMode);
}

void TBase_DB::AfterPostMasterAndDetails() {}

void TBase_DB::AfterCancelMasterAndDetails() {
    fDetails.Cancel();
}

void TBase_DB::CompleteAction(bool) {}

// Tables of customers

TBase_DB_CustOwner::TBase_DB_CustOwner(QObject* owner, VX::ACustOwnerTabMgr* manager, int classNo)
    : TBase_DB(owner, manager, classNo) {}

QString TBase_DB_CustOwner::GetOwnerFieldName() const {
    const auto* manager = dynamic_cast<const VX::ACustOwnerTabMgr*>(getTableManager());
    return manager ? manager->GetOwnerFieldName() : QString();
}

DB::TID TBase_DB_CustOwner::GetCurrCustID() {
    return getTableManager()->GetOwnerID(GetLST_DataSet());
}

QString TBase_DB_CustOwner::GetCustAddress(DB::TID customer) {
    return VX::GetCustAddress(customer);
}

bool TBase_DB_CustOwner::HideCustFileds(bool hide) {
    const RO::CObjectDef& def = Def();
    QStringList names{"C_CUSTOMER"};
    for (const RO::CLookupDef& lookup : def.Lookups) {
        if (lookup.KeyFieldNo != def.Fields.GetFieldNo(GetOwnerFieldName()))
            continue;
        for (const int field : lookup.ResultFieldNos)
            names << def.Fields[field].Name;
    }
    bool changed = false;
    for (const QString& name : names) {
        const RO::CFieldDef* fieldDef = def.Fields.Find(name);
        const bool visible = !hide && !(fieldDef && fieldDef->IsHiddenCol);
        if (TField* field = GetLST_DataSet()->FindField(name))
            changed |= std::exchange(field->Visible, visible) != visible;
    }
    return changed;
}

#include "AddIn/Host/List.h"

#include "AddIn/Host/AddInManager.h"
#include "AddIn/Host/Service.h"
#include "BTL/Assert.h"
#include "BTL/Scopes.h"
#include "Base/Forms/Base_DbDLG.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Modules/DeviceModule.h"
#include "Base/Modules/ElecInstModule.h"
#include "Base/Modules/TableNumbers.h"
#include "Base/Services/Service.h"
#include "Base/Tables/Base_DB.h"
#include "Base/Texts.h"
#include "Data/Controls/TCTL_DBGrid.h"
#include "Platform/Application.h"

#include <QScopedValueRollback>

namespace KW {
namespace {

/// The text that a test dialog shows when an add-in asks for the host's own.
constexpr VX::EIDS kIDS_DefaultTaskKind{243};

TBase_Form* StartDialog() {
    return AService::GetService()->GetDLG(kDLG_Start);
}

/// The list of another module dialog, or null.
TBase_DbLST* ListOfModuleDialog(int dialog) {
    const int classNo = VX::ClassOfModuleDialog(dialog);
    TBase_DB* dataModule = classNo == VX::kNoClass ? nullptr : TBase_DB::Of(classNo);
    return dataModule ? dataModule->GetLSTForm() : nullptr;
}

bool IsModuleDialog(int dialog) {
    return dialog >= VX::kMD_Devices && dialog < VX::kMD_FormSpecs + VX::kModuleDialogBlockSize;
}

bool IsActiveList(TBase_DB* dataModule) {
    const TBase_DbLST* list = dataModule ? dataModule->GetLSTForm() : nullptr;
    return list && list->IsVisible() && list->IsActive();
}

} // namespace

bool CLST::smOpenStartDialog = true;

CLST::CLST(CAddIn* addIn, AW::AProxy* partner, ETableDialog table) : ALink(addIn, partner) {
    if (table != kTD_None)
        SetTableDialog(table);
}

CLST::CLST(TBase_DbLST* list) : ALink(nullptr, nullptr), fDataModule(list->DataModule()), fList(list) {}

CLST::~CLST() {
    fFollowUp.reset();
    if (fShown && fList) {
        Complete(fList->IsVisible());
        fList->Close();
    } else {
        Complete(false);
    }
}

void CLST::SetTableDialog(ETableDialog table) {
    // A shown list keeps no handler of a link that has let it go.
    RestoreHideHandler();
    TBase_DB* dataModule = FindDB(table);
    fTable = dataModule ? table : kTD_None;
    fDataModule = dataModule;
    fList = dataModule ? dataModule->GetLSTForm() : nullptr;
    fDataSet.Bind(dataModule ? dataModule->GetMainDataSet() : nullptr);
    UTL::Assert(!dataModule || fList, "A data module without a list");
}

TBase_DB& CLST::Bound() const {
    if (!fDataModule)
        throw Exception("Die Liste ist nicht verbunden.");
    return *fDataModule;
}

TBase_DbLST& CLST::BoundList() const {
    if (!fList)
        throw Exception("Die Liste ist nicht verbunden.");
    return *fList;
}

bool CLST::IsVisible() const {
    return fList && fList->IsVisible();
}

bool CLST::IsActive() const {
    return IsVisible() && fList->IsActive();
}

int CLST::GetState() const {
    return IsActive() ? fDataSet.GetState() : 0;
}

void CLST::ShowLST(bool modal) {
    TBase_Form* start = StartDialog();
    TBase_DbLST* current = TBase_DbLST::GetCurDbLST();
    TForm* other = nullptr;
    if (start && start->IsVisible())
        other = start;
    else if (current && current->IsVisible() && current != fList)
        other = current;

    if (!modal && other) {
        // The other list's link completes meanwhile, without bringing the start window back.
        const QScopedValueRollback keepStart(smOpenStartDialog, false);
        other->Hide();
        other->setEnabled(false);
        Platform::ProcessMessages();
    }
    if (!fList)
        return;
    fShown = true;
    fList->FollowUpDialog = -1;
    InstallHideHandler();
    fList->setEnabled(true);
    if (!modal) {
        fList->Show();
        return;
    }
    const int dialog = fList->ModuleDialogNo();
    if (other && other != start) {
        static_cast<TBase_Form*>(other)->CloseEx(dialog);
        return;
    }
    const BTL::CHideForm hidden(start);
    if (IsModuleDialog(dialog))
        VX::AService::GetService()->ExecModuleDialog(dialog, other);
    else
        fList->ShowModal();
    if (!hidden.GetFormW() && KW::CAddInManager::Manager)
        KW::CAddInManager::Manager->OnShowStartDialog(true);
}

void CLST::Show() {
    if (!fList)
        return;
    // A follow-up stands in for the list that handed over to it: when its link ends first, it closes and the start
    // window comes back, as the user would otherwise be left without a window.
    fShown = true;
    InstallHideHandler();
    fList->FollowUpDialog = -1;
    fList->setEnabled(true);
    if (!fList->IsVisible())
        fList->Show();
}

void CLST::InstallHideHandler() {
    if (fHandlerInstalled)
        return;
    fSavedOnHide = fList->OnHide;
    fList->OnHide = [this](QObject* sender) { DoHide(sender); };
    fHandlerInstalled = true;
}

void CLST::RestoreHideHandler() {
    if (!std::exchange(fHandlerInstalled, false) || !fList)
        return;
    fList->OnHide = std::exchange(fSavedOnHide, nullptr);
}

void CLST::DoHide(QObject* sender) {
    if (fSavedOnHide)
        fSavedOnHide(sender);
    bool showStart = true;
    if (fList && fList->IsModal()) {
        showStart = false;
    } else if (fList) {
        const int next = fList->FollowUpDialog;
        if (TBase_DbLST* list = IsModuleDialog(next) ? ListOfModuleDialog(next) : nullptr) {
            showStart = false;
            fFollowUp.reset();
            fFollowUp = std::make_unique<CLST>(list);
            fFollowUp->Show();
        }
    }
    Complete(showStart);
}

void CLST::Complete(bool showStart) {
    if (showStart && smOpenStartDialog) {
        if (AService::GetService()->IsStartDialogHidden()) {
            if (KW::CAddInManager::Manager)
                KW::CAddInManager::Manager->OnShowStartDialog(true);
        } else if (TBase_Form* start = StartDialog(); start && !start->IsVisible()) {
            start->setEnabled(true);
            start->Show();
        }
    }
    RestoreHideHandler();
    fShown = false;
}

void CLST::RegisterExportFunktions(CFunctionExportMap& map) {
    namespace F = Fn::CLST;
    using Link = CLST;
    AddLinkPair<Link>(map, F::kClass);
    map.Add(F::SetTableDialog, Guarded<&Link::SetTableDialog>);
    map.Add(F::Exists, Unguarded<&Link::Exists>);
    map.Add(F::GetWindowHandle,
            Unguarded<[](Link& link) -> quintptr { return link.List() ? quintptr(link.List()->winId()) : 0; }>);
    map.Add(F::GetForm_, Unguarded<&Link::List>);
    map.Add(
        F::GetDLGForm,
        Unguarded<[](Link& link) -> TForm* { return link.DataModule() ? link.DataModule()->GetDLGForm() : nullptr; }>);
    map.Add(F::GetMainMenu, Unguarded<[](Link& link) { return link.List() ? link.List()->GetMainMenu() : nullptr; }>);
    map.Add(F::IsVisible, Unguarded<&Link::IsVisible>);
    map.Add(F::IsActive, Unguarded<&Link::IsActive>);
    map.Add(F::GetOpenMode, Unguarded<[](Link& link) { return link.List() ? int(link.List()->GetOpenMode()) : 0; }>);
    map.Add(F::GetState, Unguarded<&Link::GetState>);
    map.Add(F::ShowModal, Guarded<[](Link& link) {
                if (!link.BoundList().IsVisible())
                    link.ShowLST(true);
                return true;
            }>);
    map.Add(F::Close, Guarded<[](Link& link) { return link.BoundList().Close(), true; }>);
    map.Add(F::Show, Guarded<[](Link& link) {
                if (!link.BoundList().IsVisible())
                    link.ShowLST(false);
                return true;
            }>);
    map.Add(F::Hide, Guarded<[](Link& link) {
                if (link.BoundList().IsVisible())
                    link.List()->Hide();
                return true;
            }>);

    // The table and its SQL
    map.Add(F::GetClassNo,
            Unguarded<[](Link& link) { return link.DataModule() ? link.DataModule()->getClassNo() : 0; }>);
    map.Add(F::GetTableNo, Unguarded<[](Link& link) {
                return link.DataModule() ? link.DataModule()->getTableManager()->GetTableNo() : 0;
            }>);
    map.Add(F::GetSQLTableName, Guarded<[](Link& link) { return link.Bound().getTableManager()->GetTableName(); }>);
    map.Add(F::GetSQLView, Guarded<[](Link& link) { return link.Bound().getIQuery()->getSQL_Table(); }>);
    map.Add(F::GetSQLFilter, Guarded<[](Link& link) { return link.Bound().getIQuery()->GetSelectFilter(); }>);
    map.Add(F::GetSQLSorting, Guarded<[](Link& link) { return link.Bound().getIQuery()->GetSorting(); }>);
    map.Add(F::SetSQLSorting, Guarded<[](Link& link, const QString& sorting) {
                TCTL_Query* query = link.Bound().getIQuery();
                query->setSQL_Sorting(sorting);
                query->setSQL_Sorted(!sorting.isEmpty());
                return true;
            }>);
    map.Add(F::GetCurrRecFilter, Guarded<[](Link& link) { return link.Bound().getIQuery()->GetCurrRecFilter(); }>);
    map.Add(F::GetIDFieldName, Unguarded<[](Link& link) {
                return link.DataModule() ? link.DataModule()->getTableManager()->GetIDFieldName() : QString();
            }>);

    // Moving and finding
    map.Add(F::GetCurrID, Unguarded<[](Link& link) { return link.DataModule() ? link.DataModule()->GetCurrID() : 0; }>);
    map.Add(F::Locate, Guarded<[](Link& link, std::int64_t id) { return link.Bound().LocateID(id); }>);
    map.Add(F::LocateNo, Guarded<[](Link& link, const QString& no) { return link.Bound().LocateNo(no); }>);
    map.Add(F::LocateValues, Guarded<[](Link& link, const QString& fields, const Variant& values) {
                return link.Bound().LocateValues(fields, values);
            }>);
    map.Add(F::LocateKey, Guarded<[](Link& link, const QString& field, std::int64_t value) {
                return link.Bound().LocateValues(field, Variant(static_cast<long long>(value)));
            }>);
    map.Add(F::LocateString, Guarded<[](Link& link, const QString& field, const QString& value) {
                return link.Bound().LocateValues(field, value);
            }>);
    map.Add(F::IsEmpty, Unguarded<[](Link& link) {
                const TDataSet* dataSet = link.Fields().getDataSet();
                return !dataSet || dataSet->IsEmpty();
            }>);
    map.Add(F::RecordCount, Guarded<OnFields<Link, &CKWDataSet::RecordCount>, -1>);
    map.Add(F::Eof, Guarded<[](Link& link) { return link.Fields().DataSet().Eof(); }, true>);
    map.Add(F::Bof, Guarded<[](Link& link) { return link.Fields().DataSet().Bof(); }, true>);
    map.Add(F::First, Guarded<[](Link& link) { return link.Fields().DataSet().First(), link.Bound().GetCurrID(); }>);
    map.Add(F::Next, Guarded<[](Link& link) { return link.Fields().DataSet().Next(), link.Bound().GetCurrID(); }>);
    map.Add(F::Prior, Guarded<[](Link& link) { return link.Fields().DataSet().Prior(), link.Bound().GetCurrID(); }>);
    map.Add(F::Refresh, Guarded<[](Link& link) {
                link.Bound().GetLST_DataSet()->Refresh();
                return true;
            }>);
    map.Add(F::RefreshCurrRec, Guarded<[](Link& link) {
                link.Bound().getIQuery()->RefreshRecord();
                return true;
            }>);

    // The grid
    map.Add(F::GetDataSet, Unguarded<[](Link& link) -> TDataSet* {
                return link.List() ? link.List()->FDBGrid->DataSource()->DataSet() : nullptr;
            }>);
    map.Add(F::FindField, Unguarded<[](Link& link, const QString& field) -> TField* {
                const TDataSet* dataSet = link.List() ? link.List()->FDBGrid->DataSource()->DataSet() : nullptr;
                return dataSet ? dataSet->FindField(field) : nullptr;
            }>);
    map.Add(F::GetGrid, Unguarded<[](Link& link) -> QWidget* { return link.List() ? link.List()->FDBGrid : nullptr; }>);
    map.Add(F::GetSelectedField, Unguarded<[](Link& link) {
                const TField* field = link.List() ? link.List()->FDBGrid->SelectedField() : nullptr;
                return field ? field->FieldName : QString();
            }>);
    map.Add(F::SetSelectedField, Guarded<[](Link& link, const QString& name) {
                const TField* field = link.BoundList().getDataSet()->FindField(name);
                if (field)
                    link.List()->FDBGrid->SetSelectedField(field);
                return field != nullptr;
            }>);
    map.Add(F::OrderBy, Guarded<[](Link& link, const QString& name, bool ascending) {
                TDataSet* dataSet = link.BoundList().getDataSet();
                const TField* field = dataSet->FindField(name);
                return field && dataSet->OrderBy(*field, ascending);
            }>);

    // The current record
    VX_ADD_FIELD_READERS(map, F, Link);
    VX_ADD_FIELD_WRITERS(map, F, Link);
    map.Add(F::Insert, Guarded<[](Link& link) { return link.Fields().DataSet().Insert(), true; }>);
    map.Add(F::Edit, Guarded<[](Link& link) { return link.Fields().DataSet().Edit(), true; }>);
    map.Add(F::Post, Guarded<[](Link& link) { return link.Fields().DataSet().Post(), true; }>);
    map.Add(F::Cancel, Guarded<[](Link& link) { return link.Fields().DataSet().Cancel(), true; }>);

    // The record dialogs
    map.Add(F::ExecuteInsertDLG2, Guarded<[](Link& link, const QString& text) {
                return link.Bound().DLG_InsertRecord(text) ? link.Bound().GetCurrID() : 0;
            }>);
    map.Add(F::ExecuteDupDLG2, Guarded<[](Link& link, const QString& text) {
                return link.Bound().DLG_DupRecord(text) ? link.Bound().GetCurrID() : 0;
            }>);
    map.Add(F::ExecuteEditDLG2,
            Guarded<[](Link& link, const QString& text) { return link.Bound().DLG_EditRecord(nullptr, text); }>);
    map.Add(F::ExecuteInsertDLG,
            Guarded<[](Link& link) { return link.Bound().DLG_InsertRecord() ? link.Bound().GetCurrID() : 0; }>);
    map.Add(F::ExecuteDupDLG,
            Guarded<[](Link& link) { return link.Bound().DLG_DupRecord() ? link.Bound().GetCurrID() : 0; }>);
    map.Add(F::ExecuteEditDLG, Guarded<[](Link& link) { return link.Bound().DLG_EditRecord(); }>);
    map.Add(F::ExecuteSelectLST, Guarded<[](Link& link) { return link.Bound().DLG_ChooseRecord(); }>);
    map.Add(F::ExecuteHelp, Unguarded<[](Link& link) {
                if (link.List())
                    link.List()->DoHelpContents();
            }>);
    map.Add(F::DeleteCurRecord, Guarded<[](Link& link) { return link.Fields().DataSet().Delete(), true; }>);
    map.Add(F::DeleteAllRecords,
            Guarded<[](Link& link, bool ask) { return link.Bound().DeleteAllRecords(ask), true; }>);
}

namespace {

TBase_DB_CustOwner& OwnerModule(CLST& link) {
    auto* dataModule = qobject_cast<TBase_DB_CustOwner*>(&link.Bound());
    if (!dataModule)
        throw Exception("Die Liste zeigt keine Datensätze von Kunden.");
    return *dataModule;
}

TBase_DbLST_CustOwner& OwnerList(CLST& link) {
    auto* list = qobject_cast<TBase_DbLST_CustOwner*>(&link.BoundList());
    if (!list)
        throw Exception("Die Liste zeigt keine Datensätze von Kunden.");
    return *list;
}

VX::ADeviceModule& Devices() {
    return VX::AService::GetService()->DeviceModule();
}

VX::AElecInstModule& Installations() {
    return VX::AService::GetService()->ElecInstModule();
}

/// The device list's data module, whichever table the link is bound to.
TBase_DB& Inventory() {
    TBase_DB* dataModule = GetDB(kTD_Device);
    if (!dataModule)
        throw Exception("Das Programm hat keine Geräteliste.");
    return *dataModule;
}

TBase_DB& Customers() {
    TBase_DB* dataModule = GetDB(kTD_Customer);
    if (!dataModule)
        throw Exception("Das Programm hat keine Kundenliste.");
    return *dataModule;
}

bool TestDevice(const QString& taskKind, VX::CTestDialogOptions* options) {
    const QString kind = taskKind == "*-*" ? VX::Ci18n::GetString(kIDS_DefaultTaskKind) : taskKind;
    if (options && options->Flags[4])
        std::ranges::fill(options->Flags, true);
    return Devices().ExecuteTestDLG(kind, options);
}

} // namespace

void ALST_Base::RegisterExportFunktions(CFunctionExportMap& map) {
    namespace F = Fn::ALST_Base;
    using Link = ALST_Base;
    AddLinkPair<Link>(map, F::kClass);
    map.Add(F::SetCustFilter, Guarded<[](Link& link, std::int64_t customer) {
                OwnerList(link).SetPrimaryFilter(customer);
                AService::GetService()->SetCurrCustID(customer);
                return true;
            }>);
    map.Add(F::SetCustFilter2, Guarded<[](Link& link, std::int64_t customer, bool refresh) {
                OwnerList(link).SetPrimaryFilter(customer, refresh);
                AService::GetService()->SetCurrCustID(customer);
                return true;
            }>);
    map.Add(F::GetCustFilter, GuardedKeepingError<[](Link& link) { return OwnerList(link).GetCurrCustID(); }>);
    map.Add(F::GetCurrCustID, GuardedKeepingError<[](Link& link) { return OwnerModule(link).GetCurrCustID(); }>);
}

void RegisterListExportFunktions(CFunctionExportMap& map) {
    {
        namespace F = Fn::CLST_Inventory;
        using Link = CLST_Inventory;
        AddLinkPair<Link>(map, F::kClass);
        map.Add(F::IsActive, Unguarded<[](Link&) { return IsActiveList(GetDB(kTD_Device)); }>);
        map.Add(F::GetCurrID, GuardedKeepingError<[](Link&) { return Inventory().GetCurrID(); }>);
        map.Add(F::GetCurrCustID, GuardedKeepingError<[](Link&) { return Devices().GetCurrCustID(); }>);
        map.Add(F::GetCurrTagNo, GuardedKeepingError<[](Link&) { return Devices().GetCurrTagNo(); }>);
        map.Add(F::GetIDFromTagNo,
                GuardedKeepingError<[](Link&, const QString& tagNo) { return Devices().GetIDFromTagNo(tagNo); }>);
        map.Add(F::SetTagNo, Guarded<[](Link&, const QString& tagNo) { return Devices().SetTagNo(tagNo, true); }>);
        map.Add(F::Locate, Guarded<[](Link&, std::int64_t id) { return Devices().LocateDevice(id); }>);
        map.Add(F::LocateTagNo, Guarded<[](Link&, const QString& tagNo) { return Devices().LocateTagNo(tagNo); }>);
        map.Add(F::LocateNo, Guarded<[](Link&, const QString& no) { return Inventory().ForceLocateNo(no); }>);
        map.Add(F::ExecuteInsertDLG,
                Guarded<[](Link&, const QString& tagNo) { return Devices().ExecuteInsertDLG(0, 0, {}, {}, tagNo); }>);
        map.Add(F::ExecuteInsertDLG2, Guarded<[](Link&, std::int64_t customer, std::int64_t type, const QString& no,
                                                 const QString& serialNo, const QString& tagNo) {
                    return Devices().ExecuteInsertDLG(customer, type, no, serialNo, tagNo);
                }>);
        map.Add(F::ExecuteEditDLG, Guarded<[](Link&) { return Inventory().DLG_EditRecord(); }>);
        map.Add(F::ExecuteTestDLG, Guarded<[](Link&) { return TestDevice({}, nullptr); }>);
        map.Add(F::ExecuteTestDLG2, Guarded<[](Link&, const QString& kind) { return TestDevice(kind, nullptr); }>);
        map.Add(F::ExecuteTestDLG3, Guarded<[](Link&, const QString& kind, VX::CTestDialogOptions* options) {
                    return TestDevice(kind, options);
                }>);
        map.Add(F::ExecuteSelectLST, Guarded<[](Link&) { return Inventory().DLG_ChooseRecord(); }>);
        map.Add(F::ExecuteCurTestReportExportDLG,
                Guarded<[](Link&) { return int(Devices().ExportCurTestReport()); }, 2>);
        map.Add(F::ExecuteCurTestReportImportDLG, Guarded<[](Link&) { return int(Devices().ImportTestReports()); }, 2>);
        map.Add(F::ExecuteCurTestReportExport,
                Guarded<[](Link&, int, int, bool) { return int(Devices().ExportCurTestReport()); }, 2>);
        map.Add(F::ExecuteCurTestReportImport,
                Guarded<[](Link&, int, int, bool) { return int(Devices().ImportTestReports()); }, 2>);
        map.Add(F::UpdateCurDevDueDates, Guarded<[](Link&) { return Devices().UpdateCurDevDueDates(), 1; }, 2>);
        map.Add(F::UpdateAllDevDueDates,
                Guarded<[](Link&, bool ask) { return Devices().UpdateAllDevDueDates(ask), 1; }, 2>);
    }
    {
        // This host has no machines module, so none of these finds a machine.
        namespace F = Fn::CLST_Machine;
        using Link = CLST_Machine;
        AddLinkPair<Link>(map, F::kClass);
        map.Add(F::GetCurrTagNo, Unguarded<[](Link&) { return QString(); }>);
        map.Add(F::GetIDFromTagNo, Unguarded<[](Link&, const QString&) { return std::int64_t{0}; }>);
        map.Add(F::SetTagNo, Guarded<[](Link&, const QString&) { return false; }>);
        map.Add(F::LocateTagNo, Guarded<[](Link&, const QString&) { return std::int64_t{0}; }>);
        map.Add(F::ExecuteInsertDLG2, Guarded<[](Link&, std::int64_t, std::int64_t, const QString&, const QString&,
                                                 const QString&) { return false; }>);
    }
    {
        namespace F = Fn::CLST_Customer;
        using Link = CLST_Customer;
        AddLinkPair<Link>(map, F::kClass);
        map.Add(F::IsActive, Unguarded<[](Link&) { return IsActiveList(GetDB(kTD_Customer)); }>);
        map.Add(F::GetCurrID, GuardedKeepingError<[](Link&) { return Customers().GetCurrID(); }>);
        map.Add(F::LocateNo, Guarded<[](Link&, const QString& no) { return Customers().ForceLocateNo(no); }>);
        map.Add(F::ExecuteInsertDLG, Guarded<[](Link&) { return Customers().DLG_InsertRecord() != 0; }>);
        map.Add(F::ExecuteEditDLG, Guarded<[](Link&) { return Customers().DLG_EditRecord(); }>);
        map.Add(F::ExecuteSelectLST, Guarded<[](Link&) { return Customers().DLG_ChooseRecord(); }>);
    }
    {
        namespace F = Fn::CLST_EI_Facility;
        using Link = CLST_EI_Facility;
        AddLinkPair<Link>(map, F::kClass);
        map.Add(F::ExecuteTestDLG, Guarded<[](Link&, std::int64_t facility, std::int64_t tree, std::int64_t spec) {
                    return int(Installations().ExecuteTestDLG(facility, tree, spec));
                },
                                           2>);
        map.Add(F::OpenTestDLG,
                Guarded<[](Link&, std::int64_t id) { return int(Installations().OpenTestDLG(id)); }, 2>);
        map.Add(F::OpenCurTestDLG, Guarded<[](Link&) { return int(Installations().OpenCurTestDLG()); }, 2>);
        map.Add(F::OpenCurLPSTestDLG, Guarded<[](Link&) { return int(Installations().OpenCurLPSTestDLG()); }, 2>);
        map.Add(F::DupCurTree, Guarded<[](Link&, int options) { return Installations().DupCurTree(options); }>);
        map.Add(F::DupCurLPSTree, Guarded<[](Link&, int options) { return Installations().DupCurLPSTree(options); }>);
    }
    AddLinkPair<CLST_VDE_0100>(map, Fn::CLST_VDE_0100::kClass);
}

} // namespace KW

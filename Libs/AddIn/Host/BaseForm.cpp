#include "AddIn/Host/BaseForm.h"

#include "AddIn/Host/Service.h"
#include "BTL/Assert.h"
#include "BTL/SimpleVector.h"
#include "Base/Forms/Base_DbDLG.h"
#include "Base/Modules/ElecInstModule.h"
#include "Base/Tables/Base_DB.h"

namespace KW {

// Any window

ABaseForm::ABaseForm(CAddIn* addIn, AW::AProxy* partner) : ALink(addIn, partner) {}

TBase_Form* ABaseForm::Form() const {
    return fForm;
}

void ABaseForm::SetForm(TBase_Form* form) {
    fForm = form;
}

bool ABaseForm::IsVisible() const {
    return fForm && fForm->IsVisible();
}

bool ABaseForm::IsActive() const {
    return IsVisible() && fForm->IsActive();
}

bool ABaseForm::Close(bool confirm) {
    if (!fForm)
        return false;
    if (!confirm) {
        fForm->DoESC();
        return false;
    }
    bool canClose = true;
    if (fForm->OnCloseQuery)
        fForm->OnCloseQuery(fForm, canClose);
    if (canClose)
        fForm->DoOK();
    return canClose;
}

void ABaseForm::RegisterExportFunktions(CFunctionExportMap& map) {
    namespace F = Fn::ABaseForm;
    using Link = ABaseForm;
    AddLinkPair<Link>(map, F::kClass);
    map.Add(F::Exists, Unguarded<[](Link& link) { return link.Form() != nullptr; }>);
    map.Add(F::GetWindowHandle,
            Unguarded<[](Link& link) -> quintptr { return link.Form() ? quintptr(link.Form()->winId()) : 0; }>);
    map.Add(F::GetForm_, Unguarded<&Link::Form>);
    map.Add(F::GetMainMenu, Unguarded<[](Link& link) { return link.Form() ? link.Form()->GetMainMenu() : nullptr; }>);
    map.Add(F::IsVisible, Unguarded<&Link::IsVisible>);
    map.Add(F::IsActive, Unguarded<&Link::IsActive>);
    map.Add(F::Close, Unguarded<&Link::Close>);
    map.Add(F::AddTabSheet, Unguarded<[](Link& link, const QString& caption, int position) {
                return link.Form() ? link.Form()->AddTabSheet(caption, position) : nullptr;
            }>);
    map.Add(F::DeleteTabSheet,
            Unguarded<[](Link& link, QWidget* page) { return link.Form() && link.Form()->DeleteTabSheet(page); }>);
    map.Add(F::SetTabSheetVisibility, Unguarded<[](Link& link, QWidget* page, bool visible) {
                return link.Form() && link.Form()->SetTabSheetVisibility(page, visible);
            }>);
}

// A record dialog

CDLG::CDLG(CAddIn* addIn, AW::AProxy* partner, EDB_Dialog dialog) : CDLG(addIn, partner, dialog, Fn::CDLG::kClass) {}

CDLG::CDLG(CAddIn* addIn, AW::AProxy* partner, EDB_Dialog dialog, const CLinkClass& linkClass)
    : ABaseForm(addIn, partner) {
    CreatePartner(linkClass);
    if (dialog != 0)
        SetDialogNo(dialog);
}

TBase_DB* CDLG::DataModule() const {
    return fDataModule;
}

void CDLG::SetDialogNo(EDB_Dialog dialog) {
    TBase_DB* dataModule = FindDialogDB(dialog);
    fDialog = dataModule ? dialog : EDB_Dialog(0);
    fDataModule = dataModule;
    SetForm(nullptr);
    if (!dataModule)
        return;
    TBase_DbDLG* form = dataModule->GetDLGForm();
    if (!form)
        UTL::Fail(UTL::XMsg(UTL::kXS_InternalError));
    SetForm(form);
}

bool CDLG::IsReadOnly() const {
    const auto* form = dynamic_cast<const TBase_DbForm*>(Form());
    return form && form->getCanModify();
}

TDataSet* CDLG::GetMasterDataSet() const {
    return fDataModule ? fDataModule->GetDLG_DataSet() : nullptr;
}

QList<TDataSet*> CDLG::DataSets() const {
    return fDataModule ? fDataModule->findChildren<TDataSet*>(Qt::FindDirectChildrenOnly) : QList<TDataSet*>();
}

void CDLG::RegisterExportFunktions(CFunctionExportMap& map) {
    namespace F = Fn::CDLG;
    using Link = CDLG;
    AddLinkPair<Link>(map, F::kClass);
    map.Add(F::SetDialogNo, Unguarded<&Link::SetDialogNo>);
    map.Add(F::Exists, Unguarded<[](Link& link) { return link.DataModule() != nullptr; }>);
    map.Add(F::IsReadOnly, Unguarded<&Link::IsReadOnly>);
    map.Add(F::getMasterDataSet, Unguarded<&Link::GetMasterDataSet>);
    map.Add(F::getDataSetCount, Unguarded<[](Link& link) { return int(link.DataSets().size()); }>);
    map.Add(F::getDataSet, Unguarded<[](Link& link, int index) -> TDataSet* {
                if (!link.DataModule())
                    return nullptr;
                const QList<TDataSet*> dataSets = link.DataSets();
                UTL::RangeCheck(std::size_t(index), std::size_t(dataSets.size()));
                return dataSets[index];
            }>);
}

// The installation trees

CDLG_EI_Tree::CDLG_EI_Tree(CAddIn* addIn, AW::AProxy* partner)
    : CDLG(addIn, partner, kDBD_FacilityTree, Fn::CDLG_EI_Tree::kClass) {}

void CDLG_EI_Tree::ExecCommand(TBase_Form& form, int command, void* data, void* arguments) {
    form.ExecCommand(command, data, arguments);
}

void CDLG_EI_Tree::RegisterExportFunktions(CFunctionExportMap& map) {
    namespace F = Fn::CDLG_EI_Tree;
    using Link = CDLG_EI_Tree;
    using namespace VX;
    using Node = QTreeWidgetItem*;
    using View = QTreeWidget*;
    AddLinkPair<Link>(map, F::kClass);
    map.Add(F::IsTestReportMode, Unguarded<[](Link& link) { return link.Ask(kTC_IsTestReportMode, false); }>);
    map.Add(F::IsLPSMode, Unguarded<[](Link& link) { return link.Ask(kTC_IsLPSMode, false); }>);
    map.Add(F::GetCurTreeView, Unguarded<[](Link& link) { return link.Ask<View>(kTC_GetCurTreeView, nullptr); }>);
    map.Add(F::GetCurTreeViewNo,
            Unguarded<[](Link& link) { return int(link.Ask<std::int32_t>(kTC_GetCurTreeViewNo, -1)); }>);
    map.Add(F::GetCurNode, Unguarded<[](Link& link) { return link.Ask<Node>(kTC_GetCurNode, nullptr); }>);
    map.Add(F::GetCurNode2, Unguarded<[](Link& link, int treeView) {
                return link.Ask<Node>(kTC_GetCurNode2, nullptr, std::int32_t{treeView});
            }>);
    map.Add(F::GetCurDataSetNo,
            Unguarded<[](Link& link) { return int(link.Ask<std::int32_t>(kTC_GetCurDataSetNo, 0)); }>);
    map.Add(F::GetCurRecordID, Unguarded<[](Link& link) { return link.Ask<std::int64_t>(kTC_GetCurRecordID, 0); }>);
    map.Add(F::GetCurDataSet, Unguarded<[](Link& link) { return link.Ask<TDataSet*>(kTC_GetCurDataSet, nullptr); }>);
    map.Add(F::GetDataSet,
            Unguarded<[](Link&, EDB_Dialog dialog) { return GetDbDlgDataSet(EDB_DLG_DataSet(int(dialog))); }>);
    map.Add(F::GetTreeView, Unguarded<[](Link& link, int treeView) {
                return link.Ask<View>(kTC_GetTreeView, nullptr, std::int32_t{treeView});
            }>);
    map.Add(F::FindNode, Unguarded<[](Link& link, int treeView, int after, std::int64_t record) {
                return link.Ask<Node>(kTC_FindNode, nullptr, CEI_NodeSearch{treeView, 0, after, record});
            }>);
    map.Add(F::FindNode2, Unguarded<[](Link& link, int treeView, int dataSetNo, int after, std::int64_t record) {
                return link.Ask<Node>(kTC_FindNode, nullptr, CEI_NodeSearch{treeView, dataSetNo, after, record});
            }>);
    map.Add(F::GetNextNode, Unguarded<[](Link& link, int treeView, int node) {
                return link.Ask<Node>(kTC_GetNextNode, nullptr, CEI_NodePlace{treeView, node});
            }>);
    map.Add(F::GetPreviousNode, Unguarded<[](Link& link, int treeView, int node) {
                return link.Ask<Node>(kTC_GetPreviousNode, nullptr, CEI_NodePlace{treeView, node});
            }>);
    map.Add(F::GetDataSetNo, Unguarded<[](Link& link, int treeView, int node) {
                return int(link.Ask<std::int32_t>(kTC_GetDataSetNo, 0, CEI_NodePlace{treeView, node}));
            }>);
    map.Add(F::GetRecordID, Unguarded<[](Link& link, int treeView, int node) {
                return link.Ask<std::int64_t>(kTC_GetRecordID, 0, CEI_NodePlace{treeView, node});
            }>);
    map.Add(F::ShowTreeView,
            Unguarded<[](Link& link, int treeView) { link.Order(kTC_ShowTreeView, std::int32_t{treeView}); }>);
    map.Add(F::FocusNode, Unguarded<[](Link& link, int treeView, int node, int expand) {
                link.Order(kTC_FocusNode, CEI_NodeFocus{treeView, node, expand});
            }>);
    map.Add(F::SelectNode, Unguarded<[](Link& link, int treeView, int node, bool selected) {
                link.Order(kTC_SelectNode, CEI_NodeSelection{treeView, node, selected});
            }>);
    map.Add(F::RebuildTrees, Unguarded<[](Link& link) {
                if (TBase_Form* form = link.Form())
                    form->ExecCommand(kTC_RebuildTrees, nullptr, nullptr);
            }>);
    map.Add(F::RebuildTree,
            Unguarded<[](Link& link, int treeView) { link.Order(kTC_RebuildTree, std::int32_t{treeView}); }>);
}

// The database conflicts

CDLG_DbConflict::CDLG_DbConflict(CAddIn* addIn, AW::AProxy* partner) : ABaseForm(addIn, partner) {
    SetForm(AService::GetService()->GetDLG(kDLG_Conflict));
    CreatePartner(Fn::CDLG_DbConflict::kClass);
}

TDataSet* CDLG_DbConflict::GetDataSet(int which) const {
    return AService::GetService()->GetConflictDataSet(which);
}

void CDLG_DbConflict::RegisterExportFunktions(CFunctionExportMap& map) {
    namespace F = Fn::CDLG_DbConflict;
    using Link = CDLG_DbConflict;
    AddLinkPair<Link>(map, F::kClass);
    map.Add(F::getDataSet, Unguarded<&Link::GetDataSet>);
}

} // namespace KW

#include "AddIn/Host/BaseForm.h"

#include "BTL/Assert.h"
#include "BTL/SimpleVector.h"
#include "Base/Forms/Base_DbDLG.h"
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

CDLG::CDLG(CAddIn* addIn, AW::AProxy* partner, EDB_Dialog dialog) : ABaseForm(addIn, partner) {
    CreatePartner(Fn::CDLG::kClass);
    if (dialog != 0)
        SetDialogNo(dialog);
}

TBase_DB* CDLG::DataModule() const {
    return fDataModule;
}

void CDLG::SetDialogNo(EDB_Dialog dialog) {
    TBase_DB* dataModule = GetDialogDB(dialog);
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

} // namespace KW

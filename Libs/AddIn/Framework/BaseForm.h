#pragma once

#include "AddIn/Framework/Proxy.h"
#include "AddIn/Interface/Functions/BaseForm.h"

namespace AW {

/// A window of the host.
class ABaseForm : public AProxy {
public:
    explicit ABaseForm(KW::ALink* link = nullptr) : AProxy(Fn::ABaseForm::kClass, link) {}

    bool Exists() const { return Call<Fn::ABaseForm::Exists>(); }
    quintptr GetWindowHandle() const { return Call<Fn::ABaseForm::GetWindowHandle>(); }
    TBase_Form* GetForm() const { return Call<Fn::ABaseForm::GetForm_>(); }
    QMenuBar* GetMainMenu() const { return Call<Fn::ABaseForm::GetMainMenu>(); }
    bool IsVisible() const { return Call<Fn::ABaseForm::IsVisible>(); }
    bool IsActive() const { return Call<Fn::ABaseForm::IsActive>(); }
    bool Close(bool confirm) const { return Call<Fn::ABaseForm::Close>(confirm); }
    QWidget* AddTabSheet(const QString& caption, int position = -1) const {
        return Call<Fn::ABaseForm::AddTabSheet>(caption, position);
    }
    bool DeleteTabSheet(QWidget* page) const { return Call<Fn::ABaseForm::DeleteTabSheet>(page); }
    bool SetTabSheetVisibility(QWidget* page, bool visible) const {
        return Call<Fn::ABaseForm::SetTabSheetVisibility>(page, visible);
    }

protected:
    using AProxy::AProxy;
};

/// The record dialog of one kind of record.
class CDLG : public ABaseForm {
public:
    explicit CDLG(KW::ALink* link = nullptr) : ABaseForm(Fn::CDLG::kClass, link) {}

    void SetDialogNo(KW::EDB_Dialog dialog) const { Call<Fn::CDLG::SetDialogNo>(dialog); }
    /// True when a record dialog of that kind is known, open or not.
    bool IsBound() const { return Call<Fn::CDLG::Exists>(); }
    /// True when the record may be changed.
    bool IsReadOnly() const { return Call<Fn::CDLG::IsReadOnly>(); }
    TDataSet* GetMasterDataSet() const { return Call<Fn::CDLG::getMasterDataSet>(); }
    int GetDataSetCount() const { return Call<Fn::CDLG::getDataSetCount>(); }
    TDataSet* GetDataSet(int index) const { return Call<Fn::CDLG::getDataSet>(index); }
};

} // namespace AW

#pragma once

#include "AddIn/Host/Link.h"
#include "AddIn/Interface/Functions/BaseForm.h"

#include <QPointer>

namespace KW {

/// One window of the host, which stays the host's.
class ABaseForm : public ALink {
public:
    ABaseForm(CAddIn* addIn, AW::AProxy* partner);

    static void RegisterExportFunktions(CFunctionExportMap& map);

    /// Null when the link wraps none, or the host has freed it.
    TBase_Form* Form() const;
    bool IsVisible() const;
    bool IsActive() const;
    bool Close(bool confirm);

protected:
    void SetForm(TBase_Form* form);

private:
    QPointer<TBase_Form> fForm;
};

/// The record dialog of one kind of record and its data module, found anew by each "SetDialogNo".
class CDLG : public ABaseForm {
public:
    CDLG(CAddIn* addIn, AW::AProxy* partner, EDB_Dialog dialog = EDB_Dialog(0));

    static void RegisterExportFunktions(CFunctionExportMap& map);

    void SetDialogNo(EDB_Dialog dialog);
    EDB_Dialog DialogNo() const { return fDialog; }
    TBase_DB* DataModule() const;
    bool IsReadOnly() const;
    TDataSet* GetMasterDataSet() const;
    /// The datasets that the data module owns, in the order it made them.
    QList<TDataSet*> DataSets() const;

private:
    EDB_Dialog fDialog = EDB_Dialog(0);
    QPointer<TBase_DB> fDataModule;
};

} // namespace KW

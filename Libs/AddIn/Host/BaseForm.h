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
    /// A link of a derived class, whose partner the add-in makes of that class.
    CDLG(CAddIn* addIn, AW::AProxy* partner, EDB_Dialog dialog, const CLinkClass& linkClass);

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

/// The record dialog of installation trees. Each question goes to the dialog's form with its answer preset, so that a
/// form that shows no tree, or no form at all, leaves the preset.
class CDLG_EI_Tree : public CDLG {
public:
    CDLG_EI_Tree(CAddIn* addIn, AW::AProxy* partner);

    static void RegisterExportFunktions(CFunctionExportMap& map);

    template <class Answer, class Arguments = std::nullptr_t>
    Answer Ask(int command, Answer preset, Arguments arguments = nullptr) const {
        Answer answer = preset;
        if (TBase_Form* form = Form())
            ExecCommand(*form, command, &answer, std::is_null_pointer_v<Arguments> ? nullptr : &arguments);
        return answer;
    }
    template <class Argument>
    void Order(int command, Argument argument) const {
        if (TBase_Form* form = Form())
            ExecCommand(*form, command, &argument, nullptr);
    }

private:
    static void ExecCommand(TBase_Form& form, int command, void* data, void* arguments);
};

/// The dialog of the database conflicts with the lists of its data module, both made when first asked for.
class CDLG_DbConflict : public ABaseForm {
public:
    CDLG_DbConflict(CAddIn* addIn, AW::AProxy* partner);

    static void RegisterExportFunktions(CFunctionExportMap& map);

    TDataSet* GetDataSet(int which) const;
};

} // namespace KW

#pragma once

#include "Base/Forms/Base_DLG.h"

class TBase_DB;
class TDataSet;
class TDataSource;
class TField;

namespace VX {
class ADB_Action;
}

/// The dialog of one record. Field controls that have no source get "FDataSource"; the label of a required field is
/// bold, and that of a free field ("Unbekannt 0") is the field's own where the installation has named it.
///
/// OK asks the close query, then has the running action post; when that fails, the dialog stays open with the input
/// and the focus goes to the field at fault.
class TBase_DbDLG : public TBase_DLG {
    Q_OBJECT
public:
    enum EMode { kDM_None = 0, kDM_Insert = 1, kDM_Dup = 2, kDM_Edit = 3 };

    TBase_DbDLG(QObject* owner, TBase_DB* dataModule, int formNo);

    TBase_DB* DataModule() const;
    TDataSet* getDataSet() const;
    EMode Mode() const;
    /// False while the record is only shown: for want of a right, or because it is locked or protected.
    bool getCanModify() const;

    /// Runs the dialog for an action, starting at this field; true when the record was stored.
    bool Execute(VX::ADB_Action& action, EMode mode, TField* field);

    TDataSource* FDataSource;

protected:
    virtual void DoSetReadOnly(bool readOnly);
    /// After OK and before the post; refuses by raising.
    virtual void DoBeforeCommit() {}
    /// When the dialog has closed, still inside the action's transaction.
    virtual void DoAfterInsertDLG(bool /*accepted*/) {}
    virtual void DoAfterDupDLG(bool /*accepted*/) {}
    virtual void DoAfterEditDLG(bool /*accepted*/) {}
    virtual void DoCloseDLG(bool /*accepted*/) {}
};

/// A record dialog whose content is the page control "FPageControl". The installation's custom columns get a page.
class TBase_DbDLG_PageControl : public TBase_DbDLG {
    Q_OBJECT
public:
    using TBase_DbDLG::TBase_DbDLG;

    QTabWidget* PageControl() const override;

protected:
    // The pages that many dialogs share.
    QWidget* AddMemoPage(const QString& field);
    /// The ten free fields.
    QWidget* AddExtrasPage();
    /// "fTS_DocLink": the record's document links, which are loaded and stored with it.
    QWidget* AddDocLinkPage(int docLinkClassNo);

    /// Before another page comes to the front.
    virtual void PageChanging(bool& /*allow*/) {}
    virtual void FPageControlChange() {}
};

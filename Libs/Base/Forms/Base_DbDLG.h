#pragma once

#include "Base/Forms/Base_DLG.h"
#include "Base/Forms/Base_DbForm.h"
#include "Base/Forms/Lookups.h"

class QFormLayout;
class TDL_DocLinkFrame;
class TDetailPanel;
class TBase_DB;
class TCTL_Query;
class TDataSet;
class TDataSource;
class TField;

namespace KW {
enum EDB_DLG_DataSet : int;
}
namespace VX {
class ADB_Action;

/// The dataset of the open record dialog with that `KW::EDB_Dialog` number, or for 0 of the innermost; else null.
TDataSet* GetDbDlgDataSet(KW::EDB_DLG_DataSet which);
} // namespace VX

/// The dialog of one record. Field controls that have no source get "FDataSource"; the label of a required field is
/// bold, and that of a free field ("Unbekannt 0") is the field's own where the installation has named it, with an
/// access key that nothing shown beside it has yet. A lookup combo that has neither a list nor a choose button is
/// bound by `VX::BindLookup`.
///
/// OK asks the close query, then has the running action post; when that fails, the dialog stays open with the input
/// and the focus goes to the field at fault.
class TBase_DbDLG : public TBase_DLG, public TBase_DbForm {
    Q_OBJECT
public:
    enum EMode { kDM_None = 0, kDM_Insert = 1, kDM_Dup = 2, kDM_Edit = 3 };

    TBase_DbDLG(QObject* owner, TBase_DB* dataModule, int formNo);

    TBase_DB* DataModule() const;
    TDataSet* getDataSet() const override;
    EMode Mode() const;
    /// Edit while it runs for an action.
    EOpenMode GetOpenMode() const override;
    /// False while the record is only shown: for want of a right, because it is locked or protected, or because
    /// `SetReadOnly` says so.
    bool getCanModify() const override;
    /// Holds for this run and the following ones; OK then stores nothing.
    void SetReadOnly(bool readOnly) override;
    /// Chooses in the table's list.
    bool ChooseRecord(DB::TID& id) override;
    /// Replaces the title that the dialog gives itself, for this run and the following ones; the empty text gives it
    /// back.
    void SetCaption(const QString& caption);

    /// Runs the dialog for an action, starting at this field; true when the record was stored.
    bool Execute(VX::ADB_Action& action, EMode mode, TField* field);
    /// Edits the current record of the data module once more, as a new action; true on OK.
    bool ExecuteEditRecord(TField* field = nullptr);

    /// Gives the focus to the control of a field, if there is one.
    void FocusField(const TField* field);

    /// Switched on while the dialog runs.
    TDataSource* FDataSource;

protected:
    /// `VX::BindLookup` for a field of the dialog's record.
    void BindLookup(TCTL_DBLookupCombo* combo, const VX::CLookupOptions& options = {});
    /// The control that suits a field of the record.
    QWidget* CreateControl(const QString& field);
    /// Adds that control with its label, which is the field's unless one is given.
    QWidget* AddFieldRow(QFormLayout* form, const QString& field, const QString& label = {});

    /// Where the user starts when no field is asked for; null for the first control that can be changed.
    virtual QWidget* StartControl() const { return nullptr; }
    virtual void DoSetReadOnly(bool readOnly);
    /// After OK and before the post; refuses by raising.
    virtual void DoBeforeCommit() {}
    // After the post or the user's cancelling, still inside the action's transaction.
    virtual void DoAfterInsertDLG(bool /*accepted*/) {}
    virtual void DoAfterDupDLG(bool /*accepted*/) {}
    virtual void DoAfterEditDLG(bool /*accepted*/) {}
    /// When the dialog has closed.
    virtual void DoCloseDLG(bool /*accepted*/) {}

private:
    friend class TBase_DbDLG_PageControl;

    /// Runs once, before the first record is shown.
    virtual void CompleteContent() {}
    void BindContent();
    void DressLabels();
    void FocusStart(const TField* field);
    void Closing(ECloseAction& action);
    bool MayCancel() const;
    /// Whether the user has entered anything into the record since the dialog showed it.
    bool IsChanged() const;
    void AfterDLG(bool accepted);
    void ShowReadOnly(bool readOnly);

    TBase_DB* fDataModule;
    VX::ADB_Action* fAction = nullptr;
    EMode fMode = kDM_None;
    bool fContentIsComplete = false;
    bool fReadOnly = false;
    /// See `SetCaption`; the own title is kept while it is replaced.
    QString fCaption;
    QString fOwnTitle;
    /// The page is being turned by the dialog, not by the user.
    bool fTurningPage = false;
    std::vector<TDL_DocLinkFrame*> fDocLinks;
    /// The dataset's count of inputs when the dialog showed the record.
    int fShownInputCount = 0;
};

/// A record dialog whose content is the page control "FPageControl". The installation's custom columns get a page.
class TBase_DbDLG_PageControl : public TBase_DbDLG {
    Q_OBJECT
public:
    using TBase_DbDLG::TBase_DbDLG;

    QTabWidget* PageControl() const override;

protected:
    // The pages that many dialogs share.
    QWidget* AddMemoPage(const QString& field, const QString& caption = "&Memo");
    /// The ten free fields, "Unbekannt 0" to "Unbekannt 9" until the installation names them.
    QWidget* AddExtrasPage();
    /// "fTS_DocLink": the record's document links, which are loaded and stored with it.
    QWidget* AddDocLinkPage(int docLinkClassNo);
    /// A page with a detail of the data module, named by its table.
    TDetailPanel* AddDetailPage(TCTL_Query* detail);
    /// A page with these fields, in two columns when they are many; `labels` may replace theirs.
    QWidget* AddFieldsPage(const QString& caption, const QStringList& fields, const QStringList& labels = {});
    /// A page that the control fills.
    QWidget* AddPage(const QString& caption, QWidget* control);

    /// Brings a page to the front as the dialog's own turn, which asks no `PageChanging`.
    void TurnToPage(int index);
    /// Before another page comes to the front.
    virtual void PageChanging(bool& /*allow*/) {}
    virtual void FPageControlChange() {}

private:
    void CompleteContent() override;
    void PageTurned();

    QPointer<QWidget> fPage;
};

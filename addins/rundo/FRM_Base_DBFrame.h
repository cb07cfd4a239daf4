#pragma once

#include "Data/DataSet.h"
#include "Data/DataSetUtilities.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QFrame;
class QPushButton;
class QTabWidget;
class TCTL_DBEdit;
class TDM_ATable;

/// The frame that shows one record of a data module beside a tree. While it lies in a window it hooks the module's
/// dataset: it raises its events when the record is edited, posted or cancelled, checks the record before a post and
/// makes a posted scratch row a record of its own. While the focus is inside, it holds the record's lock; a record
/// that another workstation holds is shown read-only. Taken out of its window, it asks about pending changes and gives
/// the module's scratch row back.
class TFRM_Base_DBFrame : public QWidget {
    Q_OBJECT
public:
    explicit TFRM_Base_DBFrame(TDM_ATable* dataModule);
    ~TFRM_Base_DBFrame() override;

    /// Puts the frame into a window, which activates it, or out of it (null), which deactivates it.
    void SetParent(QWidget* parent);

    /// Keeps the controls that no layout places at least 8 pixels inside their parents.
    virtual void ArrangeControls(QWidget* parent);
    /// Binds and hooks the dataset; a second call hooks nothing twice.
    virtual void Activate();
    /// Gives the dataset its own handlers back and the record's lock; with `endEdit`, asks about pending changes.
    virtual void Deactivate(bool endEdit);
    /// The control of the frame that has the focus, or null.
    virtual QWidget* FindFocusedControl() const;
    /// The caption under which the user is asked about the record.
    virtual QString GetCaption() const;
    /// Whether the control's label is bold (or, without a label, it is a bold check box).
    virtual bool IsRequiredControl(QWidget* control) const;
    /// The next input control, or the next page, from the last focused control; null when there is none.
    virtual QWidget* FindNextInput(bool forward, bool requiredOnly);
    virtual void GoPrevRequired();
    virtual void GoNextRequired();

    /// Ends a pending edit: asked (when "Confirmation" is on), Yes posts and No cancels; unasked it cancels. True when
    /// the changes were discarded.
    bool EndEdit(bool ask);
    /// Shows the record with the key.
    void ShowRecord(DB::TID id);
    /// Focuses a control that takes the focus, and starts the next search for an input from it.
    void FocusControl(QWidget* control);
    /// The module's check of a required edit; raises its refusal.
    virtual void CheckRequiredEdit(TCTL_DBEdit* edit);
    void LockCurrent();
    void UnlockCurrent();
    TDataSet* GetDataSet() const;
    TDM_ATable* DataModule() const { return fDataModule; }
    DB::TID LockedRecordID() const { return fLockedID; }
    bool IsActive() const { return fHooked; }

    /// Asked to focus a control; by default focuses it.
    std::function<void(QWidget*)> OnFocusControl;
    /// After the dataset posted.
    std::function<void()> OnRecordPosted;
    /// After the dataset cancelled, and at the end of `EndEdit`.
    std::function<void()> OnEditEnded;
    /// After the dataset entered the edit state.
    std::function<void()> OnEditStarted;
    /// Resets the four events to doing their defaults.
    void ResetEvents();

    /// The help topic of the frame's record; the editor takes it as its own while the frame shows.
    int HelpContext = 23002100;

    TDataSource* fDS_Main;
    QWidget* fPnl_Main;
    QFrame* fPnl_Assistent;
    QWidget* fPnl_Help;
    QPushButton* fBtn_Help;
    QWidget* fPnl_NavRequired;
    QPushButton* fBtn_PrevReq;
    QPushButton* fBtn_NextReq;

protected:
    /// Where derived frames put their content.
    QWidget* Content() const { return fContent; }
    /// Derived frames reset their view of a record shown anew.
    virtual void DoShowRecord() = 0;
    virtual void DoReadOnly() {}
    /// Checks the record before a post; refuses by raising.
    virtual void CheckRecord() = 0;
    virtual void DoFieldChanged() {}
    /// Only frames with pages have them.
    virtual void ShowPage(QWidget* /*page*/) {}
    virtual void DoPageShown(QWidget* /*page*/) {}

    /// Whether the control is one that the user types or chooses in.
    static bool IsInputControl(const QWidget* control);
    /// The first required control that takes the focus below the widget, level by level, lowest in tab order.
    QWidget* FirstRequiredBelow(QWidget* root, bool forward) const;
    /// The controls of the frame in the order that the focus travels.
    QList<QWidget*> TabChain() const;
    /// Where the next search for an input starts.
    QWidget* LastFocused() const { return fLastFocused; }

private:
    void FrameEnter();
    void FrameExit();
    void FocusChanged(QWidget* old, QWidget* now);
    void BeforePostStep(TDataSet* dataSet);
    void AfterPostStep(TDataSet* dataSet);
    void Hook();
    void Unhook();

    TDM_ATable* fDataModule;
    QWidget* fContent;
    TDataSetEvent fAfterEdit, fBeforePost, fAfterPost, fAfterCancel;
    bool fHooked = false;
    bool fFocusInside = false;
    QPointer<QWidget> fLastFocused;
    DB::TID fLockedID = 0;
    /// The module's scratch row that is being posted; it is a record once the post succeeded.
    DB::TID fPostingTmpID = -1;
};

/// A record frame whose content is a page control, "fPageControl" with the first page "fTS_Main". The search for the
/// next required input crosses the pages that take the focus.
class TFRM_Base_DBFramePC : public TFRM_Base_DBFrame {
    Q_OBJECT
public:
    explicit TFRM_Base_DBFramePC(TDM_ATable* dataModule);

    void Activate() override;
    QString GetCaption() const override;
    QWidget* FindNextInput(bool forward, bool requiredOnly) override;
    void GoPrevRequired() override;
    void GoNextRequired() override;
    /// Shows the first page when the module refuses the edit.
    void CheckRequiredEdit(TCTL_DBEdit* edit) override;
    /// Turns to the next page that takes the focus; false when the start page came round again.
    bool SelectNextTabPage(bool forward);

    QTabWidget* fPageControl;
    QWidget* fTS_Main;

protected:
    void ShowPage(QWidget* page) override;
    /// A page that the required-field search crosses.
    static void SetTabStop(QWidget* page, bool tabStop);
    static bool TabStop(const QWidget* page);

private:
    void fPageControlChange();
    void GoRequired(bool forward);

    QWidget* fCurrentPage = nullptr;
    QWidget* fPreviousPage = nullptr;
};

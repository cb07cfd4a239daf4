#pragma once

#include "Data/DataSetUtilities.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QPushButton;
class TCTL_DBGrid;
class TCTL_DBNavigator;
class TDataSource;

/// The page of the device dialog that lists the device's analyses: a new one for the device, an existing one assigned
/// to it, one opened, and one made current, which gives the device its hazard class. After each change that may move
/// the class the device's test dates are recalculated. What the page changes belongs to the device dialog's work, which
/// its OK stores and its cancel undoes.
class TFRM_ReportList : public QWidget {
    Q_OBJECT
public:
    explicit TFRM_ReportList(QWidget* parent = nullptr);
    ~TFRM_ReportList() override;

    /// Data and actions on or off; the rows are read again.
    void EnableData(bool enabled);
    /// Sets the page up for the device that the device module names; the list module shows its rows by then.
    void InitPage();
    /// The device dialog ends: its own transaction, if the list module has one, is committed or rolled back.
    void ClosePage(bool commit);
    /// Entering the page: a blocked page sends the dialog back to its first page.
    void FrameEnter();
    void UpdateButtons();

    bool IsActive() const { return fActive; }
    void SetActive(bool active) { fActive = active; }
    bool IsBlocked() const { return fBlocked; }
    void SetBlocked(bool blocked) { fBlocked = blocked; }
    bool IsInAction() const { return fInAction; }
    /// After each action.
    std::function<void()> OnChange;

    QPushButton* FBtn_NewAnalysis;
    QPushButton* FBtn_SelectAnalysis;
    QPushButton* FBtn_CurrAnalysis;
    TCTL_DBNavigator* FDBN_Analysis;
    QComboBox* FCB_Analysis;
    QPushButton* FBtn_Preview;
    QPushButton* FBtn_Print;
    QPushButton* FBtn_Designer;
    TCTL_DBGrid* FDBGrid_Analysis;

private:
    /// The device's dates follow its current analysis.
    void RefreshDeviceDates(DB::TID analysis);
    /// Runs a page action with the flag set, then tells the owner.
    void RunAction(const std::function<void()>& action, bool setUpAgain);
    void NewAnalysis();
    void SelectAnalysis();
    void EditAnalysis();
    void ToggleCurrent();
    /// The report templates of the analyses, with the job of each.
    void FillReports();
    void Print(bool preview);

    TDataSource* fDS_Analysis;
    bool fActive = false;
    bool fBlocked = false;
    bool fInAction = false;
};

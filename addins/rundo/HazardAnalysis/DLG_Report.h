#pragma once

#include "addins/rundo/DLG_Base_DBFormPC.h"

#include <memory>

class TDM_ATable;

class QBoxLayout;
class QPushButton;
class QTabWidget;
class TDL_DocLinkFrame;
class TCTL_DBGrid;
class TDLG_HazardAnalysis;
class TCTL_DBNavigator;
class TDataSource;

/// The dialog of one analysis: its number, date, class, tester and scope of testing on the first page, its chosen
/// answers and their protective measures on the second, and its notes. A deleted answer leaves the analysis with the
/// class of the others at once; the caption always shows the class. Answers and measures are chosen in the analysis
/// editor, which the dialog opens in its place. OK stores all of it, cancel none.
class TDLG_Report : public TBase_DBFormPC {
    Q_OBJECT
public:
    explicit TDLG_Report(QObject* owner = nullptr);
    ~TDLG_Report() override;

    /// Stores what the dialog holds and opens the analysis editor in its place; the dialog comes back on its hazards.
    void OpenEditor();
    /// The editor, once it has been opened.
    TDLG_HazardAnalysis* Editor() const { return fEditor.get(); }
    /// The answer and the measure whose locks the dialog holds while the user edits them; 0 for none.
    DB::TID LockedItem() const { return fLockedItem; }
    DB::TID LockedMeasure() const { return fLockedMeasure; }

    QPushButton* FBtn_TesterName;
    QPushButton* FBtn_Responsible = nullptr;
    TCTL_DBNavigator* fN_HazardAnalysisItem;
    TCTL_DBGrid* fG_HazardAnalysisItem;
    TCTL_DBGrid* fG_SafetyGuidelineItem;
    TCTL_DBNavigator* fN_SafetyGuidelineItem;
    /// The answers: their overview and the current one's detail.
    QTabWidget* fPC_HazardAnalysisItem;
    /// The current answer's rating, its measures and its documents.
    QTabWidget* fPC_HazardAnalysisItem2;
    /// The current answer's measures: their overview and the current one's detail.
    QTabWidget* fPC_SafetyGuidelineItem;
    TDL_DocLinkFrame* fDocLinkFrame2;

protected:
    void FormShow() override;
    void FormHide() override;
    void SaveRecord() override;
    /// Leaving the first page stores the analysis, and only with a tester named.
    void PageChanging(bool& allow) override;
    void FPageControlChange() override;
    void CancelRecord() override;

private:
    /// The analysis's class in the caption; the answer and measure that the user stood on are current again.
    void ShowClass();
    /// The current answer and measure, to come back to after the data has been read again.
    void RememberKeys();
    /// A detail page shows only while there is a row to show in it.
    void ShowDetailPages();
    /// Brings the page to the front without taking it for the user's choice.
    void TurnTo(QTabWidget* pages, int index);
    void DeleteItem();
    void ChooseTester();
    /// The items and measures of the analysis that the dialog shows.
    void ShowItems();
    /// The rating of the current answer.
    QWidget* ItemDetail();
    /// While the user edits an answer or a measure, the dialog holds its lock, and only that one.
    void FollowLock(TDM_ATable& module, TDataSource* source, DB::TID& locked);
    void ReleaseLock(TDM_ATable& module, DB::TID& locked);
    /// The documents of the current answer, when their page shows.
    void ShowItemDocuments();
    /// The fields of the current measure that the user keeps up to date: whether it is implemented, by when, by whom.
    QWidget* MeasureDetail();

    TDataSource* fDS_HazardAnalysisItem;
    TDataSource* fDS_SafetyGuidelineItem;
    DB::TID fAnalysis = 0;
    /// Another tester, once stored, is the one that the program's options offer next.
    QString fTesterAtShow;
    DB::TID fLockedItem = 0;
    DB::TID fLockedMeasure = 0;
    DB::TID fItemKey = 0;
    DB::TID fMeasureKey = 0;
    int fItemPage = 0;
    int fItemPage2 = 0;
    int fMeasurePage = 0;
    bool fTurning = false;
    std::unique_ptr<TDLG_HazardAnalysis> fEditor;
};

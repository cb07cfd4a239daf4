#pragma once

#include "addins/rundo/DM_ATable.h"
#include "addins/rundo/Module.h"

#include <functional>

// The hazard analyses: an analysis holds the answers chosen for one object class of the catalogue (its items), each
// with the protective measures that belong to it; its hazard class follows from them and is the class of every device
// whose current analysis it is. A device may have had several analyses (its assignments); one of them is current.

/// The analyses.
class TDM_HazardAnalysis : public TDM_ATable {
    Q_OBJECT
public:
    explicit TDM_HazardAnalysis(QObject* owner);
    void AfterConstruction() override;

    /// The class of the analysis on which the dataset stands (the view's current one for null), from its items; it is
    /// stored in the analysis and in the devices whose current analysis it is, and answered.
    int CalcHazardClass(TDataSet* dataSet = nullptr);
    /// The same for one analysis. A dataset that edits it takes the class as well, so that its post keeps it.
    int CalcHazardClassOf(DB::TID analysis, TDataSet* editing = nullptr);
    /// Every device whose current analysis it is takes the class.
    static void UpdateDeviceHazardClass(int hazardClass, DB::TID analysis);

    /// Called after every computation; a window that shows the class hooks itself while it is open, and null lets go.
    void SetOnHazardClassChanged(std::function<void()> handler) { fOnHazardClassChanged = std::move(handler); }
    const std::function<void()>& OnHazardClassChanged() const { return fOnHazardClassChanged; }

    /// The next number of an analysis.
    QString NextNumber() const;
    /// The object class of the catalogue that the analysis was made for, stored at once; -1 for none.
    void StoreObjectClass(DB::TID analysis, DB::TID objectClass);

    /// The list of analyses, whose reports print analyses with their devices, hazards and measures.
    TBase_DbLST* GetLSTForm() override;

    /// A copy of an analysis takes copies of its chosen answers along, each with its measures and documents.
    void CopyDetails(TDataSet* dataSet, DB::TID sourceID) override;
    void CopyAnalysis(DB::TID sourceID, DB::TID newID);

    /// A stored analysis gives its devices its class, and their dates follow, within the same work.
    std::unique_ptr<VX::ADB_Action> GetNewInsertAction() override;
    /// An analysis that devices use is changed only after a warning, and its devices follow.
    std::unique_ptr<VX::ADB_Action> GetNewEditAction(TField* field) override;

private:
    std::function<void()> fOnHazardClassChanged;
    bool fListReports = false;
};

/// The chosen answers of the analyses. An answer that the user merely looks at in the editor lies on the scratch row,
/// which counts for no class until it is posted.
class TDM_HazardAnalysisItem : public TDM_ATable {
    Q_OBJECT
public:
    explicit TDM_HazardAnalysisItem(QObject* owner);
    void AfterConstruction() override;

    bool DoBeforePost(TDataSet* dataSet) override;

    /// The items of one analysis are what the view shows.
    void ShowItemsOf(DB::TID analysis);
    /// The analysis whose items are chosen now; -1 when none is.
    DB::TID Analysis() const { return fAnalysis; }
    void SetAnalysis(DB::TID analysis) { fAnalysis = analysis; }

protected:
    /// Key 1 is the question, key 2 the answer whose designation, rating and memo the item copies.
    void FillTmpRecord(DB::TID question, DB::TID answer) override;
    void RepairTmpRecord(DB::TID key1, DB::TID key2) override;
    void ResetTmpRecord(DB::TID id) override;
    std::unique_ptr<TFRM_Base_DBFrame> NewFrame() override;

private:
    DB::TID fAnalysis = -1;
};

/// The protective measures of the chosen answers.
class TDM_SafetyGuidelineItem : public TDM_ATable {
    Q_OBJECT
public:
    explicit TDM_SafetyGuidelineItem(QObject* owner);

    bool DoBeforePost(TDataSet* dataSet) override;

    /// The measures of one analysis are what the view shows.
    void ShowMeasuresOf(DB::TID analysis);

protected:
    /// Key 1 is the answer, key 2 the catalogue's measure.
    void FillTmpRecord(DB::TID answer, DB::TID measure) override;
    void RepairTmpRecord(DB::TID key1, DB::TID key2) override;
    void ResetTmpRecord(DB::TID id) override;
    std::unique_ptr<TFRM_Base_DBFrame> NewFrame() override;
};

/// The assignments of analyses to devices, at most one of them current per device: that one gives the device its
/// analysis key and hazard class.
class TDM_HazardAnalysisList : public TDM_ATable {
    Q_OBJECT
public:
    explicit TDM_HazardAnalysisList(QObject* owner);

    /// Makes the analysis the device's current one, assigning it when it is not yet; nothing for invalid keys.
    void Assign(DB::TID device, DB::TID analysis);
    /// An analysis that the user chooses in the list of analyses; its key, or -1.
    DB::TID ChooseAndAssign(DB::TID device);
    /// A new analysis, entered in its dialog and assigned to the device `key2` as its current one; its key.
    DB::TID InsertRecord(DB::TID ownerID, DB::TID key2) override;

    /// Marks the row current (1) or not (0); the device follows.
    void SetCurrent(int flag, DB::TID row, DB::TID device);
    // The same for the first and the last analysis of a device, on the view's current row; the current one is not
    // either, so it gives the device up.
    void SetLast(int flag);
    void SetFirst(int flag);

    /// Narrows the view, such as to the rows of one device; an empty text leaves it as it is.
    void SetPrimaryFilter(const QString& condition);
    QString GetPrimaryFilter() const;

private:
    void SetEdgeFlag(const char* column, int flag, DB::TID device);
};

extern P_RU::GPackageCreator<TDM_HazardAnalysis> gDM_HazardAnalysis;
extern P_RU::GPackageCreator<TDM_HazardAnalysisItem> gDM_HazardAnalysisItem;
extern P_RU::GPackageCreator<TDM_SafetyGuidelineItem> gDM_SafetyGuidelineItem;
extern P_RU::GPackageCreator<TDM_HazardAnalysisList> gDM_HazardAnalysisList;

#pragma once

#include "AddIn/Interface/Module.h"
#include "BTL/FormCreator.h"

#include <QPointer>

class TFRM_ReportList;
namespace DB {
class CFilterManager;
}

namespace P_RU {

/// Writes a line to the module's log, "AddIn_Rundo_Log.txt" in the log folder.
void Log(const QString& text);

/// The package's creators of data modules and windows. The module frees what they hold before it lets go of the
/// host, because each of them may call the host as it goes.
class CPackageForms {
public:
    static void Add(BTL::AAuto_FormCreator* creator);
    /// The youngest first.
    static void FreeAll();
};

/// The creator of a data module or window of the package; freed by `CPackageForms::FreeAll`.
template <class T>
class GPackageCreator : public BTL::GAuto_FormCreator<T> {
public:
    GPackageCreator() : BTL::GAuto_FormCreator<T>(true) { CPackageForms::Add(this); }
};

/// The hazard assessment as its host sees it: the module object, the one of its kind, which runs the commands of its
/// menu items and holds what lives as long as the module.
class CModule final : public IModule {
public:
    CModule();
    ~CModule() override;

    void AfterLoad() override;
    void BeforeUnload() override;
    void ExecuteOptionsDialog() override;
    void ExecCommand(int command, void* data) override;
    void DlgListLoop(int& number, TBase_Form* current) override;
    void FlyingMenuClose() override;
    TBase_Form* GetDialog(int number) override;
    bool DeviceDLG_Open() override { return fDeviceDialogEditing; }
    void OnOpenDialog(KW::EDialog dialog) override;
    void OnCloseDialog(KW::EDialog dialog) override;
    void OnDialogEvent(KW::EDialog dialog, KW::ERecordDialogEvent event, std::int64_t id) override;
    void DeviceRUNDOList_Activate() override;
    void DeviceRUNDOList_Deactivate() override;
    void ChangeCancelled() override;
    bool getFrameHAListIsVisible() override;

    // The list of analyses, for other add-ins.
    TBase_Form* GetReportListDialog() override;
    TCTL_DBGrid* GetReportListGrid() override;
    DB::ASQLSelectBuilder* GetReportListSQLBuilder() override;
    int GetOpenMode() override;
    bool GetReportListSQLIsSorted() override;
    void SetReportListSQLSorting(const QString& sorting) override;
    QString GetReportListSQLSorting() override;
    void TableHARefresh() override;
    bool FilterIsEmpty() override;
    QString FilterCurrName() override;
    void FilterRefresh() override;
    void FilterClear() override;
    void FilterApply() override;
    int FilterExpressionCount() override;
    QString FilterStateGetFieldNameAt(int index) override;
    QString FilterStateGetValueAt(int index) override;
    QString FilterStateGetExpCompareAt(int index) override;
    int FilterStateGetExpTypeAt(int index) override;
    QString FilterStateGetExpJoinAt(int index) override;
    int FilterStateGetGroupIdAt(int index) override;
    void FilterStateSetTagAt(std::vector<int>* indexAndTag) override;
    bool FilterAddExpression(std::vector<QString>* expression) override;
    void FilterClearExpressions() override;
    void FilterSetPrimaryFilter(const QString& condition) override;
    QString FilterGetPrimaryFilter() override;
    void FilterClearPrimaryFilter() override;

    // The device dialog's page of analyses: shown, which sets it up for the device, and left.
    void DevicePageShown();
    void DevicePageLeft();

    IAddIn* getAddIn() override { return fAddIn; }
    void setAddIn(IAddIn* addIn) override { fAddIn = addIn; }
    BTL::AIni* getIni() override { return fIni; }
    void setIni(BTL::AIni* ini) override { fIni = ini; }

    /// Whether the module reacts to the host's events.
    bool IsActive() const { return fActive; }
    bool IsBusy() const { return fBusy; }

    /// The list number of the module's list of hazard analyses.
    static constexpr int kHazardAnalysisList = 10000;

private:
    /// Runs the commands that need neither the device list's state nor a window of the module.
    void RunCommand(int command);
    /// Shows only the devices with, or without, an analysis; the same again shows all.
    void ToggleDeviceFilter(bool withAnalysis);
    /// Shows the list of analyses in place of the host's list whose command this is (6-24).
    void OpenAnalysesFrom(int command);
    /// The module's menu items for the device list, and the page of analyses in the device dialog.
    void SetUpDevicePage();
    ::TFRM_ReportList* Frame() const;
    /// The filter of the list of analyses, looked up once the list exists; null before.
    DB::CFilterManager* ListFilter();
    void SwitchOn();
    void SwitchOff();
    void OpenCatalogue();

    bool fBusy = false;
    int fDeviceListOpenCount = 0;
    bool fDeviceDialogEditing = false;
    std::int64_t fShownDeviceID = -1;
    /// The device dialog's device could not be stored for the page of analyses, and the user has been told why.
    bool fDevicePageRefused = false;
    bool fFlyingMenuWasVisible = false;
    bool fActive = true;
    BTL::AIni* fIni = nullptr;
    IAddIn* fAddIn = nullptr;
    /// The catalogue editor, made on first use.
    Platform::GOwned<TForm> fCatalogue;
    /// The page of the device dialog that shows a device's analyses, and its frame; null until it is added.
    QPointer<QWidget> fFrameHAList;
    QPointer<QWidget> fTabSheet;
    bool fListLoopRunning = false;
    DB::CFilterManager* fFilterManager = nullptr;
};

/// What `CreateModule` answers: a new module, or null.
IModule* NewModule();

/// The module, which must exist.
CModule& Module();
/// The host's side, which must exist.
IAddIn& Host();
/// The module's settings, section "Options".
BTL::AIni& Settings();

} // namespace P_RU

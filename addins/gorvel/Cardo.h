#pragma once

#include "AddIn/Interface/Numbers.h"
#include "BTL/CardoW.h"
#include "BTL/Translation.h"

class QWidget;

namespace Gorvel {

/// The numbers of the add-in's texts in its translation file.
enum EIDS : int {
    kIDS_FindMenu = 100000003,
    kIDS_FilterMenu = 100000004,
    kIDS_SortMenu = 100000007,
    kIDS_SaveSortingMenu = 100000008,
    kIDS_TaskMenu = 100000101,
    kIDS_RemoveTasksMenu = 100000102,
    kIDS_RemoveAllTasksMenu = 100000103,
    kIDS_RemoveTasksOfKindMenu = 100000104,
    kIDS_AddTaskToAllTypesMenu = 100000105,
    kIDS_TagNoMenu = 100000201,
    kIDS_TagNoDelMenu = 100000202,
    kIDS_TagNoCaption = 100000203,
    kIDS_OldHost1 = 200000000,
    kIDS_OldHost2 = 200000001,
    kIDS_NoSearchText = 200000002,
    kIDS_DeviceNotInList = 200000003,
    kIDS_SeveralDevices = 200000004,
    kIDS_NotLocated = 200000005,
    kIDS_No0100Report = 200000008,
    kIDS_Several0100Reports = 200000009,
    kIDS_NoSerialNo = 200000010,
    kIDS_TagNoNotInList = 200000011,
    kIDS_SeveralSerialNos = 200000012,
    kIDS_SeveralTagNos = 200000013,
    kIDS_NewDevice = 200000014,
    kIDS_TagNoTaken = 200000022,
    kIDS_TagNoNotLocated = 200000023,
    kIDS_TagNoReplace = 200000024,
    kIDS_NewDeviceByTagNo = 200000025,
    kIDS_SeveralDueDates1 = 200000026,
    kIDS_SeveralDueDates2 = 200000027,
    kIDS_NoDueDate2 = 200000028,
    kIDS_NoDueDate = 200000029,
    kIDS_NoTestReport2 = 200000030,
    kIDS_NoTestReport = 200000031,
    kIDS_SeveralTestReports = 200000032,
    kIDS_FacilityNotInList = 200010030,
    kIDS_FacilityNotInList2 = 200010031,
    kIDS_SeveralFacilities = 200010032,
    kIDS_SeveralFacilities2 = 200010033,
    kIDS_NoFacility = 200010034,
    kIDS_NoFacility2 = 200010035,
    kIDS_SearchWholeTable = 200020050,
    kIDS_RemoveAllTasks = 200030100,
    kIDS_AddTaskToAllTypes = 200030101,
    kIDS_UnknownCustomer = 200040210,
};

/// The add-in's translation file: "Data/IDS/AddIn_Gorvel_German.ids" in its folder, else the program's.
class Ci18n : public BTL::Gi18nCardo<EIDS> {
public:
    Ci18n();
};

/// A text that the user sees; "Missing String" where the file lacks it.
QString Text(EIDS id);

/// "AddIn_Gorvel.ini" in the user's ini folder. Every read goes to the file, and every write reaches it at once; a
/// missing key, and a flag that is neither "true" nor "false", reads as its default.
class CCardo : public WIN::CCardoW {
public:
    CCardo();

    bool GetShowFirstUseHint() const { return Flag("ShowFirstUseHint", false); }
    void SetShowFirstUseHint(bool show) { SetFlag("ShowFirstUseHint", show); }
    bool GetFilterActive() const { return Flag("FilterActive", true); }
    void SetFilterActive(bool active) { SetFlag("FilterActive", active); }
    bool GetFindActive() const { return Flag("FindActive", true); }
    void SetFindActive(bool active) { SetFlag("FindActive", active); }
    bool GetSortActive() const { return Flag("SortActive", true); }
    void SetSortActive(bool active) { SetFlag("SortActive", active); }
    QString GetSearch_ShortCut() const { return ReadText("Search_ShortCut", "F12"); }
    QString GetTagNo_ShortCut_Ins() const { return ReadText("TagNo_ShortCut_Ins", "Strg+F10"); }
    QString GetTagNo_ShortCut_Del() const { return ReadText("TagNo_ShortCut_Del", "Alt+F10"); }
    bool GetSearch_OpenDevice() const { return Flag("Search_OpenDevice", true); }
    void SetSearch_OpenDevice(bool open) { SetFlag("Search_OpenDevice", open); }
    int GetSearch_NumberDevice() const { return GetInt("Search_NumberDevice", 0); }
    void SetSearch_NumberDevice(int index) { WriteInt("Search_NumberDevice", index); }
    int GetSearch_NumberEI_Facility() const { return GetInt("Search_NumberEI_Facility", 0); }
    void SetSearch_NumberEI_Facility(int index) { WriteInt("Search_NumberEI_Facility", index); }
    QString GetSearchText(const QString& key) const { return ReadText(key, {}); }
    void SetSearchText(const QString& key, const QString& text) { WriteString(key, text); }
    bool GetShowFilterAssi_AtStart() const { return Flag("ShowFilterAssi_AtStart", true); }
    void SetShowFilterAssi_AtStart(bool show) { SetFlag("ShowFilterAssi_AtStart", show); }
    bool GetShowTRFilterAssi_AtStart() const { return Flag("ShowTRFilterAssi_AtStart", false); }
    void SetShowTRFilterAssi_AtStart(bool show) { SetFlag("ShowTRFilterAssi_AtStart", show); }
    bool GetShowFilterAssi_FieldInvNo() const { return Flag("ShowFilterAssi_FieldInvNo", false); }
    void SetShowFilterAssi_FieldInvNo(bool show) { SetFlag("ShowFilterAssi_FieldInvNo", show); }
    bool GetClearFilterExps_OnOpenFilterDLG() const { return Flag("ClearFilterExps_OnOpenFilterDLG", false); }
    void SetClearFilterExps_OnOpenFilterDLG(bool clear) { SetFlag("ClearFilterExps_OnOpenFilterDLG", clear); }
    bool GetFilterExps_Use_JokerKey() const { return Flag("FilterExps_Use_JokerKey", true); }
    void SetFilterExps_Use_JokerKey(bool use) { SetFlag("FilterExps_Use_JokerKey", use); }
    bool GetSaveSorting() const { return Flag("SaveSorting", true); }
    void SetSaveSorting(bool save) { SetFlag("SaveSorting", save); }

    /// A form keeps its place, and its size when the user may change that, in a section of its component name.
    /// `placed` is false for a form that always opens in the centre of the screen.
    void LoadFormPlacement(QWidget& form, bool placed = true);
    void SaveFormPlacement(const QWidget& form, bool placed = true);

private:
    bool Flag(const QString& key, bool defaultValue) const;
    void SetFlag(const QString& key, bool value);
    QString ReadText(const QString& key, const QString& defaultValue) const;
};

/// The sortings of the lists in "AddIn_Gorvel.ini", section [Sorting], one key per table number.
class CSortCardo : public WIN::CCardoW {
public:
    CSortCardo();

    QString ReadSorting(KW::ETableDialog table) const;
    void WriteSorting(KW::ETableDialog table, const QString& sorting);
};

/// The two settings objects, each made at its first use.
CCardo& Options();
CSortCardo& Sortings();
/// Frees both; the next use makes them again.
void ReleaseSettings();

/// Set by other add-ins: a filter assistant that opens reads the list's filter even where it would clear it.
bool& HoldFilter();

} // namespace Gorvel

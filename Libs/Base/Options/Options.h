#pragma once

#include "BTL/Ini.h"
#include "Model/NumberFormats.h"

#include <QColor>
#include <QDate>
#include <array>
#include <optional>

struct CCellStyle;

namespace VX {

/// The full path of the program's ini file, VX.ini.
QString GetCardo();

/// The kinds of parts of an installation, each of which has its own numbers.
inline constexpr int kEINumberKindCount = 16;
/// What stands for a kind in the names of columns, keys and controls, such as "DISTRIBUTOR".
QString GetEINumberKindName(int kind);

/// The colours in which a list marks a cell or a row.
struct CMarkColors {
    QColor Font;
    QColor Brush;
};

/// The program's options, in the section [OPTIONS] of VX.ini. A new object holds the defaults.
class COptions : public CNoGeneratorFormats {
public:
    COptions();

    static COptions Values;

    void Load();
    /// Does nothing before `Load`, when it would only replace the user's values with the defaults.
    void Save();
    /// Lets the options that concern all windows take effect.
    void ApplyOptions() const;

    /// The name that a new report gets: that of the login where the options say so, else `TesterName`.
    QString getTesterName() const;
    /// For a date that is overdue or soon due, as far as those marks are on.
    std::optional<CMarkColors> GetDueDateColors(QDate dueDate, QDate today = QDate::currentDate()) const;
    /// Gives a grid's cell those colours.
    void SetDueDateColorIn(CCellStyle& style, QDate dueDate) const;

    // Preferences
    bool ShowHints = true;
    bool SaveGrids = true;
    bool ShowWarningAfterCancel = false;
    /// Of tables, in points.
    int FontSize = 9;

    // Testing
    QString TestSession;
    bool AutoDetection = false;
    bool RememberLastTestEquipments = true;
    bool AutoFilterOfTestEquipment = false;
    bool GetTestKindFormTestSpec = true;
    bool CopyTaskMemo = false;
    bool PE = true;
    bool ShowOnlyEvaluatedCriterion = false;
    bool StopAfterNegativeEval = false;
    bool MeasureStopAfterNegativeEval = false;
    bool CalcTestDatesAfterTestInTr = false;
    bool ForceCalcNextTestDateInDev = false;
    bool MeasureSequenceEnabled = false;
    bool RapidMeasurement = false;
    bool DevTreeTest = false;
    bool DefaultReportProtection = false;
    bool SaveSnapshotDefault = true;
    /// In kilobytes.
    int SnapshotBlobMemLimit = 100;
    QString TesterName;
    bool LoginNameAsTesterName = false;
    bool AutoSetTesterName = true;
    /// The test socket's mains voltage after a test: -1 unchanged, 0 off, 1 on.
    int CompletePowerMode = -1;

    // Database
    bool RecordLocking = true;
    bool CustomerLocations = false;
    bool CustomerCostCentres = false;
    bool CustomerDepartments = false;
    bool FilterKeepCursor = true;
    bool SortingKeepCursor = true;
    bool GlobalCaseSensitiveSearch = false;
    bool DefaultEntriesForUnknownDataCanBeChanged = false;
    bool SchemaCache = false;
    /// 0 is no limit.
    int RowCountLimit = 0;

    // Addresses
    QString Licensee_Name, Licensee_Street, Licensee_ZipCode, Licensee_City;
    QString ServiceProvider_Name, ServiceProvider_Street, ServiceProvider_ZipCode, ServiceProvider_City;
    QString ServiceProvider_No;
    bool ServiceProvider_Active = false;

    // Numbers; their formats are those of the base.
    bool UseCustNoFormats = true;
    bool UseTestReportGenerator = true;
    std::array<int, kEINumberKindCount> EIGeneratorStart{};
    std::array<QString, kEINumberKindCount> EIGeneratorFormat;

    // Marks
    bool DueDate_Active = true;
    QColor DueDate_FontColor{0x9c, 0x1c, 0x1c}, DueDate_BrushColor{0xfd, 0xdc, 0xdc};
    bool BeforeDueDate_Active = true;
    int BeforeDueDate_Days = 30;
    QColor BeforeDueDate_FontColor{0x6b, 0x4e, 0x00}, BeforeDueDate_BrushColor{0xff, 0xf1, 0xc2};
    bool Rejected_Active = true;
    QColor Rejected_FontColor{0x6e, 0x6e, 0x6e}, Rejected_BrushColor{0xec, 0xec, 0xec};
    bool DbConflict_Active = false;
    QColor DbConflict_FontColor{0x5b, 0x21, 0x86}, DbConflict_BrushColor{0xee, 0xdf, 0xfa};

    // After the start
    bool LoadAddInsAtStart = true;
    /// Whether the main window loads the add-ins when it is made.
    bool LoadsAddInsAtStart() const { return AutoDetection || LoadAddInsAtStart; }
    bool AutoUpdateAddInFunctions = false;
    bool AutoLoadTestSpecs = false;
    bool AutoLoadDeviceTypes = false;

    // What a new device type starts with. The arrays are by hazard class; a unit is a `BCL::EIntervalUnit`.
    std::array<int, 8> Interval{};
    std::array<int, 8> IntervalUnit{};
    /// In months.
    int DevTypeInterval = 12;

    // What single windows remember.
    QString LastEmpFormReport;
    QString DictionaryFileName;
    /// The languages of the dictionary's second and third column, counted from 0; -1 is none.
    int DictionaryLanguage2 = -1, DictionaryLanguage3 = -1;

private:
    /// Calls `visit(key, member)` for every option.
    template <class Visit>
    void ForEach(Visit visit);

    bool fLoaded = false;
};

} // namespace VX

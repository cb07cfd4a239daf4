#include "Base/Options/Options.h"

#include "BTL/Convert.h"
#include "BTL/Folders.h"
#include "Data/Controls/DropDownModel.h"
#include "Data/Controls/GridColumn.h"
#include "Model/DateRules.h"
#include "Rights/Privileges.h"

#include <QApplication>
#include <QFont>

namespace VX {
namespace {

/// The section [OPTIONS], with one way to read and one to write each type of option.
class COptionsSection : public BTL::AIni {
public:
    COptionsSection() : AIni(GetCardo(), "OPTIONS") {}

    // Add-ins read some of the flags themselves, and expect these two words.
    void Read(const QString& key, bool& value) const { value = ReadBool(key, "TRUE", "FALSE", value); }
    void Write(const QString& key, bool value) { WriteBool(key, value, "TRUE", "FALSE"); }
    void Read(const QString& key, int& value) const { value = BTL::StrToIntDef(ReadString(key), value); }
    void Write(const QString& key, int value) { WriteInt(key, value); }
    void Read(const QString& key, QString& value) const { value = ReadString(key, value); }
    void Write(const QString& key, const QString& value) { WriteString(key, value); }
    void Read(const QString& key, QColor& value) const {
        if (const auto color = QColor::fromString(ReadString(key)); color.isValid())
            value = color;
    }
    void Write(const QString& key, const QColor& value) { WriteString(key, value.name()); }

    std::function<void()> OnSave;

private:
    void DoSave() override { OnSave(); }
};

/// Swallows the tool tips of all windows while hints are off.
class CHintFilter : public QObject {
public:
    static constexpr char kName[] = "HintFilter";

    CHintFilter() : QObject(qApp) {
        setObjectName(kName);
        qApp->installEventFilter(this);
    }

private:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

} // namespace

QString GetCardo() {
    return BTL::GetUserIniPath() + "VX.ini";
}

QString GetEINumberKindName(int kind) {
    static constexpr std::array<const char*, kEINumberKindCount> kNames = {
        "FACILITY_TREE", "EVENT",         "REPORT",     "INST_REPORT",   "LOCATION",     "POWER_UNIT",
        "DISTRIBUTOR",   "RCD",           "CIRCUIT",    "EMERG_CIRCUIT", "SUPPLY_METER", "EQUIPMENT",
        "EPB_BAR",       "EPB_CONDUCTOR", "TEST_POINT", "LPS_OBJECT"};
    return kNames.at(kind);
}

COptions COptions::Values;

COptions::COptions() {
    EIGeneratorFormat.fill("000");
}

template <class Visit>
void COptions::ForEach(Visit visit) {
    visit("CustNoFormat", CustNoFormat);
    visit("DevNoFormat", DevNoFormat);
    visit("MachineNoFormat", MachineNoFormat);
    visit("TestOrderNoFormat", TestOrderNoFormat);
    visit("TestReportNoFormat", TestReportNoFormat);
    visit("RepairNoFormat", RepairNoFormat);
    visit("EmployeeNoFormat", EmployeeNoFormat);
    visit("EventNoFormat", EventNoFormat);
    visit("ArticleTypeNoFormat", ArticleTypeNoFormat);
    visit("CustFormNoFormat", CustFormNoFormat);
    visit("EmpFormNoFormat", EmpFormNoFormat);
    visit("FacilityNoFormat", FacilityNoFormat);
    visit("VDE0100NoFormat", VDE0100NoFormat);
    visit("ReplicationScheduleNoFormat", ReplicationScheduleNoFormat);
    visit("ShowHints", ShowHints);
    visit("SaveGrids", SaveGrids);
    visit("ShowWarningAfterCancel", ShowWarningAfterCancel);
    visit("FontSize", FontSize);
    visit("TestSession", TestSession);
    visit("AutoDetection", AutoDetection);
    visit("RememberLastTestEquipments", RememberLastTestEquipments);
    visit("AutoFilterOfTestEquipment", AutoFilterOfTestEquipment);
    visit("GetTestKindFormTestSpec", GetTestKindFormTestSpec);
    visit("CopyTaskMemo", CopyTaskMemo);
    visit("PE", PE);
    visit("ShowOnlyEvaluatedCriterion", ShowOnlyEvaluatedCriterion);
    visit("StopAfterNegativeEval", StopAfterNegativeEval);
    visit("MeasureStopAfterNegativeEval", MeasureStopAfterNegativeEval);
    visit("CalcTestDatesAfterTestInTr", CalcTestDatesAfterTestInTr);
    visit("ForceCalcNextTestDateInDev", ForceCalcNextTestDateInDev);
    visit("MeasureSequenceEnabled", MeasureSequenceEnabled);
    visit("RapidMeasurement", RapidMeasurement);
    visit("DevTreeTest", DevTreeTest);
    visit("DefaultReportProtection", DefaultReportProtection);
    visit("SaveSnapshotDefault", SaveSnapshotDefault);
    visit("SnapshotBlobMemLimit", SnapshotBlobMemLimit);
    visit("TesterName", TesterName);
    visit("LoginNameAsTesterName", LoginNameAsTesterName);
    visit("AutoSetTesterName", AutoSetTesterName);
    visit("CompletePowerMode", CompletePowerMode);
    visit("RecordLocking", RecordLocking);
    visit("CustomerLocations", CustomerLocations);
    visit("CustomerCostCentres", CustomerCostCentres);
    visit("CustomerDepartments", CustomerDepartments);
    visit("FilterKeepCursor", FilterKeepCursor);
    visit("SortingKeepCursor", SortingKeepCursor);
    visit("GlobalCaseSensitiveSearch", GlobalCaseSensitiveSearch);
    visit("DefaultEntriesForUnknownDataCanBeChanged", DefaultEntriesForUnknownDataCanBeChanged);
    visit("SchemaCache", SchemaCache);
    visit("RowCountLimit", RowCountLimit);
    visit("Licensee_Name", Licensee_Name);
    visit("Licensee_Street", Licensee_Street);
    visit("Licensee_ZipCode", Licensee_ZipCode);
    visit("Licensee_City", Licensee_City);
    visit("ServiceProvider_Name", ServiceProvider_Name);
    visit("ServiceProvider_Street", ServiceProvider_Street);
    visit("ServiceProvider_ZipCode", ServiceProvider_ZipCode);
    visit("ServiceProvider_City", ServiceProvider_City);
    visit("ServiceProvider_No", ServiceProvider_No);
    visit("ServiceProvider_Active", ServiceProvider_Active);
    visit("UseCustNoFormats", UseCustNoFormats);
    visit("UseTestReportGenerator", UseTestReportGenerator);
    visit("DueDate_Active", DueDate_Active);
    visit("DueDate_FontColor", DueDate_FontColor);
    visit("DueDate_BrushColor", DueDate_BrushColor);
    visit("BeforeDueDate_Active", BeforeDueDate_Active);
    visit("BeforeDueDate_Days", BeforeDueDate_Days);
    visit("BeforeDueDate_FontColor", BeforeDueDate_FontColor);
    visit("BeforeDueDate_BrushColor", BeforeDueDate_BrushColor);
    visit("Rejected_Active", Rejected_Active);
    visit("Rejected_FontColor", Rejected_FontColor);
    visit("Rejected_BrushColor", Rejected_BrushColor);
    visit("DbConflict_Active", DbConflict_Active);
    visit("DbConflict_FontColor", DbConflict_FontColor);
    visit("DbConflict_BrushColor", DbConflict_BrushColor);
    visit("LoadAddInsAtStart", LoadAddInsAtStart);
    visit("AutoUpdateAddInFunctions", AutoUpdateAddInFunctions);
    visit("AutoLoadTestSpecs", AutoLoadTestSpecs);
    visit("AutoLoadDeviceTypes", AutoLoadDeviceTypes);
    visit("DevTypeInterval", DevTypeInterval);
    visit("LastEmpFormReport", LastEmpFormReport);
    visit("DictionaryFileName", DictionaryFileName);
    visit("DictionaryLanguage2", DictionaryLanguage2);
    visit("DictionaryLanguage3", DictionaryLanguage3);
    for (int kind = 0; kind < kEINumberKindCount; ++kind) {
        visit("EIGeneratorStart_" + GetEINumberKindName(kind), EIGeneratorStart[kind]);
        visit("EIGeneratorFormat_" + GetEINumberKindName(kind), EIGeneratorFormat[kind]);
    }
    for (std::size_t hazardClass = 0; hazardClass < Interval.size(); ++hazardClass) {
        visit(QString("Interval_%1").arg(hazardClass), Interval[hazardClass]);
        visit(QString("IntervalUnit_%1").arg(hazardClass), IntervalUnit[hazardClass]);
    }
}

void COptions::Load() {
    *this = {};
    const COptionsSection section;
    ForEach([&](const QString& key, auto& value) { section.Read(key, value); });
    fLoaded = true;
}

void COptions::Save() {
    if (!fLoaded)
        return;
    COptionsSection section;
    section.OnSave = [&] { ForEach([&](const QString& key, const auto& value) { section.Write(key, value); }); };
    section.Save();
}

void COptions::ApplyOptions() const {
    auto tableFont = QApplication::font();
    tableFont.setPointSize(std::clamp(FontSize, 8, 72));
    QApplication::setFont(tableFont, "QTableView");
    CDropDownModel::smSearchCase = GlobalCaseSensitiveSearch ? Qt::CaseSensitive : Qt::CaseInsensitive;

    delete qApp->findChild<QObject*>(CHintFilter::kName, Qt::FindDirectChildrenOnly);
    if (!ShowHints)
        new CHintFilter;
}

QString COptions::getTesterName() const {
    const auto loginName = LoginNameAsTesterName ? UR::CUrUser::CurUser().getFullName() : QString();
    return loginName.isEmpty() ? TesterName : loginName;
}

std::optional<CMarkColors> COptions::GetDueDateColors(QDate dueDate, QDate today) const {
    if (!dueDate.isValid())
        return {};
    if (VXRO::CDateRules::IsOverdue(dueDate, today))
        return DueDate_Active ? std::optional(CMarkColors{DueDate_FontColor, DueDate_BrushColor}) : std::nullopt;
    if (BeforeDueDate_Active && VXRO::CDateRules::IsDueSoon(dueDate, BeforeDueDate_Days, today))
        return CMarkColors{BeforeDueDate_FontColor, BeforeDueDate_BrushColor};
    return {};
}

void COptions::SetDueDateColorIn(CCellStyle& style, QDate dueDate) const {
    if (const auto colors = GetDueDateColors(dueDate)) {
        style.Text = colors->Font;
        style.Background = colors->Brush;
    }
}

} // namespace VX

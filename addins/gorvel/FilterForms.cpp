#include "addins/gorvel/FilterBase.h"

#include "VXRO/Classes.h"
#include "addins/gorvel/Cardo.h"

using namespace Gorvel;

namespace {

/// The choice fields that the assistants share, on the column of each list.
CFilterField Customer(const char* column) {
    return {"&Kundenkürzel:", "CUST", column, -1, {VXRO::kCustomer, "F_ACRONYM"}};
}
CFilterField DeviceType(const char* column) {
    return {"Geräte&typ:", "DEV_TYPE", column, -1, {VXRO::kDevType, "TYPE_NAME"}};
}
CFilterField DeviceKind(const char* column) {
    return {"Geräte&art:", "DEV_KIND", column, -1, {VXRO::kDevKind, "DSCR"}};
}
CFilterField Manufacturer(const char* column) {
    return {"&Hersteller:", "MANUFAC", column, -1, {VXRO::kManufacturer, "F_ACRONYM"}};
}
CFill OfCustomers(int classNo, const char* textColumn, const char* customerColumn, const char* option,
                  KW::ETableDialog list) {
    return {.ClassNo = classNo,
            .TextColumn = textColumn,
            .CustomerColumn = customerColumn,
            .CustomerOption = option,
            .CustomerList = list};
}
CFilterField Location(const char* column) {
    return {"&Standort:", "LOC", column, -1,
            OfCustomers(VXRO::kLocation, "LOCATION_NAME", "CUST_ID", "CustomerLocations", KW::kTD_Location)};
}
CFilterField Status(const char* column) {
    return {"Stat&us:", "STATUS", column, -1, {VXRO::kLuDeviceStatus, "TEXT", false}};
}
CFilterField CostCentre(const char* column) {
    return {"K&ostenstelle:", "COST", column, -1,
            OfCustomers(VXRO::kCostCentre, "COST_CENTRE_NAME", "CUST_ID", "CustomerCostCentres", KW::kTD_CostCentre)};
}
CFilterField Department(const char* column) {
    return {"A&bteilung:", "DEPARTMENT", column, -1,
            OfCustomers(VXRO::kDepartment, "F_NAME", "K_CUST_ID", "CustomerDepartments", KW::kTD_Department)};
}

} // namespace

// The devices

namespace {

const CFilterDescription kInventory{
    .Name = "DLG_Filter_Inventory",
    .Table = KW::kTD_Device,
    .HelpContext = 6000,
    .Fields =
        {
            {"Inventar-Nr.:", "DEV_NO", "DEV_NO", -1, {VXRO::kDevice, "DEV_NO"}},
            Customer("L_CUSTOMER"),
            DeviceType("LT_TYPE_NAME"),
            DeviceKind("LT_DEV_KIND"),
            Manufacturer("LT_MANUFACTURER"),
            Location("L_LOCATION"),
            Status("L_STATUS"),
            CostCentre("L_COST_CENTRE"),
            Department("L_DEPARTMENT"),
            {"&Fällig bis:", "TestDate", "NEXT_SAFETY_TEST", 5, {}, true},
            {.Label = "&zwischen",
             .Name = "Tested1",
             .Column = "LAST_SAFETY_TEST",
             .DateCompare = 3,
             .Heading = "Letzter Termin:"},
            {"un&d", "Tested2", "LAST_SAFETY_TEST", 5},
        },
    .Reads =
        {
            {"CUST_ID", "L_CUSTOMER", VXRO::kCustomer, "F_ACRONYM"},
            {"LOCATION_ID", "L_LOCATION", VXRO::kLocation, "LOCATION_NAME"},
            {"L_CUST_NO", "L_CUSTOMER", VXRO::kCustomer, "F_ACRONYM", "CUST_NO"},
            {"TYPE_ID", "LT_TYPE_NAME", VXRO::kDevType, "TYPE_NAME"},
            {"STATUS", "L_STATUS", VXRO::kLuDeviceStatus, "TEXT"},
            {"COST_CENTRE_ID", "L_COST_CENTRE", VXRO::kCostCentre, "COST_CENTRE_NAME"},
            {"K_DEPARTMENT_ID", "L_DEPARTMENT", VXRO::kDepartment, "F_NAME"},
        },
    .NumberField = "DEV_NO",
    .FollowsPrimaryFilter = true,
};

} // namespace

TDLG_Filter_Inventory::TDLG_Filter_Inventory(QObject* owner) : TDLG_FilterBase(kInventory, owner) {}

// The due dates

namespace {

const CFilterDescription kDueDate{
    .Name = "DLG_Filter_DevDueDate",
    .Table = KW::kTD_DueDate,
    .HelpContext = 6000,
    .Fields =
        {
            Customer("LD_CUSTOMER"),
            DeviceType("LD_DEV_TYPE"),
            DeviceKind("LD_DEV_KIND"),
            Manufacturer("LD_DEV_MANUFACTURER"),
            Location("LD_LOCATION"),
            Status("L_STATUS"),
            CostCentre("LD_COST_CENTRE"),
            Department("LD_DEPARTMENT"),
            {"Tätigkeitsart:", "DEVTASKKIND", "LK_TASK_KIND", -1, {VXRO::kDeviceTaskKind, "F_DSGN"}},
            {"Tätigkeit:", "DEVTASK", "LT_TASK", -1, {VXRO::kDeviceTask, "F_DSGN"}},
            {"Zu prü&fen bis:", "TestDate", "F_DATE", 5, {}, true},
            {.Label = "&zwischen", .Name = "Tested1", .Column = "F_LAST_DATE", .DateCompare = 3, .Heading = "Geprüft:"},
            {"un&d", "Tested2", "F_LAST_DATE", 5},
        },
    .Layout = {"CUST", "DEV_KIND", "LOC", "DEV_TYPE", "COST", "MANUFAC", "STATUS", "DEPARTMENT"},
    .Reads =
        {
            {"LD_CUST_ID", "LD_CUSTOMER", VXRO::kCustomer, "F_ACRONYM"},
            {"LD_LOCATION_ID", "LD_LOCATION", VXRO::kLocation, "LOCATION_NAME"},
            {"LD_CUST_NO", "LD_CUSTOMER", VXRO::kCustomer, "F_ACRONYM", "CUST_NO"},
            {"F_STATUS", "L_STATUS", VXRO::kLuDeviceStatus, "TEXT"},
            {"K_TASK_KIND_ID", "LK_TASK_KIND", VXRO::kDeviceTaskKind, "F_DSGN"},
            {"K_TASK_ID", "LT_TASK", VXRO::kDeviceTask, "F_DSGN"},
        },
};

} // namespace

TDLG_Filter_DevDueDate::TDLG_Filter_DevDueDate(QObject* owner) : TDLG_FilterBase(kDueDate, owner) {}

// The test reports

namespace {

const CFilterDescription kTestReport{
    .Name = "DLG_Filter_InventoryTestReport",
    .Table = KW::kTD_TestReport,
    .HelpContext = 6000,
    .Fields =
        {
            Customer("LD_CUSTOMER"),
            DeviceType("LD_TYPE_NAME"),
            DeviceKind("LD_DEV_KIND"),
            Manufacturer("LD_MANUFACTURER"),
            Location("LD_LOCATION"),
            CostCentre("LD_COST_CENTRE"),
            Department("LD_DEPARTMENT"),
            {"&Prüfer:",
             "EMPLOYEE",
             "TESTER_NAME",
             -1,
             {.ClassNo = VXRO::kEmployee,
              .TextColumn = "F_FIRST_NAME",
              .Sorted = false,
              .SecondColumn = "F_LAST_NAME",
              .OnlyIf = "F_TESTER"}},
            {.Label = "Art der P&rüfung:",
             .Name = "TESTKIND",
             .Column = "F_TEST_KIND",
             .Fill = {VXRO::kLuTestKind, "TEXT", false},
             .ApplyOnEntry = true},
            {.Label = "&zwischen",
             .Name = "Tested1",
             .Column = "TEST_DATE",
             .DateCompare = 3,
             .OneDay = true,
             .Heading = "Prüfdatum:"},
            {.Label = "un&d", .Name = "Tested2", .Column = "TEST_DATE", .DateCompare = 5, .OneDay = true},
        },
    .Layout = {"CUST", "DEV_KIND", "DEV_TYPE", "MANUFAC", "LOC", "COST", "DEPARTMENT", "EMPLOYEE", "TESTKIND"},
    .Reads =
        {
            {"LD_CUST_ID", "LD_CUSTOMER", VXRO::kCustomer, "F_ACRONYM"},
            {"LD_CUST_NO", "LD_CUSTOMER", VXRO::kCustomer, "F_ACRONYM", "CUST_NO"},
            {"LD_TYPE_ID", "LD_TYPE_NAME", VXRO::kDevType, "TYPE_NAME"},
        },
};

} // namespace

TDLG_Filter_InventoryTestReport::TDLG_Filter_InventoryTestReport(QObject* owner)
    : TDLG_FilterBase(kTestReport, owner) {}

// The installations

namespace {

const CFilterDescription kFacility{
    .Name = "DLG_Filter_EI_Facilty",
    .Table = KW::kTD_Facility,
    .HelpContext = 7000,
    .Fields =
        {
            {"Anlagen-Nr.:", "NO", "F_NO", -1, {VXRO::kEI_Facility, "F_NO"}},
            Customer("L_CUSTOMER"),
            {"Ar&t:", "TYPE", "L_TYPE", -1, {VXRO::kEI_FacilityType, "F_DSGN"}},
            {"&Gebäude:",
             "BUILDING",
             "F_BUILDING",
             -1,
             {.ClassNo = VXRO::kEI_Facility, .TextColumn = "F_BUILDING", .Distinct = true}},
            {"Gesch&oss:",
             "FLOOR",
             "F_FLOOR",
             -1,
             {.ClassNo = VXRO::kEI_Facility, .TextColumn = "F_FLOOR", .Distinct = true}},
            {"Stat&us:", "STATUS", "L_STATUS", -1, {VXRO::kEI_LuFacilityStatus, "F_TEXT", false}},
            CostCentre("L_COST_CENTRE"),
            {"&Fällig bis:", "TestDate", "F_NEXT_DATE", 5, {}, true},
            {.Label = "&zwischen",
             .Name = "Tested1",
             .Column = "F_LAST_DATE",
             .DateCompare = 3,
             .Heading = "Letzter Termin:"},
            {"un&d", "Tested2", "F_LAST_DATE", 5},
        },
    .Layout = {"NO", "CUST", "TYPE", "STATUS", "BUILDING", "FLOOR", "COST"},
    .Reads =
        {
            {"K_CUSTOMER_ID", "L_CUSTOMER", VXRO::kCustomer, "F_ACRONYM"},
            {"L_CUST_NO", "L_CUSTOMER", VXRO::kCustomer, "F_ACRONYM", "CUST_NO"},
            {"K_TYPE_ID", "L_TYPE", VXRO::kEI_FacilityType, "F_DSGN"},
            {.Arriving = "F_STATUS",
             .Becomes = "L_STATUS",
             .ClassNo = VXRO::kEI_LuFacilityStatus,
             .TextColumn = "F_TEXT",
             .IntKey = true},
            {"K_COST_CENTRE_ID", "L_COST_CENTRE", VXRO::kCostCentre, "COST_CENTRE_NAME"},
        },
    .NumberField = "NO",
    .CustomerAcronym = "L_CUSTOMER",
    .FollowsPrimaryFilter = true,
};

} // namespace

TDLG_Filter_EI_Facilty::TDLG_Filter_EI_Facilty(QObject* owner) : TDLG_FilterBase(kFacility, owner) {}

// The test specifications

namespace {

const CFilterDescription kTestSpec{
    .Name = "DLG_Filter_TestSpec",
    .Table = KW::kTD_TestSpec,
    .HelpContext = 6000,
    .Fields =
        {
            {"Be&zeichnung:", "NAME", "NAME", -1, {VXRO::kTestSpec, "NAME"}},
            {"&Beschreibung:",
             "DSCR",
             "F_DCSR",
             -1,
             {.ClassNo = VXRO::kTestSpec, .TextColumn = "F_DCSR", .Distinct = true, .EveryEntry = true}},
            {"&Prüfart:", "TEST_KIND", "L_TEST_KIND", -1, {VXRO::kLuTestKind, "TEXT"}},
            {"&Schutzklasse:", "CLASS_EQUIP", "L_CLASS_EQUIP", -1, {VXRO::kLuClassEquip, "TEXT"}},
            {"&Norm:", "STANDARD", "L_STANDARD", -1, {VXRO::kStandard, "DSCR"}},
        },
    .Reads =
        {
            {.Arriving = "TEST_KIND",
             .Becomes = "L_TEST_KIND",
             .ClassNo = VXRO::kLuTestKind,
             .TextColumn = "TEXT",
             .Default = 0},
            {.Arriving = "CLASS_EQUIP",
             .Becomes = "L_CLASS_EQUIP",
             .ClassNo = VXRO::kLuClassEquip,
             .TextColumn = "TEXT",
             .IntKey = true,
             .Default = 0},
            {"STANDARD_ID", "L_STANDARD", VXRO::kStandard, "DSCR"},
        },
};

} // namespace

TDLG_Filter_TestSpec::TDLG_Filter_TestSpec(QObject* owner) : TDLG_FilterBase(kTestSpec, owner) {}

// The hazard analyses

namespace {

CFill Analyses(const char* column, bool distinct, bool date = false) {
    return {.ClassNo = VXRO::kHazardAnalysis,
            .TextColumn = column,
            .Distinct = distinct,
            .EveryEntry = true,
            .DateText = date,
            .SkipTemplate = true};
}

const CFilterDescription kHazardAnalysis{
    .Name = "DLG_Filter_HazardAnalysis",
    .Table = KW::kTD_HazardAnalysis,
    .HelpContext = 6000,
    .Fields =
        {
            {"&Nr:", "NO", "F_NO", -1, Analyses("F_NO", false)},
            {"&Datum:", "DATE", "F_DATE", -1, Analyses("F_DATE", true, true)},
            {"&Beschreibung:", "DSCR", "F_DSCR", -1, Analyses("F_DSCR", true)},
            {"&Prüfer:", "TESTER", "F_TESTER_NAME", -1, Analyses("F_TESTER_NAME", true)},
            {"&Gefährdungsklasse:",
             "HAZARDCLASS",
             "L_HAZARD_CLASS",
             -1,
             {.ClassNo = VXRO::kLuHazardClass, .TextColumn = "F_TEXT", .KeepItems = true}},
            {.Label = "&zwischen", .Name = "Tested1", .Column = "F_DATE", .DateCompare = 3, .Heading = "Datum:"},
            {"un&d", "Tested2", "F_DATE", 5},
        },
    .Reads =
        {
            {.Arriving = "K_HAZARD_CLASS_ID",
             .Becomes = "L_HAZARD_CLASS",
             .ClassNo = VXRO::kLuHazardClass,
             .TextColumn = "F_TEXT",
             .IntKey = true,
             .Default = 0},
        },
};

} // namespace

TDLG_Filter_HazardAnalysis::TDLG_Filter_HazardAnalysis(QObject* owner)
    : TDLG_FilterBase(kHazardAnalysis, owner), fHAFilter(std::make_unique<CHAFilter>()) {}

TDLG_Filter_HazardAnalysis::~TDLG_Filter_HazardAnalysis() = default;

void TDLG_Filter_HazardAnalysis::RefreshList() {
    fHAFilter->TableRefresh();
}

void TDLG_Filter_HazardAnalysis::ClearExpressions() {
    fHAFilter->FilterClearExpressions();
}

void TDLG_Filter_HazardAnalysis::ApplyAssistant() {
    if (FBusy)
        return;
    TDLG_FilterBase::ApplyAssistant();
    // The module's list shows the filter only once its manager has applied it again.
    RefreshFilter();
    RefreshList();
}

void TDLG_Filter_HazardAnalysis::RefreshFilter() {
    fHAFilter->FilterRefresh();
}

int TDLG_Filter_HazardAnalysis::GetExpressionCount() {
    return fHAFilter->FilterExpressionCount();
}

void TDLG_Filter_HazardAnalysis::AddExpression(const CFilterExpression& expression) {
    fHAFilter->FilterAddExpression(expression);
}

CFilterExpression TDLG_Filter_HazardAnalysis::GetExpressionAt(int index) {
    return {fHAFilter->FilterStateGetFieldNameAt(index),
            fHAFilter->FilterStateGetValueAt(index),
            fHAFilter->FilterStateGetExpCompareAt(index),
            fHAFilter->FilterStateGetExpTypeAt(index),
            fHAFilter->FilterStateGetExpJoinAt(index),
            fHAFilter->FilterStateGetGroupIdAt(index),
            kAssistantTag};
}

void TDLG_Filter_HazardAnalysis::ApplyFilter() {
    fHAFilter->FilterApply();
}

void TDLG_Filter_HazardAnalysis::AddAssistantExpression(const CFilterExpression& expression) {
    // The module refuses a value that its column cannot hold without telling; only an added expression is tagged.
    const int count = fHAFilter->FilterExpressionCount();
    if (fHAFilter->FilterAddExpression(expression) && fHAFilter->FilterExpressionCount() > count)
        fHAFilter->FilterStateSetTagAt(count, expression.Tag);
}

void TDLG_Filter_HazardAnalysis::AfterInit() {
    // The module's list is opened once more as chosen; an emptied filter is cleared by the module itself.
    OpenWith([this] {
        fHAFilter->FilterClear();
        fHAFilter->FilterApply();
        fHAFilter->FilterRefresh();
    });
}

#include "AddIn/Host/Exports.h"
#include "tests/support/Test.h"

#include <map>

namespace {

TEST(HostFunctions, EveryLinkClassOffersAllItsFunctions) {
    const std::map<std::string, int> linkClasses{
        {"ABaseForm", 12},
        {"ADataSet", 27},
        {"ADatabase", 31},
        {"ALST_Base", 6},
        {"AReportManager", 15},
        {"ATable", 4},
        {"CAdminDatabase", 13},
        {"CBarcodeReportManager", 6},
        {"CDLG", 8},
        {"CDLG_DbConflict", 3},
        {"CDLG_EI_Tree", 24},
        {"CDataSetEx", 22},
        {"CDataSetViewDialog", 4},
        {"CDatabase", 17},
        {"CDeviceTestReportManager", 4},
        {"CFilter", 34},
        {"CLST", 77},
        {"CLSTReportManager", 3},
        {"CLST_Customer", 8},
        {"CLST_EI_Facility", 8},
        {"CLST_Inventory", 24},
        {"CLST_Machine", 7},
        {"CLST_VDE_0100", 2},
        {"CQuery", 4},
        {"CSQLReportManager", 4},
        {"CTableCustomer", 3},
        {"CTableInventory", 11},
        {"CTableTestSpec", 3},
        {"_ARoObject", 48},
        {"_CRoContainer", 8},
        {"_CRoCursor", 14},
        {"_CRoDatabase", 101},
        {"_CRoDbToDbDataCopier", 11},
        {"_CRoObjectDef", 13},
        {"_CRoRecord", 3},
    };
    std::map<std::string, int> offered;
    for (const auto& [name, function] : KW::HostFunctions().Functions()) {
        EXPECT_NE(function, nullptr) << name;
        const std::string linkClass = name.substr(0, name.find('.'));
        if (linkClasses.contains(linkClass))
            ++offered[linkClass];
    }
    EXPECT_EQ(offered, linkClasses);
    int total = 0;
    for (const auto& [name, count] : offered)
        total += count;
    EXPECT_EQ(offered.size(), 35);
    EXPECT_EQ(total, 582);

    // Each pair can be made and ended from the add-in's side, except where the host makes the link.
    for (const auto& [name, count] : linkClasses) {
        const bool hostMakes = name == "ATable" || name == "ADataSet" || name == "_ARoObject";
        const bool hostEnds = name == "_CRoContainer" || name == "_CRoRecord";
        EXPECT_EQ(KW::HostFunctions().Find(name.c_str(), "NewLink") != nullptr, !hostMakes) << name;
        EXPECT_EQ(KW::HostFunctions().Find(name.c_str(), "DelLink") != nullptr, !hostEnds) << name;
    }
}

} // namespace

#include "tests/addins/rundo/Fixture.h"

#include "Base/Forms/Base_DbLST.h"
#include "Platform/Exception.h"
#include "Report/Manager.h"

namespace {

using ListBridge = RundoUnit;

TEST_F(ListBridge, SortsAndFiltersTheListOfAnalysesForOtherAddIns) {
    P_RU::IModule& module = *KW::ModuleOf(*fAddIn);
    ASSERT_NE(module.GetReportListDialog(), nullptr);
    EXPECT_NE(module.GetReportListGrid(), nullptr);

    module.SetReportListSQLSorting("F_NO DESC");
    EXPECT_EQ(module.GetReportListSQLSorting(), "F_NO DESC");
    EXPECT_TRUE(module.GetReportListSQLIsSorted());
    module.SetReportListSQLSorting("");
    EXPECT_FALSE(module.GetReportListSQLIsSorted());

    EXPECT_TRUE(module.FilterIsEmpty());
    std::vector<QString> expression = {"F_NO", "GB%", "LIKE", "2", "OR", "3"};
    EXPECT_TRUE(module.FilterAddExpression(&expression));
    std::vector<QString> wrong = {"NO_SUCH_FIELD", "1", "=", "1", "AND", "0"};
    EXPECT_FALSE(module.FilterAddExpression(&wrong));
    EXPECT_EQ(module.FilterExpressionCount(), 1);
    EXPECT_EQ(module.FilterStateGetFieldNameAt(0), "F_NO");
    EXPECT_EQ(module.FilterStateGetValueAt(0), "GB%");
    EXPECT_EQ(module.FilterStateGetExpCompareAt(0), "LIKE");
    EXPECT_EQ(module.FilterStateGetExpTypeAt(0), 2);
    EXPECT_EQ(module.FilterStateGetExpJoinAt(0), "OR");
    EXPECT_EQ(module.FilterStateGetGroupIdAt(0), 3);
    std::vector<int> tag = {0, 7};
    module.FilterStateSetTagAt(&tag);
    EXPECT_FALSE(module.FilterIsEmpty());
    // A type that is no number is refused before anything is added.
    std::vector<QString> unreadable = {"F_NO", "1", "=", "eins", "AND", "0"};
    EXPECT_THROW(module.FilterAddExpression(&unreadable), EConvertError);
    EXPECT_EQ(module.FilterExpressionCount(), 1);

    module.FilterSetPrimaryFilter("K_ID > 0");
    EXPECT_EQ(module.FilterGetPrimaryFilter(), "K_ID > 0");
    module.FilterClearPrimaryFilter();
    EXPECT_EQ(module.FilterGetPrimaryFilter(), "");
    module.FilterClearExpressions();
    EXPECT_EQ(module.FilterExpressionCount(), 0);
}

TEST_F(ListBridge, TheListOfAnalysesPrintsAnalysesWithTheirDevicesHazardsAndMeasures) {
    P_RU::IModule& module = *KW::ModuleOf(*fAddIn);
    auto* list = dynamic_cast<TBase_DbLST*>(module.GetReportListDialog());
    ASSERT_NE(list, nullptr);
    QStringList names;
    for (const FR::CReportName& report : list->ReportManager()->GetReportNames2())
        names << report.Name;
    EXPECT_THAT(names, Contains("Gefährdungsbeurteilung"));
    EXPECT_THAT(names, Contains("Liste"));
}

} // namespace

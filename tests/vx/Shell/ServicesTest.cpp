#include "tests/support/MainProgram.h"
#include "tests/support/Test.h"

#include "AddIn/Host/Service.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Options/Options.h"
#include "Base/Services/Numbers.h"
#include "Base/Services/Service.h"
#include "Base/Tables/Base_DB.h"
#include "Platform/Application.h"
#include "VXRO/Classes.h"
#include "vx/Shell/AddInService.h"
#include "vx/Shell/Modules.h"
#include "vx/Shell/VX_Start.h"

namespace {

using Services = CProgramTest;

TEST_F(Services, NumbersPassOverThoseThatAreTaken) {
    GivenCustomer("0001");
    const auto customer = GivenCustomer("0002", {{"DEV_NO_FORMAT", R"("G"000)"}});
    EXPECT_EQ(VX::GenCustNo(), "0003");
    EXPECT_EQ(VX::GenCustNo(), "0004");

    DB::TID device = 0;
    for (int no = 1; no <= 150; ++no)
        device = GivenDevice(QString("G%1").arg(no, 3, 10, QChar('0')), {{"CUST_ID", customer}});
    VX::AService::GetService()->StartTransaction();
    EXPECT_EQ(VX::GenDevNo(customer), "G151");
    VX::AService::GetService()->Rollback();
    EXPECT_EQ(VX::GenDevNo(customer), "G152");
    VX::COptions::Values.UseCustNoFormats = false;
    EXPECT_EQ(VX::GenDevNo(customer), "000153");

    GivenReport(device, QDate(2024, 3, 15), {{"REPORT_NO", "000002"}});
    Connection.SetGeneratorValue("G_TEST_REPORT_NO", 40);
    EXPECT_EQ(VX::GenDevReportNo(device), "000041");
    VX::COptions::Values.UseTestReportGenerator = false;
    EXPECT_EQ(VX::GenDevReportNo(device), "000003");
    EXPECT_EQ(VX::GenDevReportNo(0), "000001");
    EXPECT_EQ(VX::GenArticleTypeNo(), "000001");

    const auto facility = Given("TEI_FACILITY", {{"F_NO", VX::GenEI_FacilityNo(-1)}, {"F_RCD_NO_FORMAT", R"("F"0)"}});
    EXPECT_EQ(VX::GenEI_NodeNo(facility, 7), "F1");
    EXPECT_EQ(VX::GenEI_NodeNo(facility, 7), "F2");
    EXPECT_EQ(VX::GenEI_NodeNo(facility, 15), "001");
    EXPECT_THROW(VX::GenEI_NodeNo(0, 7), Exception);
}

TEST_F(Services, AChooserShowsTheCustomersRecordsAndStartsOnThePreselection) {
    VX::COptions::Values.CustomerLocations = true;
    const auto customer = GivenCustomer("ACME");
    const auto givenLocation = [&](DB::TID owner, const char* name) {
        return Given("LOCATION", {{"CUST_ID", owner}, {"LOCATION_NAME", name}});
    };
    givenLocation(GivenCustomer("ANDERE"), "Fremd");
    givenLocation(customer, "Halle");
    const auto cellar = givenLocation(customer, "Keller");

    InNextDialog([](Form& list) {
        EXPECT_EQ(list.Rows().size(), 2);
        qobject_cast<TBase_Form*>(list.Window())->DoOK();
    });
    EXPECT_EQ(VX::AService::GetService()->ChooseLocationID(customer, cellar), cellar);
}

TEST_F(Services, NumbersWithoutAMeaningGiveNothing) {
    auto* service = KW::AService::GetService();
    EXPECT_EQ(service->GetDB(KW::kTD_Customer)->getClassNo(), VXRO::kCustomer);
    for (const int table : {-1, 0, 18, 19, 20, 22, 23, 26, 57, 68})
        EXPECT_EQ(service->GetDB(KW::ETableDialog(table)), nullptr) << table;
    EXPECT_EQ(service->GetDLG(KW::kDLG_Start), VX_Start);
    EXPECT_EQ(service->GetDLG(KW::EDialog(10)), nullptr);
    EXPECT_EQ(service->GetDLG(KW::kDLG_Department), TBase_DB::Of(VXRO::kDepartment)->GetLSTForm());
    EXPECT_EQ(service->GetDLG(KW::kDLG_FormSpec)->DialogNo(), KW::kDLG_FormSpec);
    EXPECT_EQ(service->GetDLG(KW::kDLG_Conflict)->DialogNo(), KW::kDLG_Conflict);
    for (const int dialog : {-1, 999, 1000, 2000, 2999, 3999, 4000, 5000})
        EXPECT_EQ(VX::CModules::GetModules().GetDialogModule(dialog) != nullptr,
                  dialog == 1000 || dialog == 3999 || dialog == 4000)
            << dialog;
}

TEST_F(Services, FindCommandsOnlyOutsideValues) {
    EXPECT_EQ(VX::CAddInService::DoCommandLine("-1 -IsReady -X"), 1);
    EXPECT_EQ(VX::CAddInService::DoCommandLine(R"x(-File "a -IsReady -CMD( -TerminateApp )")x"), 0);
    Settle();
    EXPECT_FALSE(TApplication::Get()->IsTerminated());
    EXPECT_EQ(VX::CAddInService::DoCommandLine("-CMD( -TerminateApp )"), 1);
    Settle();
    EXPECT_TRUE(TApplication::Get()->IsTerminated());
}

} // namespace

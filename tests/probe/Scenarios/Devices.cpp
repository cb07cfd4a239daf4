#include "AddIn/Framework/Filter.h"
#include "AddIn/Framework/List.h"
#include "tests/probe/Scenario.h"

using AW::AAddIn;
namespace I = Fn::CLST_Inventory;

namespace {

/// The device list as an add-in shows it, until the test lets it go.
struct CShownDevices {
    AW::CLST_Inventory List;
};

} // namespace

SCENARIO(ShowAListModally) {
    const AW::CLST list(KW::ETableDialog{run.Values["table"].toInt()});
    run.Values["answer"] = list.ShowModal();
    run.Values["error"] = AAddIn::GetLastError();
}

SCENARIO(ShowTheDeviceList) {
    CHECK(Probe::CAddIn::Get().Keep<CShownDevices>().List.Call<Fn::CLST::Show>());
}

SCENARIO(LetTheDeviceListGo) {
    Probe::CAddIn::Get().Drop<CShownDevices>();
}

// Each test dialog tells the host first which due date it should be for.
SCENARIO(TestTheCurrentDevice) {
    const AW::CLST_Inventory devices;
    REQUIRE(devices.Call<I::Locate>(run.Values["device"].toLongLong()));
    // Without a report there is nothing to export.
    CHECK_EQ(devices.Call<I::ExecuteCurTestReportExportDLG>(), 0);

    run.InHost("Wartung");
    CHECK(!devices.Call<I::ExecuteTestDLG>());
    run.InHost("Sicherheitsprüfung");
    CHECK(!devices.Call<I::ExecuteTestDLG2>("*-*"));

    // The fifth flag asks for all five; the leading word belongs to the caller.
    VX::CTestDialogOptions all{.Version = 7, .Flags = {true, false, false, false, true}};
    run.InHost("Wartung");
    CHECK(!devices.ExecuteTestDLG3("Wartung", &all));
    CHECK(all.Version == 7 && std::ranges::all_of(all.Flags, std::identity()));
    VX::CTestDialogOptions some{.Version = 7, .Flags = {true, false, true, false, false}};
    run.InHost("pass Sicherheitsprüfung");
    CHECK(devices.ExecuteTestDLG3("Sicherheitsprüfung", &some));
    CHECK(some.Flags[0] && !some.Flags[1] && some.Flags[2] && !some.Flags[3] && !some.Flags[4]);
    CHECK(AAddIn::GetLastError() == AW::kERR_None);

    CHECK_EQ(devices.Call<I::UpdateCurDevDueDates>(), 1);
    run.InHost("export");
    CHECK_EQ(devices.Call<I::ExecuteCurTestReportExportDLG>(), 0);
}

// The device and the customer lists find by number what their filters hide, the general list does not.
SCENARIO(FindWhatTheFilterHides) {
    AW::CFilter deviceFilter(KW::kTD_Device);
    REQUIRE(deviceFilter.SetPrimaryFilter("DEV_NO <> 'G1'"));
    const AW::CLST_Inventory devices;
    CHECK_EQ(devices.LocateNo("G1"), 0);
    CHECK_EQ(devices.Call<I::LocateNo>("G1"), run.Values["device"].toLongLong());
    CHECK_EQ(devices.Call<I::GetCurrID>(), run.Values["device"].toLongLong());
    CHECK_EQ(devices.Call<I::LocateNo>("G9"), 0);
    deviceFilter.ClearPrimaryFilter();

    AW::CFilter customerFilter(KW::kTD_Customer);
    REQUIRE(customerFilter.SetPrimaryFilter("F_ACRONYM <> 'ALPHA'"));
    CHECK_EQ(AW::CLST(KW::kTD_Customer).LocateNo("ALPHA"), 0);
    const AW::AProxy customers(Fn::CLST_Customer::kClass, nullptr);
    CHECK_EQ(customers.Call<Fn::CLST_Customer::LocateNo>("ALPHA"), run.Values["first"].toLongLong());
    CHECK_EQ(customers.Call<Fn::CLST_Customer::GetCurrID>(), run.Values["first"].toLongLong());
    customerFilter.ClearPrimaryFilter();
    CHECK(AAddIn::GetLastError() == AW::kERR_None);
}

// This host's installations module has lists but no dialogs of its own: it declines them, and does not fail.
SCENARIO(AskTheInstallations) {
    namespace F = Fn::CLST_EI_Facility;
    const AW::AProxy facilities(F::kClass, nullptr);
    CHECK_EQ(facilities.Call<Fn::CLST::GetClassNo>(), 240);
    CHECK_EQ(facilities.Call<F::ExecuteTestDLG>(1, 2, 3), 0);
    CHECK_EQ(facilities.Call<F::OpenTestDLG>(1), 0);
    CHECK(facilities.Call<F::OpenCurTestDLG>() == 0 && facilities.Call<F::OpenCurLPSTestDLG>() == 0);
    CHECK(facilities.Call<F::DupCurTree>(1) == 0 && facilities.Call<F::DupCurLPSTree>(1) == 0);
    CHECK(AAddIn::GetLastError() == AW::kERR_None);
    // Its list runs as the module's dialog.
    run.InHost("facilities");
    CHECK(facilities.Call<Fn::CLST::ShowModal>());

    const AW::AProxy reports(Fn::CLST_VDE_0100::kClass, nullptr);
    CHECK_EQ(reports.Call<Fn::CLST::GetClassNo>(), 264);
    CHECK_EQ(reports.Call<Fn::ALST_Base::GetCurrCustID>(), 0);
    CHECK(AAddIn::GetLastError() == AW::kERR_None);
}

// The customer filter of a list whose records belong to customers, through the handle of the device list.
SCENARIO(FilterTheDevicesByCustomer) {
    namespace B = Fn::ALST_Base;
    const AW::CLST_Inventory devices;
    const std::int64_t second = run.Values["second"].toLongLong();
    CHECK(devices.Call<B::SetCustFilter>(second));
    CHECK_EQ(devices.Call<B::GetCustFilter>(), second);
    CHECK_EQ(devices.RecordCount(), 1);
    CHECK_EQ(devices.GetCurrCustID(), second);
    CHECK_EQ(devices.GetStringValueOf("DEV_NO"), "G2");
    CHECK(devices.Call<B::SetCustFilter2>(0, true));
    CHECK_EQ(devices.Call<B::GetCustFilter>(), 0);
    CHECK_EQ(devices.RecordCount(), 2);

    // A list whose records belong to nobody has no customer filter.
    const AW::ALST_Base customers;
    customers.Call<Fn::CLST::SetTableDialog>(KW::kTD_Customer);
    CHECK(!customers.Call<B::SetCustFilter>(second));
    CHECK(AAddIn::GetLastError() == AW::kERR_Exception);
}

#include "AddIn/Host/AddInManager.h"
#include "AddIn/Host/Link.h"
#include "AddIn/Host/Tester.h"
#include "BTL/Assert.h"
#include "Platform/Files.h"
#include "Platform/SharedLibrary.h"
#include "Platform/Variant.h"
#include "Report/Environment.h"
#include "tests/probe/Driver.h"
#include "tests/support/Test.h"

#include <QProcess>

using KW::CAddInManager;
using testing::AllOf;
using testing::UnorderedElementsAre;

namespace {

class AddInManager : public testing::Test {
protected:
    void SetUp() override { LoadProbes({"Probe", "Probe2"}); }
    void TearDown() override { CAddInManager::FreeAddIns(); }

    static CAddInManager& Manager() { return *CAddInManager::Manager; }
    static KW::CAddIn* Find(const QString& name) { return Manager().getLoadedAddIns().Find("TRAVOLK::" + name); }
};

TEST_F(AddInManager, LeadsAnAddInThroughItsLifeAndCanLoadItAgain) {
    CAddInManager::LoadAddIns();
    Manager().OnDialogEvent(KW::kDLG_Device, KW::ERecordDialogEvent{4}, 5'000'000'000);
    CAddInManager::FreeAddIns();
    EXPECT_FALSE(CAddInManager::Manager);
    CAddInManager::LoadAddIns();
    EXPECT_THAT(TakeProbeEvents(),
                ElementsAre("Init", "AfterInit", "OnOpenDB", "OnDialogEvent 5 4 5000000000", "OnCloseDB",
                            "BeforeDelete", "~CAddIn", "Init", "AfterInit", "OnOpenDB"));
}

TEST_F(AddInManager, FilesTheInstallationAndMachineTestersByTheirCaptions) {
    CAddInManager::FreeAddIns();
    VDE::CModules modules;
    modules.Fill();
    EXPECT_THAT(modules.GetCaptions(), IsEmpty());

    CAddInManager::LoadAddIns();
    const auto kindOf = [&](const QString& caption) {
        const KW::AModule* module = modules.Find(caption);
        return module ? int(module->GetKind()) : -1;
    };
    modules.Fill();
    EXPECT_THAT(modules.GetCaptions(), ElementsAre("Anlagenprüfer A", "Anlagenprüfer B", "Maschinenprüfer"));
    EXPECT_EQ(kindOf("Anlagenprüfer A"), AW::kTK_MachineTester);
    EXPECT_EQ(kindOf("anlagenprüfer a"), -1);
    EXPECT_EQ(kindOf("Sonden-Prüfgerät"), -1);
    modules.FillInstallationTesters();
    EXPECT_THAT(modules.GetCaptions(), ElementsAre("Anlagenprüfer A", "Anlagenprüfer B"));
    EXPECT_EQ(kindOf("Anlagenprüfer A"), AW::kTK_PwrInstTester);
    modules.FillMachineTesters();
    EXPECT_THAT(modules.GetCaptions(), ElementsAre("Anlagenprüfer A", "Maschinenprüfer"));
    EXPECT_EQ(&modules.Find("Maschinenprüfer")->GetAddIn(), Find("Probe2"));
}

TEST_F(AddInManager, ReportsByNameWhatItCannotLoadAndGoesOn) {
    for (const char* step : {"Probe.Init", "Probe.AfterInit"}) {
        CAddInManager::FreeAddIns();
        Platform::WriteFile(InstallationPath("AddIns/Broken.so"), "no library");
        QFile::link(InstallationPath("Lib/libVX_Platform.so"), InstallationPath("AddIns/Foreign.so"));
        QFile::link(InstallationPath("AddIns/AddIn_Probe2.so"), InstallationPath("AddIns/Twice.so"));
        qputenv("VX_PROBE_FAILS", step);
        CAddInManager::LoadAddIns();

        EXPECT_THAT(TakeMessages(),
                    UnorderedElementsAre(AllOf(HasSubstr("AddIn_Probe.so"), HasSubstr("Absicht")),
                                         HasSubstr("Broken.so"), HasSubstr("Foreign.so"), HasSubstr("Twice.so")));
        EXPECT_EQ(Manager().getLoadedAddIns().Count(), 1);
        EXPECT_EQ(Manager().DoCommandLine("-Probe2=7"), 7);
    }
    qunsetenv("VX_PROBE_FAILS");
}

TEST_F(AddInManager, LibrariesMappedAheadLoadAsTheOthersAndWhatFailsIsReportedOnce) {
    CAddInManager::FreeAddIns();
    Platform::WriteFile(InstallationPath("AddIns/Broken.so"), "no library");
    CAddInManager::MapLibrariesAhead();
    CAddInManager::LoadAddIns();
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("Broken.so")));
    EXPECT_EQ(Manager().getLoadedAddIns().Count(), 2);
    EXPECT_EQ(Manager().DoCommandLine("-Probe2=7"), 7);
    // Once they are loaded, there is nothing more to map.
    CAddInManager::MapLibrariesAhead();
    CAddInManager::LoadAddIns();
    EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(AddInManager, AFailingEventReachesTheOthersAndAFailingCommandItsCaller) {
    qputenv("VX_PROBE_FAILS", "Probe.OnOpenDialog");
    Manager().OnOpenDialog(KW::kDLG_Customer);
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("AddIn_Probe.so")));
    EXPECT_THAT(TakeProbeEvents("Probe2"), Contains("OnOpenDialog 3"));

    qputenv("VX_PROBE_FAILS", "Probe.DoCommandLine");
    EXPECT_THROW(Manager().DoCommandLine("-Probe2=1"), Exception);
    EXPECT_THROW(RunScenario("ThrowNoException"), Exception);
    qunsetenv("VX_PROBE_FAILS");
}

TEST_F(AddInManager, TheFirstAnswerEndsACommand) {
    EXPECT_EQ(Manager().DoCommandLine("-Probe=3"), 3);
    EXPECT_THAT(TakeProbeEvents("Probe2"), Not(Contains(HasSubstr("DoCommandLine"))));

    std::int64_t result = 99;
    EXPECT_EQ(Manager().DoCommandLine64("-Nobody", result), 0);
    EXPECT_EQ(result, 99);
    EXPECT_EQ(Manager().DoCommandLine64("-Probe2=-1", result), -1);
    EXPECT_EQ(result, -1);
}

TEST_F(AddInManager, RoutesMessagesAndReportVariables) {
    const QVariantMap sent = RunScenario("SendTo", {{"target", "TRAVOLK::PROBE2"}});
    EXPECT_EQ(sent["answer"], 1);
    EXPECT_EQ(sent["log"].toString(), InstallationPath("UserData/Log/AddIn_Probe2.log"));
    EXPECT_THAT(TakeProbeEvents("Probe2"), Contains("OnReceiveFrom TRAVOLK::Probe DescribeHost"));
    EXPECT_EQ(RunScenario("SendTo", {{"target", "TRAVOLK::Nobody"}})["answer"], 0);

    Variant result;
    EXPECT_FALSE(Manager().getLoadedAddIns().FromModuleSendTo("A", "TRAVOLK::Nobody", "C", 1, result));
    EXPECT_TRUE(Manager().getLoadedAddIns().FromModuleSendTo("A", "TRAVOLK::Probe2", "C", 1, result));
    EXPECT_EQ(result.ToString(), "Probe2 A C 1");

    EXPECT_EQ(FR::GetForeignVariable("Probe2", 12), "Probe2 12");
    EXPECT_EQ(FR::GetForeignVariable("Unknown", 12), "");
}

TEST_F(AddInManager, KeepsEachAddInsErrorAndFolderApart) {
    Find("Probe")->SetError(Exception("Kaputt"));
    EXPECT_EQ(RunScenarioIn("Probe2", "ReportLastError"), (QVariantMap{{"shown", 0}, {"thrown", ""}}));
    EXPECT_EQ(RunScenario("ReportLastError"), (QVariantMap{{"shown", AW::kERR_Exception}, {"thrown", "Kaputt"}}));
    EXPECT_THAT(Messages(), ElementsAre("Kaputt"));

    Platform::MakeFolder(InstallationPath("AddIns/AddIn_Probe"));
    EXPECT_EQ(RunScenario("DescribeHost")["folder"].toString(), InstallationPath("AddIns/AddIn_Probe/"));
    EXPECT_EQ(RunScenarioIn("Probe2", "DescribeHost")["folder"].toString(), InstallationPath("AddIns/"));
    EXPECT_NE(Find("Probe")->GetAW_FPtr("AAddIn", "Init"), Find("Probe2")->GetAW_FPtr("AAddIn", "Init"));
}

TEST_F(AddInManager, FreesTheLinksThatAreLeftYoungestFirst) {
    struct CLink : KW::ALink {
        CLink(std::string& log, char name) : ALink(Find("Probe"), nullptr), Log(log), Name(name) {}
        ~CLink() override { Log += Name; }
        std::string& Log;
        char Name;
        std::unique_ptr<CLink> Owned;
    };
    std::string log;
    new CLink(log, 'a');
    auto owned = std::make_unique<CLink>(log, 'b');
    new CLink(log, 'c');
    (new CLink(log, 'd'))->Owned = std::move(owned);
    CAddInManager::FreeAddIns();
    EXPECT_EQ(log, "dbca");
}

TEST_F(AddInManager, AnAddInLeavesTheRecordOfAHostThatItDoesNotFitUntouched) {
    const Platform::CSharedLibrary library(InstallationPath("AddIns/AddIn_Probe2.so"));
    static int asked = 0;
    static const AW::CHostFunctionTable refusing = {
        .CheckInterface = [](std::uint32_t tag, int version) { return ++asked, tag == 0 && version == 0; }};
    AW::CHostAddInRecord record;
    record.HostName = "Fremd";
    record.HostFunctions = &refusing;
    library.Find<AW::TEntryFunction>("FUNDA")(&record);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(record.Tag == 0 && record.Version == 0 && record.AddInName.isEmpty());
    EXPECT_TRUE(!record.Object && !record.AddInFunctions && !record.Handle && record.DBDefNo == 0);

    library.Find<AW::TEntryFunction>("FUNDA_RO")(&record);
    EXPECT_EQ(record.DBDefNo, AW::kDBDefNo);
    EXPECT_TRUE(record.Tag == 0 && !record.Object && record.HostName == "Fremd");
    // The add-in that the manager has connected goes on as before.
    EXPECT_EQ(Manager().DoCommandLine("-Probe2=4"), 4);
}

TEST_F(AddInManager, AnAddInStopsWithAnAssertionAtAHostTableThatLacksAFunction) {
    // A copy of its own, whose framework no host has connected yet.
    const QString copy = TempPath("AddIn_Copy.so");
    ASSERT_TRUE(QFile::copy(InstallationPath("AddIns/AddIn_Probe2.so"), copy));
    const Platform::CSharedLibrary library(copy);
    const auto entry = library.Find<AW::TEntryFunction>("FUNDA");
    static const auto accept = [](std::uint32_t tag, int version) {
        return tag == AW::kInterfaceTag && version == AW::kInterfaceVersion;
    };
    static const AW::CHostFunctionTable withoutClasses = {
        .CheckInterface = accept,
        .CreateAddInLink = [](AW::AAddIn*, KW::CAddIn* handle) { return handle; },
        .GetHostFunction = [](const char*, const char*) -> KW::TAnyFunction { return nullptr; }};
    static const AW::CHostFunctionTable withoutLink = {.CheckInterface = accept};
    for (const AW::CHostFunctionTable* table :
         std::initializer_list<const AW::CHostFunctionTable*>{&withoutClasses, &withoutLink, nullptr}) {
        AW::CHostAddInRecord record;
        record.HostFunctions = table;
        AnswerNext(kMR_Yes);
        EXPECT_THROW(entry(&record), UTL::XAssert);
        EXPECT_TRUE(!record.Object && !record.AddInFunctions && record.Tag == 0);
    }
}

TEST_F(AddInManager, AnAddInExportsNothingOfTheFramework) {
    QProcess nm;
    nm.start("nm", {"--dynamic", "--defined-only", "--just-symbols", Find("Probe")->GetAddInFileName()});
    ASSERT_TRUE(nm.waitForFinished());
    EXPECT_EQ(nm.readAllStandardOutput().simplified(), "FUNDA FUNDA_RO VX_VersionRecord");
}

} // namespace

#include "tests/probe/Driver.h"
#include "tests/support/Dialogs.h"
#include "tests/support/MainProgram.h"
#include "tests/support/Test.h"

#include "AddIn/Host/AddIn.h"
#include "AddIn/Host/AddInManager.h"
#include "AddIn/Host/Tester.h"
#include "Base/Services/AddInService.h"
#include "Base/Services/Service.h"
#include "Data/MemTable.h"

#include <QMenu>
#include <QTabWidget>

namespace {

/// The add-in service with the probes: "Probe" brings a safety tester, "Probe2" installation and machine testers.
class AddInService : public CProgramTest {
protected:
    void SetUp() override {
        InstallProbes({"Probe", "Probe2"});
        ASSERT_TRUE(StartProgram());
        TakeProbeEvents();
        TakeProbeEvents("Probe2");
        fModules = Service().NewVDEModules();
    }
    void TearDown() override {
        if (fModules)
            Service().DeleteVDEModules(fModules);
        CProgramTest::TearDown();
    }

    static VX::AAddInService& Service() { return *VX::AAddInService::GetService(); }
    QStringList Captions() {
        QStringList captions{"vorher"};
        Service().GetVDEModuleCaptions(fModules, captions);
        return captions;
    }
    static KW::AModule* SafetyTester() {
        return KW::CAddInManager::Manager->getLoadedAddIns()
            .Find("TRAVOLK::Probe")
            ->GetData()
            .getSafetyTesterModules()
            .at(0);
    }

    VDE::CModules* fModules = nullptr;
};

TEST_F(AddInService, FilesTheInstallationAndMachineTestersByCaptionAndImportsThroughThem) {
    VX::AAddInService& service = Service();
    EXPECT_THAT(Captions(), IsEmpty());
    service.FillVDEModules(fModules);
    EXPECT_THAT(Captions(), ElementsAre("Anlagenprüfer A", "Anlagenprüfer B", "Maschinenprüfer"));
    service.FillMachineTesters(fModules);
    EXPECT_THAT(Captions(), ElementsAre("Anlagenprüfer A", "Maschinenprüfer"));
    EXPECT_EQ(service.FindVDEModule(fModules, "Anlagenprüfer A")->GetKind(), AW::kTK_MachineTester);
    service.FillInstallationTesters(fModules);
    EXPECT_THAT(Captions(), ElementsAre("Anlagenprüfer A", "Anlagenprüfer B"));
    for (const char* unknown : {"Maschinenprüfer", "anlagenprüfer b", "Anlagenprüfer", ""})
        EXPECT_EQ(service.FindVDEModule(fModules, unknown), nullptr) << unknown;

    KW::AModule* tester = service.FindVDEModule(fModules, "Anlagenprüfer B");
    ASSERT_TRUE(tester);
    EXPECT_EQ(tester->GetKind(), AW::kTK_PwrInstTester);
    TMemTable circuits, measurements;
    const auto address = [](const void* pointer) { return QString::number(quintptr(pointer), 16).toStdString(); };
    EXPECT_EQ(service.ImportInstallation(tester, 5'000'000'000, &circuits, &measurements, true), 1);
    EXPECT_EQ(service.ImportInstallationSets(tester, 7, {{&measurements, nullptr, &circuits}}), 1);
    EXPECT_THAT(
        TakeProbeEvents("Probe2"),
        ElementsAre("Import Anlagenprüfer B 5000000000 " + address(&circuits) + ' ' + address(&measurements) + " 1",
                    "ImportSets Anlagenprüfer B 7 " + address(&measurements) + ",0," + address(&circuits)));
    AW::CTesterInfo info;
    EXPECT_TRUE(service.GetInstallationTesterInfoEx(tester, info));
    EXPECT_EQ(info.Type, "Anlagenprüfer B");
    EXPECT_EQ(info.SerialNo, "0042");
    EXPECT_EQ(info.NextCalibration, QDate(2027, 3, 31));
}

TEST_F(AddInService, AsksTheTestEquipmentModulesAndTheirInstruments) {
    VX::AAddInService& service = Service();
    service.FillVDEModules(fModules);
    EXPECT_FALSE(service.HasOptionsDialog(service.FindVDEModule(fModules, "Maschinenprüfer")));
    KW::AModule* safety = SafetyTester();
    EXPECT_TRUE(service.HasOptionsDialog(safety));
    service.ExecuteOptionsDialog(safety);
    EXPECT_THAT(TakeProbeEvents(), ElementsAre("Tester.ExecuteOptionsDialog"));

    std::vector<KW::ATester*> found;
    KW::CDetectionHandler handler;
    handler.OnAddTester = [&](KW::ATester* tester) { found.push_back(tester); };
    safety->DetectTester(handler);
    ASSERT_EQ(found.size(), 2U);
    AW::CTesterInfo info;
    EXPECT_TRUE(service.GetTesterInfoEx(found[0], info));
    EXPECT_EQ(info.Type, "PX 1");
    EXPECT_EQ(info.SerialNo, "SN-COM1");
    EXPECT_EQ(info.VersionText, "1.0");
    // A safety tester's module has no instrument of its own.
    EXPECT_FALSE(service.GetInstallationTesterInfoEx(safety, info));
}

TEST_F(AddInService, AnswersNeutrallyWithoutTheAddInsOrAModule) {
    VX::AAddInService& service = Service();
    service.DeleteVDEModules(nullptr);
    service.FillVDEModules(nullptr);
    service.ExecuteOptionsDialog(nullptr);
    AW::CTesterInfo info;
    TMemTable dataSet;
    const auto neutral = [&](KW::AModule* module) {
        return !service.HasOptionsDialog(module) && !service.GetInstallationTesterInfoEx(module, info) &&
               service.ImportInstallation(module, 1, &dataSet, &dataSet, false) == 0 &&
               service.ImportInstallationSets(module, 1, {{&dataSet}}) == 0;
    };
    EXPECT_TRUE(neutral(nullptr));
    EXPECT_FALSE(service.GetTesterInfoEx(nullptr, info));
    QStringList captions{"vorher"};
    service.GetVDEModuleCaptions(nullptr, captions);
    EXPECT_THAT(captions, IsEmpty());
    EXPECT_EQ(service.FindVDEModule(nullptr, "Anlagenprüfer A"), nullptr);

    // The modules go with their add-ins; what was found of them earlier is not asked.
    service.FillVDEModules(fModules);
    KW::AModule* installation = service.FindVDEModule(fModules, "Anlagenprüfer A");
    KW::AModule* safety = SafetyTester();
    KW::CAddInManager::FreeAddIns();
    EXPECT_TRUE(neutral(installation));
    EXPECT_TRUE(neutral(safety));
    service.ExecuteOptionsDialog(safety);
    EXPECT_EQ(service.FindVDEModule(fModules, "Anlagenprüfer A"), nullptr);
    service.FillVDEModules(fModules);
    EXPECT_THAT(Captions(), IsEmpty());

    KW::CAddInManager::LoadAddIns();
    service.FillInstallationTesters(fModules);
    EXPECT_THAT(Captions(), ElementsAre("Anlagenprüfer A", "Anlagenprüfer B"));
}

TEST_F(AddInService, TheTesterListOpensForACallerAndOffersWhatItFoundInTheCallersMenu) {
    QMenu menu;
    menu.addAction("alt");
    InNextDialog([](Form& list) {
        EXPECT_EQ(list.Find<QTabWidget>("fPC_Tester")->currentIndex(), 1);
        EXPECT_EQ(list.Rows("fG_Tester").size(), 3);
        list.Press("Schließen");
    });
    EXPECT_EQ(VX::AService::GetService()->TesterListCall(true, true, &menu), 3);
    QStringList offered;
    for (const QAction* item : menu.actions())
        offered << item->text();
    EXPECT_THAT(offered, ElementsAre("PX 1 [COM1]", "PX 2"));
    EXPECT_THAT(TakeProbeEvents(), ElementsAre("DetectTester", "SetPCMode 1"));

    // Without a detection it shows what the last one found, and leaves the instruments to themselves when asked to.
    InNextDialog([](Form& list) {
        EXPECT_EQ(list.Rows("fG_Tester").size(), 3);
        list.Press("Schließen");
    });
    EXPECT_EQ(VX::AService::GetService()->TesterListCall(false, false, nullptr), 3);
    EXPECT_THAT(TakeProbeEvents(), ElementsAre("SetPCMode 0"));
    EXPECT_EQ(menu.actions().size(), 2);

    // The main window's command shows the modules and detects nothing.
    InNextDialog([](Form& list) {
        EXPECT_EQ(list.Find<QTabWidget>("fPC_Tester")->currentIndex(), 0);
        list.Press("Schließen");
    });
    VX::AService::GetService()->ShowTesterList();
    EXPECT_THAT(TakeProbeEvents(), Not(Contains("DetectTester")));
}

} // namespace

#include "AddIn/Host/AddInManager.h"
#include "BTL/Ini.h"
#include "Platform/Files.h"
#include "tests/probe/Driver.h"
#include "tests/support/Test.h"

#include <QProcess>
#include <QTest>
#include <QTextEdit>
#include <QUrlQuery>

namespace {

class AddInUtility : public testing::Test {
protected:
    void SetUp() override {
        LoadProbes({"Probe", "Probe2"});
        // The desktop's opener notes what it is given.
        Put(TempPath("bin/xdg-open"), "#!/bin/sh\nprintf %s \"$1\" > \"$TMPDIR/opened\"\n");
        QFile::setPermissions(TempPath("bin/xdg-open"), QFile::ReadOwner | QFile::ExeOwner);
        qputenv("PATH", TempPath("bin:").toUtf8() + qgetenv("PATH"));
    }
    void TearDown() override { KW::CAddInManager::FreeAddIns(); }

    static void Put(const QString& path, const QString& text) {
        Platform::MakeFolder(QFileInfo(path).path());
        Platform::WriteTextFile(path, text);
    }
    static QString Opened() {
        return QFile::exists(TempPath("opened")) ? Platform::ReadTextFile(TempPath("opened")) : "";
    }
    static QString Ini(const QString& probe) { return InstallationPath("UserData/Ini/AddIn_" + probe + ".ini"); }
    static QString Package() { return Platform::UserFolder(Platform::EUserFolder::Desktop) + "/AddIn_Probe.kpx"; }
    static QString Unzip(const QStringList& arguments) {
        QProcess unzip;
        unzip.start("unzip", arguments);
        EXPECT_TRUE(unzip.waitForFinished() && unzip.exitCode() == 0);
        return unzip.readAllStandardOutput();
    }
};

TEST_F(AddInUtility, TwoAddInsKeepTheirOwnNamesSettingsAndLogs) {
    RunScenario("WriteLog", {{"text", "of an earlier start"}});
    int port = 0;
    for (const QString probe : {"Probe", "Probe2"}) {
        RunScenarioIn(probe, "SaveSettings", {{"port", ++port}});
        RunScenarioIn(probe, "WriteLog", {{"text", probe}});
    }
    port = 0;
    for (const QString probe : {"Probe", "Probe2"}) {
        EXPECT_EQ(BTL::AIni(Ini(probe), "STANDARD").ReadString("AddIn name"), probe);
        EXPECT_EQ(BTL::AIni(Ini(probe), "COMMUNICATION").ReadInt("Used port", 0), ++port);
        EXPECT_EQ(Platform::ReadTextFile(InstallationPath("UserData/Log/AddIn_" + probe + ".log")),
                  QString("%1\r\n\tKernel:\tPRAXIMO / v11F04\r\n\tAddIn:\t\t%2 / v11.0.4\r\n%1\r\na\n%2\r\n")
                      .arg(QString(64, 'H'), probe));
    }
}

TEST_F(AddInUtility, SettingsMendOddValuesAndReportAFailedSave) {
    RunScenario("ReadSettings");
    Platform::MakeFolder(Ini("Probe2"));
    EXPECT_EQ(RunScenarioIn("Probe2", "SaveSettings")["saved"], false);
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("AddIn_Probe2.ini")));
}

TEST_F(AddInUtility, ShowsTheReadMeUntilTheUserSwitchesItOffAndThenAsHelp) {
    KW::CAddIn& probe = **KW::CAddInManager::Manager->getLoadedAddIns().begin();
    EXPECT_FALSE(probe.HasHelp());
    Put(InstallationPath("AddIns/AddIn_Probe/Docs/Readme_ger.rtf"), R"({\rtf1 {\b Willkommen} zur Pr\'fcfung})");
    for (const bool switchOff : {false, true}) {
        InNextDialog([&](Form& dialog) {
            EXPECT_EQ(dialog.Find<QTextEdit>("fREd_Info")->toPlainText(), "Willkommen zur Prüfung");
            dialog.Check("Diesen Hinweis nicht mehr anzeigen", switchOff);
            dialog.Screenshot("FirstUse");
            dialog.Press("OK");
        });
        RunScenario("FirstUse");
    }
    RunScenario("FirstUse");

    InNextDialog([](Form& dialog) {
        dialog.Screenshot("ReadMe");
        dialog.Key("Esc");
    });
    probe.ExecuteHelp(nullptr);

    const QString manual = InstallationPath("AddIns/AddIn_Probe/Docs/Manual_eng.pdf");
    Put(manual, "");
    Put(InstallationPath("UserData/Ini/Language.ini"), "[MAIN]\nLanguage=English");
    probe.ExecuteHelp(nullptr);
    EXPECT_EQ(Opened(), manual);
}

TEST_F(AddInUtility, TheInfoWindowSwitchesTheSupportModeAndWritesAMail) {
    RunScenario("SaveSettings");
    InNextDialog([](Form& dialog) {
        dialog.Screenshot("Info");
        EXPECT_EQ(dialog.Text("fLbl_TesterName"), "Tests,\nzweite Zeile");
        ChooseInNextPopup("Support mode");
        QTest::mousePress(dialog.Window(), Qt::RightButton, Qt::ShiftModifier);
        EXPECT_TRUE(WaitFor([] { return !BTL::AIni(Ini("Probe"), "COMMUNICATION").ReadBool("Logging active", true); }));
        QTest::mouseRelease(dialog.Window(), Qt::RightButton);

        ChooseInNextPopup("E-Mail - Addin request");
        dialog.Press("fImg_Email_PR");
        EXPECT_EQ(Opened(), "mailto:addins@example.invalid?subject=Anfrage%20zum%20AddIn%20Probe");
        QTest::mouseClick(dialog.Find("fLbl_Version"), Qt::LeftButton);
    });
    RunScenario("ShowInfo");
}

TEST_F(AddInUtility, TheSupportPackageOpensWithUnzip) {
    RunScenario("BuildSupportPackage");
    EXPECT_FALSE(QFile::exists(Package()));
    EXPECT_EQ(Opened(), "");

    RunScenario("SaveSettings");
    Put(TempPath("a/Notiz.txt"), "erste");
    Put(TempPath("b/Notiz.txt"), "zweite");
    RunScenario("BuildSupportPackage", {{"files", QStringList{TempPath("a/Notiz.txt"), TempPath("b/Notiz.txt")}}});
    EXPECT_EQ(Unzip({"-Z1", Package()}), "AddIn_Probe.ini\nNotiz.txt\n");
    EXPECT_EQ(Unzip({"-p", Package(), "Notiz.txt"}), "erste");
    const QUrlQuery mail((QUrl(Opened(), QUrl::StrictMode)));
    EXPECT_EQ(mail.queryItemValue("attach"), Package());
    EXPECT_THAT(Opened().toStdString(), HasSubstr("h%C3%A4ngen%20Sie%20die%20Datei%20AddIn_Probe.kpx"));
}

TEST_F(AddInUtility, ASupportPackageThatCannotBeWrittenOpensNoMail) {
    RunScenario("SaveSettings");
    Platform::MakeFolder(Package());
    RunScenario("BuildSupportPackage");
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("konnten nicht")));
    EXPECT_EQ(Opened(), "");
}

} // namespace

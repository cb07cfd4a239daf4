#include "tests/support/Test.h"
#include "tools/lumet/LM_MainDailog.h"

#include <QClipboard>
#include <QFile>

namespace {

TEST(Lumet, ListsTheFoldersAndCreatesNone) {
    const CProgramResult result = RunProgram("VX8_Lumet");
    EXPECT_EQ(result.ExitCode, 0);
    const QStringList lines = QString::fromStdString(result.Output).split('\n');
    EXPECT_EQ(lines.first(), "Prorgam paths:");
    EXPECT_THAT(lines, Contains("  UserDBPath = " + InstallationPath("UserData/DB") + '/'));
    EXPECT_THAT(lines, Contains("  CSIDL_PROFILE = " + qEnvironmentVariable("HOME") + '/'));
    EXPECT_THAT(lines, Contains("  CSIDL_PRINTERS = "));
    EXPECT_FALSE(QFile::exists(InstallationPath("UserData/DB")));
}

TEST(Lumet, CopiesTheListingThatItShows) {
    TLM_MainDailog window;
    window.Show();
    Form form(window);
    form.Menu("Copy to Clipboard");
    form.Screenshot("Lumet");
    EXPECT_EQ(form.Text("fMemo"), QGuiApplication::clipboard()->text());
    EXPECT_EQ(form.Text("fMemo").toStdString(), RunProgram("VX8_Lumet").Output);
}

TEST(Lumet, OpensOnARealDisplay) {
    const CDisplay display;
    CProgram lumet("VX8_Lumet", {}, &display);
    display.XDoTool({"windowactivate", "--sync", display.WaitForWindow("^Lumet$")});
    display.XDoTool({"key", "alt+F4"});
    EXPECT_EQ(lumet.Wait(30'000).ExitCode, 0);
}

} // namespace

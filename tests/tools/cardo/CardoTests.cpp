#include "BTL/Ini.h"
#include "Platform/Files.h"
#include "tests/support/Test.h"
#include "tools/cardo/KR_DLG_Main.h"

#include <QDir>

#include <list>
#include <sys/resource.h>

namespace {

QString GivenFile(const QByteArray& content) {
    const QString path = TempPath("a b.ini");
    Platform::WriteFile(path, content);
    return path;
}

int Cardo(const QString& file, const QString& section, const QString& entry) {
    return RunProgram("Cardo", {"-file(" + file + ", " + section + ")", entry}).ExitCode;
}

TEST(Cardo, WritesAnEntryAndKeepsTheRest) {
    const QString file = GivenFile("; note\n[S]\nB=1\nA=2\n");
    EXPECT_EQ(Cardo(file, "S", "-param(K,v, *.* (ä) -file(x,y))"), 0);
    EXPECT_EQ(Cardo(file, "s", "-param(b,3)"), 0);
    EXPECT_EQ(Cardo(file, "S", "-param(NoValue,)"), 0);
    EXPECT_EQ(Platform::ReadTextFile(file), "; note\n[S]\nB=3\nA=2\nK=v, *.* (ä) -file(x,y)\n");
}

TEST(Cardo, WritesASecretOnlyEnciphered) {
    const QString file = GivenFile("");
    for (const QString secret : {"geheim", "geheim)1", "geheim(1", "geheim \"1"}) {
        EXPECT_EQ(Cardo(file, "S", "-paramCrypt(K," + secret + ")"), 0);
        EXPECT_FALSE(Platform::ReadFile(file).contains("geheim"));
        EXPECT_EQ(BTL::CCardoEx(file, "S").ReadCryptString("K"), secret);
    }
}

TEST(Cardo, EditsAPlainFileByWholeKeys) {
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"AuxPort = 9\r\n# \xFC\r\nPort=1\r\n", "AuxPort = 9\r\n# \xFC\r\nPort = 5\r\n"},
        {"#Port = 1\n# Port = 2\n#AuxPort = 3\n", "#Port = 1\n# Port = 2\nPort = 5\n#AuxPort = 3\n"},
        {"Name = Port\nPorts = 1", "Name = Port\nPorts = 1\nPort = 5\n"},
    };
    for (const auto& [before, after] : cases) {
        const QString file = GivenFile(before);
        EXPECT_EQ(Cardo(file, " ", "-param(Port,5)"), 0);
        EXPECT_EQ(Platform::ReadFile(file), after);
    }
}

TEST(Cardo, ReportsAFailedWrite) {
    for (const QString section : {"S", ""}) {
        const auto result = RunProgram("Cardo", {"-file(" + TempPath("no/a.ini") + "," + section + ")", "-param(K,v)"});
        EXPECT_EQ(result.ExitCode, 1);
        EXPECT_THAT(result.Errors, HasSubstr("no/a.ini"));
    }
}

TEST(Cardo, LeavesTheOldFileWhenKilledHalfWay) {
    const QByteArray before = "[S]\nK=old\n" + QByteArray("; filler\n").repeated(10'000);
    const QString file = GivenFile(before);
    QProcess cardo;
    // The system kills a process that writes beyond this size.
    cardo.setChildProcessModifier([] {
        const rlimit half{45'000, 45'000}, none{};
        setrlimit(RLIMIT_FSIZE, &half);
        setrlimit(RLIMIT_CORE, &none);
    });
    cardo.start(InstallationPath("Bin/Cardo"), {"-file(" + file + ",S)", "-param(K,new)"});
    ASSERT_TRUE(cardo.waitForFinished());
    EXPECT_EQ(cardo.exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(Platform::ReadFile(file) == before);
    EXPECT_EQ(Cardo(file, "S", "-param(K,new)"), 0);
}

TEST(Cardo, LosesNoEntryOfAnotherProcess) {
    const QString file = GivenFile(QByteArray("; filler\n").repeated(10'000));
    std::list<CProgram> writers;
    for (int i = 0; i < 8; ++i)
        writers.emplace_back("Cardo", QStringList{"-file(" + file + ",S)", QString("-param(K%1,v)").arg(i)});
    for (CProgram& writer : writers)
        EXPECT_EQ(writer.Wait().ExitCode, 0);
    EXPECT_EQ(BTL::CCardoEx(file).ReadSection("S").size(), 8);
}

TEST(Cardo, EditsAValueInItsDialog) {
    const QString file = GivenFile("[S]\nK=old\n");
    const CDisplay display;
    CProgram cardo("Cardo", {}, &display);
    display.XDoTool({"windowactivate", "--sync", display.WaitForWindow("^PRAXIMO Cardo$")});
    display.XDoTool({"type", file});
    display.XDoTool({"key", "alt+w", "n", "e", "w", "Return"});
    EXPECT_EQ(cardo.Wait(30'000).ExitCode, 0);
    EXPECT_EQ(Platform::ReadFile(file), "[S]\nK=new\n");
}

TEST(Cardo, WritesTheSectionAndKeyAsTypedThoughLongerOnesAreKnown) {
    const QString file = GivenFile("[S2]\nK2=old\n");
    InNextDialog([&](Form& dialog) {
        dialog.Type("Datei", file);
        dialog.Type("Abschnitt", "S");
        dialog.Type("Parameter", "K");
        EXPECT_EQ(dialog.Text("Abschnitt") + ' ' + dialog.Text("Parameter"), "S K");
        dialog.Type("Wert", "new");
        dialog.Press("OK");
    });
    Platform::Create<TDLG_Main>(nullptr)->ShowModal();
    EXPECT_EQ(Platform::ReadFile(file), "[S2]\nK2=old\n\n[S]\nK=new\n");
}

} // namespace

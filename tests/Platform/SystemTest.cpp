#include "Platform/Exception.h"
#include "Platform/FileDialogs.h"
#include "Platform/Files.h"
#include "Platform/Process.h"
#include "Platform/Replacement.h"
#include "Platform/Secrets.h"
#include "Platform/SharedLibrary.h"
#include "Platform/SingleInstance.h"
#include "tests/support/Test.h"

#include <filesystem>

#include <QScopeGuard>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Platform;

namespace {

int ModeOf(const QString& path) {
    return static_cast<int>(std::filesystem::status(path.toStdString()).permissions());
}

TEST(Files, DecodesUtf8AndFallsBackToWindows1252) {
    for (const char* bytes : {"Prüf €", "\xEF\xBB\xBFPrüf €",
                              "Pr\xFC"
                              "f \x80"})
        EXPECT_EQ(DecodeText(bytes), "Prüf €");
    EXPECT_EQ(DecodeText("Ma\xDF"), "Maß"); // Looks like the beginning of a UTF-8 sequence.
    EXPECT_EQ(DecodeText(QByteArray("\xFF\xFE\xFC\0", 4)), "ü");
    EXPECT_EQ(ToWindows1252("ü€ŸΩ"), "\xFC\x80\x9F?");
}

TEST(Files, AWriteKilledHalfWayLeavesTheOldFile) {
    WriteFile(TempPath("a.ini"), "old");
    EXPECT_EQ(RunProgram(PROBE, {"-Write", TempPath("a.ini")}).ExitCode, -1);
    EXPECT_EQ(ReadFile(TempPath("a.ini")), "old");
}

TEST(Files, AReplacementClearsWhatAKilledOneLeftButNotWhatAnotherIsWriting) {
    const QString target = TempPath("VX.fdb");
    WriteFile(target, "old");
    EXPECT_EQ(RunProgram(PROBE, {"-Replace", target}).ExitCode, -1);
    const auto folders = [] { return QDir(TempPath()).entryList({".praximo-*"}, QDir::Dirs | QDir::Hidden); };
    ASSERT_EQ(folders().size(), 1);

    CReplacement writing(target);
    WriteFile(writing.Path(), "other");
    {
        CReplacement next(target);
        WriteFile(next.Path(), "new");
        next.Commit();
    }
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_THAT(folders(), ElementsAre(QFileInfo(writing.Path()).dir().dirName()));
    EXPECT_EQ(ReadFile(writing.Path()), "other");
}

TEST(Files, FailuresAreRaisedAndPrivateThingsStayPrivate) {
    EXPECT_THROW(ReadFile(TempPath("missing")), EFileError);
    EXPECT_THROW(WriteFile(TempPath("missing/a"), "x"), EFileError);

    WriteFile(TempPath("private"), "1", EFileAccess::OwnerOnly);
    WriteFile(TempPath("private"), "2");
    EXPECT_EQ(ModeOf(TempPath("private")), 0600);

    MakeFolder(TempPath("open"));
    MakePrivateFolder(TempPath("open"));
    EXPECT_EQ(ModeOf(TempPath("open")), 0700);
    QFile::link(TempPath("open"), TempPath("planted"));
    EXPECT_THROW(MakePrivateFolder(TempPath("planted")), EFileError);
}

TEST(Files, ALogIsWrittenOnlyIntoARegularFileOfItsOwnName) {
    WriteFile(TempPath("target"), "bleibt");
    QFile::link(TempPath("target"), TempPath("link.log"));
    QFile::link(TempPath("missing/x"), TempPath("dangling.log"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(TempPath("pipe.log")), 0600), 0);
    MakeFolder(TempPath("folder.log"));
    // With somebody reading it, a pipe opens for writing.
    const int reader = ::open(QFile::encodeName(TempPath("pipe.log")), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const auto closeReader = qScopeGuard([reader] { ::close(reader); });
    for (const char* name : {"link.log", "dangling.log", "pipe.log", "folder.log", "missing/a.log"})
        for (const ELogMode mode : {ELogMode::Empty, ELogMode::Append}) {
            QFile log(TempPath(name));
            EXPECT_FALSE(OpenLog(log, mode)) << name;
        }
    EXPECT_EQ(ReadFile(TempPath("target")), "bleibt");
    EXPECT_FALSE(QFile::exists(TempPath("missing")));

    // Its mode decides whether a run continues the log or starts it afresh; a new one is the user's alone.
    const std::pair<ELogMode, QByteArray> modes[] = {{ELogMode::Append, "alt neu"}, {ELogMode::Empty, " neu"}};
    for (const auto& [mode, written] : modes) {
        WriteFile(TempPath("a.log"), "alt");
        QFile log(TempPath("a.log"));
        ASSERT_TRUE(OpenLog(log, mode));
        log.write(" neu");
        log.close();
        EXPECT_EQ(ReadFile(TempPath("a.log")), written);
    }
    QFile fresh(TempPath("new.log"));
    ASSERT_TRUE(OpenLog(fresh, ELogMode::Append));
    EXPECT_EQ(ModeOf(TempPath("new.log")), 0600);
}

TEST(Files, ReadingRefusesWhatIsNoRegularFile) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(TempPath("pipe")), 0600), 0);
    MakeFolder(TempPath("folder"));
    QFile::link(TempPath("pipe"), TempPath("link"));
    for (const QString& path : {TempPath("pipe"), TempPath("folder"), TempPath("link"), QString("/dev/zero")}) {
        try {
            ReadFile(path);
            ADD_FAILURE() << path.toStdString();
        } catch (const EFileError& error) {
            EXPECT_THAT(error.what(), HasSubstr("keine gewöhnliche Datei")) << path.toStdString();
        }
    }
}

TEST(FileDialogs, ChooseAndCancel) {
    const CFileChoice choice{.Filter = "Sicherungen|*.fbk|Alle|*.*", .DefaultExtension = "fbk"};
    ChooseNextFile(TempPath("neu"));
    EXPECT_EQ(ChooseFileToSave(choice), TempPath("neu.fbk"));

    WriteFile(TempPath("alt.fbk"), "x");
    ChooseNextFile(TempPath("alt.fbk"));
    AnswerNext(kMR_Yes);
    EXPECT_EQ(ChooseFileToSave(choice), TempPath("alt.fbk"));
    ChooseNextFile(TempPath("alt.fbk"));
    EXPECT_EQ(ChooseFileToOpen(choice), TempPath("alt.fbk"));
    ChooseNextFile(InstallationPath());
    EXPECT_EQ(ChooseFolder("Ordner"), InstallationPath());
    ChooseNextFile("");
    EXPECT_EQ(ChooseFileToOpen(choice), "");
}

TEST(Secrets, OnlyTheSameKeyReadsAnUnchangedText) {
    const QString stored = EncryptSecret("geheim ü");
    EXPECT_EQ(DecryptSecret(stored), "geheim ü");
    EXPECT_NE(EncryptSecret("geheim ü"), stored);
    EXPECT_EQ(DecryptSecret(EncryptSecret("")), "");
    EXPECT_EQ(ModeOf(DefaultKeyFile()), 0600);

    EXPECT_FALSE(DecryptSecret("AAAA" + stored.mid(4)));
    EXPECT_FALSE(DecryptSecret("geheim"));
    EXPECT_FALSE(DecryptSecret(EncryptSecret("x", TempPath("other.key"))));
    WriteFile(TempPath("other.key"), "short");
    EXPECT_THROW(EncryptSecret("x", TempPath("other.key")), EFileError);
}

TEST(Secrets, PasswordsAreHashed) {
    const QString hash = HashPassword("Paßwort");
    EXPECT_TRUE(hash.startsWith("$argon2id$"));
    EXPECT_TRUE(VerifyPassword("Paßwort", hash));
    EXPECT_FALSE(VerifyPassword("paßwort", hash));
    EXPECT_FALSE(VerifyPassword("", ""));
}

TEST(SingleInstance, ALaterProcessGetsTheAnswerAndADeadOneIsReplaced) {
    {
        // One that only asks, while none runs, keeps no program from becoming the first.
        const CSingleInstance asking("*Probe*", {}, false);
        EXPECT_FALSE(asking.IsFirst());
        EXPECT_TRUE(CSingleInstance("*Probe*").IsFirst());
        EXPECT_EQ(asking.Send("nobody there"), std::nullopt);
    }
    CProgram first(PROBE, {"-Serve", "-Password", "geheim", "-paramCrypt(K,geheim)"});
    ASSERT_TRUE(first.WaitForOutput("first"));
    EXPECT_FALSE(ReadFile(QString("/proc/%1/cmdline").arg(first.Process().processId())).contains("geheim"));
    EXPECT_TRUE(QFile::exists(RuntimeFolder() + "/Probe.lock"));

    const CSingleInstance later("*Probe*");
    EXPECT_FALSE(later.IsFirst());
    EXPECT_EQ(later.Send("ä\nb"), -3);
    EXPECT_EQ(later.Send(QString(300'000, 'x')), -300'000);
    EXPECT_EQ(later.Send("die"), std::nullopt);
    first.Wait();
    EXPECT_EQ(later.Send("nobody there"), std::nullopt);

    CProgram next(PROBE, {"-Serve"});
    ASSERT_TRUE(next.WaitForOutput("first"));
    EXPECT_EQ(later.Send(""), 0);
}

TEST(SingleInstance, ALaterProcessThatListensIsReachedOnceTheFirstHasEnded) {
    CProgram first(PROBE, {"-Serve"});
    ASSERT_TRUE(first.WaitForOutput("first"));
    CProgram second(PROBE, {"-Serve"});
    ASSERT_TRUE(second.WaitForOutput("later"));
    const CSingleInstance sender("*Probe*");
    EXPECT_EQ(sender.Send("die"), std::nullopt);
    first.Wait();
    EXPECT_TRUE(WaitFor([&] { return sender.Send("abc") == -3; })) << "the second has taken over";
    EXPECT_FALSE(sender.IsFirst()) << "one that only sends never does";
}

TEST(Process, NoShellReadsTheArgumentsAndFailuresAreRaised) {
    StartProgram("touch", {"a b; $(c)"}, TempPath());
    EXPECT_TRUE(WaitFor([] { return QFile::exists(TempPath("a b; $(c)")); }));
    EXPECT_THROW(StartProgram(TempPath("missing")), Exception);
    EXPECT_THROW(OpenDocument("--help"), Exception);
}

TEST(Process, AnEndedProcessHasItsCodeAndHasWrittenAllItsOutput) {
    const CProgramResult result = RunProgram(PROBE, {"-End"});
    EXPECT_EQ(result.ExitCode, 7);
    EXPECT_EQ(result.Output, "written through both");
    EXPECT_EQ(result.Errors, "and the errors");
}

TEST(SharedLibrary, FindsFunctionsAndReportsWhatDoesNotLoad) {
    const CSharedLibrary library(ModuleFileOf(reinterpret_cast<const void*>(&qVersion)));
    EXPECT_STREQ(library.Find<const char*()>("qVersion")(), qVersion());
    EXPECT_EQ(library.Find<void()>("Missing"), nullptr);
    EXPECT_THROW(CSharedLibrary(TempPath("missing.so")), EFileError);
}

TEST(SharedLibrary, OfTheSystemIsFoundByItsNameAndNeverByAPath) {
    EXPECT_EQ(CSharedLibrary::OfSystem("libc.so.6").Find<size_t(const char*)>("strlen")("Prüfung"), 8U);
    EXPECT_THROW(CSharedLibrary::OfSystem("libmissing.so.9"), EFileError);
    // Even a path to a library that loads.
    EXPECT_THROW(CSharedLibrary::OfSystem(ModuleFileOf(reinterpret_cast<const void*>(&qVersion))), EFileError);
}

TEST(Application, WithoutADisplayNothingWaits) {
    const CProgramResult result = RunProgram(PROBE, {"-Ask"});
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Output, "2 7 []\n");
    EXPECT_EQ(result.Errors, "Frage: Wirklich?\n");
}

TEST(Application, AModalFormEndsAlsoWhenTheHandlerThatEndsItHandlesEvents) {
    // Qt's own event dispatcher, which the sanitizer build uses, forgets more easily than GLib's.
    qputenv("QT_NO_GLIB", "1");
    CProgram probe(PROBE, {"-EndWhileHandlingEvents"});
    EXPECT_EQ(probe.Wait(30'000).Output, "result 1\n");
}

TEST(Application, OnARealDisplayOnlyTheToolWindowTakesClicksBesideAModalForm) {
    const CDisplay display;
    CProgram probe(PROBE, {"-Windows"}, &display);
    display.WaitForWindow("^Liste$");
    const auto click = [&](const QString& title) {
        display.XDoTool({"mousemove", "--window", display.WaitForWindow(title), "100", "100", "click", "1"});
    };
    click("^Start$");
    click("^Werkzeug$");
    ASSERT_TRUE(probe.WaitForOutput("tool"));
    click("^Liste$");
    EXPECT_EQ(probe.Wait().Output, "tool\nresult 1\n");
}

} // namespace

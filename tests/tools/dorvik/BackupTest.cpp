#include "tests/tools/dorvik/Fixture.h"

#include "BTL/Folders.h"
#include "BTL/Ini.h"
#include "DB/LoginData.h"
#include "Platform/Files.h"
#include "Platform/Secrets.h"
#include "tools/dorvik/FileNames.h"

#include <QStandardPaths>

#include <sys/stat.h>

namespace {

class CommandLine : public DorvikTest {
protected:
    CProgramResult Dorvik(const QStringList& arguments) {
        return RunProgram("Dorvik", QStringList{"-DB", fDatabase.Login.getDatabaseURL()} + fLogin + arguments);
    }

    /// Files that must never be restored, made from the good backup.
    QStringList BadBackups(const QString& backup) {
        const QByteArray good = Platform::ReadFile(backup);
        QStringList files{TempPath("missing.fbk")};
        for (const QByteArray& content : {good.left(good.size() / 2), good.chopped(1024), QByteArray("Hallo\n"), {}}) {
            files << TempPath(QString("bad%1.fbk").arg(files.size()));
            Platform::WriteFile(files.last(), content);
        }
        return files;
    }

    QStringList fLogin;
};

TEST_F(CommandLine, BacksUpADatabaseInUseAndRestoresIt) {
    BTL::AIni mainSettings(BTL::GetUserIniPath() + "VX.ini");
    fDatabase.Login.WriteTo(mainSettings, "DB-InterBase");
    fDatabase.Connect();
    ASSERT_EQ(RunProgram("Dorvik", {"-Backup"}).ExitCode, 5);
    EXPECT_FALSE(QFile::permissions(fBackup) & (QFile::ReadGroup | QFile::ReadOther));
    fDatabase.Execute("delete from REPORT");

    const auto refused = Dorvik({"-Restore", fBackup});
    EXPECT_EQ(refused.ExitCode, 4);
    EXPECT_THAT(refused.Errors, HasSubstr("wird gerade benutzt"));
    EXPECT_EQ(CountReports(), 0);

    const auto restored = Dorvik({"-Restore", fBackup});
    EXPECT_EQ(restored.ExitCode, 6);
    EXPECT_THAT(restored.Errors, HasSubstr(("Die Datenbank „Prüf DB.fdb“ (" + fDatabase.Login.Database +
                                            ") wird durch die Sicherung „" + fBackup + "“ ersetzt.")
                                               .toStdString()))
        << "without -Quiet the run says which database it replaces";
    EXPECT_EQ(CountReports(), 2000);
    EXPECT_FALSE(QFile::permissions(fDatabase.Login.Database) & (QFile::ReadGroup | QFile::ReadOther));
    EXPECT_THAT(Files(), ElementsAre("Prüf DB.fdb", "Prüf_DB.fbk"));
}

TEST_F(CommandLine, AfterTheMainProgramsFirstStartBacksUpItsDatabase) {
    ASSERT_EQ(RunProgram("VX", {"-Exit"}).ExitCode, 0);
    BTL::AIni ini(BTL::GetUserIniPath() + "VX.ini");
    DB::CDbLoginData login;
    login.ReadFrom(ini, "DB-InterBase");
    const QString database = login.Database;
    ASSERT_TRUE(database.endsWith(".FDB"));
    EXPECT_EQ(RunProgram("Dorvik", {"-Backup", "-Quiet"}).ExitCode, 5);
    EXPECT_TRUE(QFile::exists(database.chopped(3) + "fbk"));
}

TEST_F(CommandLine, ADatabaseMissingAtItsPathIsNeitherMadeNorBackedUp) {
    fDatabase.Login.Database = TempPath("Ausgehängt/Prüf DB.fdb");
    const auto result = Dorvik({"-Backup", "-Quiet"});
    EXPECT_EQ(result.ExitCode, 3);
    EXPECT_THAT(result.Errors, HasSubstr(fDatabase.Login.Database.toStdString()));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(fDatabase.Login.Database).path()));
}

TEST_F(CommandLine, GbakRestoresOurBackup) {
    ASSERT_EQ(Dorvik({"-Backup", TempPath() + '/', "-AppendDate"}).ExitCode, 5);
    const QStringList backups = QDir(TempPath()).entryList({"Prüf_DB_*_*_20*_*_*_*.fbk"});
    ASSERT_EQ(backups.size(), 1);

    QFile::rename(TempPath(backups.first()), TempPath("copy.fbk"));
    fDatabase.Login.Database = TempPath("copy.fdb");
    const QStringList arguments{"-c", "-user", "sysdba", TempPath("copy.fbk"), fDatabase.Login.Database};
    EXPECT_EQ(RunProgram(QStandardPaths::findExecutable("gbak"), arguments).ExitCode, 0);
    EXPECT_EQ(CountReports(), 2000);
}

TEST_F(CommandLine, ABadBackupLeavesTheDatabaseAsItWas) {
    ASSERT_EQ(Dorvik({"-Backup"}).ExitCode, 5);
    const QByteArray before = Platform::ReadFile(fDatabase.Login.Database);
    for (const QString& file : BadBackups(fBackup) + QStringList{fDatabase.Login.Database}) {
        const auto result = Dorvik({"-Restore", file, "-Quiet"});
        EXPECT_EQ(result.ExitCode, 4) << qPrintable(file);
        EXPECT_THAT(result.Errors, HasSubstr("nicht wiederhergestellt"));
        EXPECT_THAT(result.Output, IsEmpty()) << "a script's log holds our message alone";
        EXPECT_THAT(result.Errors, Not(AnyOf(HasSubstr("Press return"), HasSubstr("wird durch die Sicherung"))));
        EXPECT_TRUE(Platform::ReadFile(fDatabase.Login.Database) == before) << qPrintable(file);
        // The message says what to do where the file is plainly the wrong one.
        if (file.endsWith("missing.fbk")) {
            EXPECT_THAT(result.Errors, HasSubstr("Bitte wählen Sie eine vorhandene Sicherung."));
        } else if (file.endsWith("bad3.fbk")) {
            EXPECT_THAT(result.Errors, HasSubstr("keine Sicherung, die sich hier wiederherstellen lässt"));
        }
    }
    EXPECT_THAT(Files(), ElementsAre("Prüf DB.fdb", "Prüf_DB.fbk"));
}

TEST_F(CommandLine, AFailedBackupKeepsTheEarlierOne) {
    ASSERT_EQ(Dorvik({"-Backup"}).ExitCode, 5);
    const QByteArray earlier = Platform::ReadFile(fBackup);
    AddReports(170'000);

    // No file may grow beyond 8 MB: to the engine, a full disk.
    const auto full =
        RunProgram("/bin/bash", {"-c", R"(trap '' XFSZ; ulimit -f 8192; exec "$@")", "bash",
                                 InstallationPath("Bin/Dorvik"), "-DB", fDatabase.Login.Database, "-Backup"});
    EXPECT_EQ(full.ExitCode, 3) << full.Errors;
    EXPECT_THAT(full.Errors, HasSubstr("nicht genug Platz"));
    EXPECT_EQ(RunProgram("Dorvik", {"-DB", TempPath("missing.fdb"), "-Backup", fBackup}).ExitCode, 3);
    Platform::WriteFile(TempPath("nodb.fdb"), QByteArray(100'000, 'x'));
    const auto noDatabase = RunProgram("Dorvik", {"-DB", TempPath("nodb.fdb"), "-Backup", fBackup, "-Quiet"});
    EXPECT_EQ(noDatabase.ExitCode, 3);
    EXPECT_THAT(noDatabase.Errors, HasSubstr("Die Datei ist keine Datenbank."));
    EXPECT_EQ(Dorvik({"-Backup", TempPath("missing/a.fbk")}).ExitCode, 3);
    EXPECT_TRUE(Platform::ReadFile(fBackup) == earlier);
    EXPECT_THAT(Files(), ElementsAre("Prüf DB.fdb", "Prüf_DB.fbk"));
}

TEST_F(CommandLine, NeverBacksUpOverTheDatabase) {
    QFile::link(fDatabase.Login.Database, TempPath("link.fbk"));
    EXPECT_EQ(Dorvik({"-Backup", TempPath("link.fbk")}).ExitCode, 3);
    EXPECT_EQ(CountReports(), 2000);
}

TEST_F(CommandLine, ABackupReplacesALinkOfItsNameWithAFileOfItsOwn) {
    const QString target = TempPath("Notizen.txt");
    Platform::WriteFile(target, "bleibt");
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QString backups[] = {TempPath("link.fbk"), TempPath("dangling.fbk")};
    QFile::link(target, backups[0]);
    QFile::link(TempPath("missing/x.fbk"), backups[1]);
    for (const QString& backup : backups) {
        EXPECT_EQ(Dorvik({"-Backup", backup}).ExitCode, 5) << backup.toStdString();
        EXPECT_FALSE(QFileInfo(backup).isSymLink());
        struct stat status {};
        ASSERT_EQ(::lstat(QFile::encodeName(backup), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0600u);
        EXPECT_GT(QFileInfo(backup).size(), 100'000);
    }
    EXPECT_EQ(Platform::ReadFile(target), "bleibt");
    EXPECT_FALSE(QFile::exists(TempPath("missing")));

    // A pipe or a folder of its name is no backup: refused, and left as it is.
    ASSERT_EQ(::mkfifo(QFile::encodeName(TempPath("pipe.fbk")), 0600), 0);
    Platform::MakeFolder(TempPath("folder.fbk"));
    for (const QString& backup : {TempPath("pipe.fbk"), TempPath("folder.fbk")}) {
        const auto result = Dorvik({"-Backup", backup});
        EXPECT_EQ(result.ExitCode, 3) << backup.toStdString();
        EXPECT_THAT(result.Errors, HasSubstr("keine gewöhnliche Datei")) << backup.toStdString();
    }
    EXPECT_EQ(QFileInfo(TempPath("pipe.fbk")).isFile(), false);
    EXPECT_TRUE(QFileInfo(TempPath("folder.fbk")).isDir());
}

// As cron starts it: the database's name holds umlauts, the locale's character set none.
TEST_F(CommandLine, BacksUpAndRestoresUnderThePlainCLocale) {
    const QStringList dorvik{"LC_ALL=C", InstallationPath("Bin/Dorvik"), "-DB", fDatabase.Login.getDatabaseURL(),
                             "-Quiet"};
    EXPECT_EQ(RunProgram("/usr/bin/env", dorvik + QStringList{"-Backup", fBackup}).ExitCode, 5);
    EXPECT_EQ(RunProgram("/usr/bin/env", dorvik + QStringList{"-Restore", fBackup}).ExitCode, 6);
    EXPECT_EQ(CountReports(), 2000);
}

TEST_F(CommandLine, OnAServerOnlyAProvenBackupReplacesTheDatabase) {
    CFirebirdServer server;
    fDatabase.Login = server.Login();
    Fill();
    const QString folder = QFileInfo(fDatabase.Login.Database).path();
    const QString backup = folder + "/Test.fbk";

    fLogin = {"-Protocol", "TCP/IP", "-Username", "SYSDBA", "-Password", "falsch"};
    EXPECT_EQ(Dorvik({"-Backup"}).ExitCode, 2);
    fLogin.last() = Platform::EncryptSecret(fDatabase.Login.Password);
    ASSERT_EQ(Dorvik({"-Backup"}).ExitCode, 5);

    AddReports(1);
    for (const QString& file : BadBackups(backup))
        EXPECT_EQ(Dorvik({"-Restore", file}).ExitCode, 4) << qPrintable(file);
    fDatabase.Connect();
    EXPECT_EQ(Dorvik({"-Restore", backup}).ExitCode, 4);
    EXPECT_EQ(CountReports(), 2001);

    EXPECT_EQ(Dorvik({"-Restore", backup}).ExitCode, 6);
    EXPECT_EQ(CountReports(), 2000);
    EXPECT_THAT(QDir(folder).entryList({"*trial*"}), IsEmpty());
}

TEST_F(CommandLine, SaysWhenTheClientIsMissing) {
    EXPECT_EQ(Dorvik({}).ExitCode, 0);
    QFile::remove(InstallationPath("Bin/libVX_Firebird.so"));
    const auto result = Dorvik({"-Backup"});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_THAT(result.Errors,
                AllOf(HasSubstr("Die Bibliothek"), HasSubstr("wurde nicht gefunden"), Not(HasSubstr("DLL"))));
    EXPECT_EQ(RunProgram("Dorvik").ExitCode, 1);
}

TEST(FileNames, ABackupIsNamedAfterItsDatabase) {
    const struct {
        QString Given, Database, Expected;
    } cases[] = {
        {"", "/a.b/VX", "/a.b/VX.fbk"},
        {"/s/", "/d/VX.1.FDB", "/s/VX.1.fbk"},
        {"", "10.0.0.5/3051:/d/x.fdb", "/d/x.fbk"},
        {"", R"(srv:C:\d\x.fdb)", R"(C:\d\x.fbk)"},
        {"/s/own.bak", "/d/x.fdb", "/s/own.bak"},
    };
    for (const auto& item : cases)
        EXPECT_EQ(DVK::CompleteBackupFile(item.Given, item.Database), item.Expected);
    EXPECT_EQ(DVK::WithStamp("/a.b/VX", "_1"), "/a.b/VX_1");
}

} // namespace

// The document on servers, followed step by step against a server of the tests' own: each command as the document
// gives it, with the server's address, its folders and the passwords put in. Nothing else sets the workstation up.

#include "client/VX_Client.h"
#include "tests/client/Bus.h"
#include "tests/support/Database.h"
#include "tests/support/Firebird.h"
#include "tests/support/Test.h"

#include "BTL/Folders.h"
#include "BTL/Ini.h"
#include "DB/LoginData.h"
#include "Platform/Files.h"
#include "Platform/Form.h"
#include "Platform/Secrets.h"
#include "VXRO/Classes.h"
#include "tools/zelmor/Databases.h"
#include "tools/zelmor/ZLM_Start.h"

#include <QDir>
#include <QRegularExpression>

namespace {

/// A command of the document, with the lines that it types into the program.
struct CCommand {
    QString Line;
    QString Input;
};

/// The commands of the document's code blocks, in order; a line ending in a backslash goes on in the next.
std::vector<CCommand> CommandsOf(const QString& document) {
    std::vector<CCommand> commands;
    bool inBlock = false;
    QString pending;
    for (const QString& line : document.split('\n')) {
        if (line.startsWith("```")) {
            inBlock = !inBlock;
            continue;
        }
        if (!inBlock)
            continue;
        if (line.startsWith("SQL> ")) {
            commands.back().Input += line.mid(5) + '\n';
            continue;
        }
        pending += line.trimmed();
        if (pending.endsWith('\\')) {
            pending.chop(1);
            continue;
        }
        commands.push_back({std::exchange(pending, {}), {}});
    }
    return commands;
}

class ServerSetup : public testing::Test {
protected:
    /// A workstation that has worked on its own databases.
    ServerSetup() {
        InstallDatabases();
        EXPECT_EQ(RunProgram("VX", {"-Exit"}).ExitCode, 0);
        Platform::MakeFolder(fBackups);
    }

    /// The document's names for the server's things, as they are here.
    QString Local(QString text) const {
        text.replace("server:/var/lib/firebird/3.0/data/", fServer.Address() + ':' + Data() + '/');
        text.replace("/var/lib/firebird/3.0/backup/", fBackups + '/');
        text.replace("…ws01…", kWorkstationPassword);
        text.replace("…", fServer.Login().Password);
        return text;
    }

    QString Data() const { return QFileInfo(fServer.Login().Database).path(); }

    /// Runs one of the document's commands, and answers what it printed; the document names the exit codes.
    std::string Run(const CCommand& command) {
        QStringList arguments = QProcess::splitCommand(Local(command.Line));
        const QString program = arguments.takeFirst();
        for (QString& argument : arguments)
            for (const char* folder : {"backup/", "UserData/", "ProgramData/"})
                if (argument.startsWith(folder))
                    argument = InstallationPath(argument);
        if (program == "mkdir") { // In the installation's folder, as all of the workstation's commands.
            Platform::MakeFolder(InstallationPath(arguments.value(0)));
            return {};
        }
        if (program == "isql-fb") {
            QProcess isql;
            isql.setProcessChannelMode(QProcess::MergedChannels);
            isql.start(program, arguments);
            isql.write(Local(command.Input).toUtf8());
            isql.closeWriteChannel();
            EXPECT_TRUE(isql.waitForFinished(60'000));
            const std::string output = isql.readAll().toStdString();
            EXPECT_EQ(isql.exitCode(), 0) << output;
            return output;
        }
        EXPECT_TRUE(program.startsWith("Bin/")) << program.toStdString();
        if (program == "Bin/VX")
            arguments << "-Exit";
        const auto result = RunProgram(program.mid(4), arguments);
        const int expected = arguments.contains("-Backup") ? 5 : arguments.contains("-Restore") ? 6 : 0;
        EXPECT_EQ(result.ExitCode, expected) << result.Output << result.Errors;
        return result.Output + result.Errors;
    }

    void FollowTheDocument();

    static constexpr char kWorkstationPassword[] = "Platz 01";
    CFirebirdServer fServer;
    const QString fBackups = TempPath("Server/backup");
};

/// Runs every command of the document in order.
void ServerSetup::FollowTheDocument() {
    const auto commands = CommandsOf(QString::fromUtf8(Platform::ReadFile(VX_SERVER_DOCUMENT)));
    QStringList run, left;
    for (const CCommand& command : commands) {
        const QString program = command.Line.section(' ', 0, 0);
        // What changes the server machine, which here is the test's: the backups are copied where the server reads
        // them, as the document says in its words.
        if (QStringList{"apt-get", "chown", "chmod", "systemctl"}.contains(program)) {
            left << program;
            if (program == "chown" && left.count("chown") == 1) {
                for (const QString& file : QDir(InstallationPath("backup")).entryList({"*.fbk"}))
                    ASSERT_TRUE(QFile::copy(InstallationPath("backup/" + file), fBackups + '/' + file));
            }
            continue;
        }
        SCOPED_TRACE(command.Line.toStdString());
        Run(command);
        run << program;
    }
    EXPECT_THAT(left, ElementsAre("apt-get", "chown", "chmod", "chown", "chmod"));
    EXPECT_THAT(run, ElementsAre("mkdir", "Bin/Dorvik", "Bin/Dorvik", "Bin/Dorvik", "Bin/Dorvik", "isql-fb", "isql-fb",
                                 "isql-fb", "Bin/VX", "Bin/Dorvik", "Bin/Dorvik"));
}

TEST_F(ServerSetup, GivesAWorkstationItsOwnLoginWithTheRoleAndBacksUpBothDatabases) {
    ASSERT_NO_FATAL_FAILURE(FollowTheDocument());

    // The workstation keeps its own login with the role for both databases, the password enciphered.
    for (const auto& [file, database] : {std::pair{"VX.ini", "VXDB_11_GER.FDB"}, {"AdminDB.ini", "ADMIN_DB.FDB"}}) {
        BTL::AIni ini(BTL::GetUserIniPath() + file);
        DB::CDbLoginData login;
        login.ReadFrom(ini, "DB-InterBase");
        EXPECT_EQ(login.getDatabaseURL(), fServer.Address() + ':' + Data() + '/' + database) << file;
        EXPECT_EQ(login.UserName, "WS01");
        EXPECT_EQ(login.Role, "VX_USER");
        EXPECT_EQ(login.Password, kWorkstationPassword);
        EXPECT_FALSE(Platform::ReadFile(ini.getFile()).contains(kWorkstationPassword));
    }

    // That login reads and writes the data, and changes no definition.
    TUDAC_Database workstation;
    workstation.Login = fServer.Login("VXDB_11_GER.FDB");
    workstation.Login.UserName = "WS01";
    workstation.Login.Password = kWorkstationPassword;
    workstation.Login.Role = "VX_USER";
    workstation.Connect();
    EXPECT_EQ(workstation.Execute("update CUSTOMER set NAME2 = 'Platz 1' where CUST_ID = -1"), 1);
    EXPECT_THROW(workstation.Execute("alter table CUSTOMER add X integer"), DB::XDatabase);

    // A workstation's user backs up nothing: that is SYSDBA's, or the owner's.
    const auto refused = RunProgram(
        "Dorvik", {"-Username", "WS01", "-Password", kWorkstationPassword, "-Backup", fBackups + '/', "-Quiet"});
    EXPECT_NE(refused.ExitCode, 5) << refused.Errors;

    // Each routine backup is a file of its own, beside the one restored.
    for (const char* database : {"VXDB_11_GER", "ADMIN_DB"}) {
        const QStringList files = QDir(fBackups).entryList({QString(database) + "*.fbk"}, QDir::Files, QDir::Name);
        ASSERT_THAT(files, testing::SizeIs(2)) << database;
        EXPECT_TRUE(QRegularExpression(QString(database) + "_\\d.*\\.fbk").match(files[1]).hasMatch())
            << files[1].toStdString();
    }
}

/// Zelmor on the workstation finds its databases, but opens neither tables, data nor SQL, nor the user
/// administration, for somebody who does not know a database password. Given the workstation's, its SQL changes data
/// but no table.
TEST_F(ServerSetup, LeavesZelmorClosedToWhoeverLacksADatabasePassword) {
    ASSERT_NO_FATAL_FAILURE(FollowTheDocument());
    const auto start = Platform::Create<TZLM_Start>();
    start->Show();
    Form window(start.get());
    for (const char* button : {"Login Datenbank", "Login Admin-DB"}) {
        InNextDialog([](Form& dialog) {
            EXPECT_EQ(dialog.Text("Benutzername"), "WS01");
            EXPECT_EQ(dialog.Text("Kennwort"), "");
            dialog.Screenshot("ZelmorLoginOnAServer");
            dialog.Press("OK");
            dialog.Type("Kennwort", "masterkey");
            dialog.Press("OK");
            dialog.Press("Abbrechen");
        });
        window.Press(button);
    }
    EXPECT_THAT(TakeMessages(), Each(HasSubstr("abgelehnt")));
    for (const char* button : {"Tabellenmanager", "Daten", "SQL", "Benutzerverwaltung"})
        EXPECT_FALSE(window.IsEnabled(button)) << button;

    InNextDialog([](Form& dialog) {
        dialog.Type("Kennwort", kWorkstationPassword);
        dialog.Press("OK");
    });
    window.Press("Login Datenbank");
    auto& data = gVX_ZLM_DB->fIB_Database;
    EXPECT_EQ(data.Login.Role, "VX_USER");
    EXPECT_EQ(data.Execute("update DEVICE set SERIAL_NO = SERIAL_NO where DEV_ID = -1"), 0);
    EXPECT_THAT(ErrorOf([&] { data.Execute("alter table DEVICE add X integer"); }),
                HasSubstr("Dem Datenbankbenutzer fehlt das Recht"));
    gVX_ZLM_DB.FreeForm();
    gVX_ZLM_AdminDB.FreeForm();
}

/// Without its AdminDB.ini, a workstation whose data are on the server says which admin database it looked for and
/// stops: it neither makes a local one without users nor logs in as anybody.
TEST_F(ServerSetup, StopsWithoutTheAdminDatabaseOfTheServer) {
    ASSERT_NO_FATAL_FAILURE(FollowTheDocument());
    // The local databases moved away, as the document says.
    const QString local = InstallationPath("UserData/DB/ADMIN_DB.FDB");
    QFile::remove(local);
    QFile::remove(InstallationPath("UserData/DB/VXDB_11_GER.FDB"));
    ASSERT_TRUE(QFile::remove(BTL::GetUserIniPath() + "AdminDB.ini"));
    const auto result = RunProgram("VX", {"-Exit"});
    EXPECT_NE(result.ExitCode, 0);
    EXPECT_THAT(result.Errors, HasSubstr("gesucht wurde daher " + local.toStdString()));
    EXPECT_FALSE(QFile::exists(local));
}

/// A user of VX whose group may only see devices, at the workstation that the document set up, drives VX through the
/// client library: the library logs in with that user's password only, and what it can send changes no device.
TEST_F(ServerSetup, LetsTheClientLibraryChangeNoDeviceForAUserWhoMayOnlySeeThem) {
    ASSERT_NO_FATAL_FAILURE(FollowTheDocument());
    // Users, groups and rights are the administrator's, who keeps them as SYSDBA.
    fServer.Isql("ADMIN_DB.FDB",
                 QString("insert into TU_USER_GROUP (K_ID, F_USER_GROUP_NAME) values (5001, 'Nur sehen');"
                         "insert into TUR_TABLE (K_ID, K_CLASS_ID, K_USER_GROUP_ID, F_PRIVILEGE_VISIBLE) "
                         "values (5002, %1, 5001, 1);"
                         "insert into TU_USER (K_ID, K_USER_GROUP_ID, F_USER_NAME, F_PASSWORD) "
                         "values (5003, 5001, 'seher', '%2'); commit;")
                     .arg(int(VXRO::kDevice))
                     .arg(Platform::HashedPassword("nur sehen")));
    TUDAC_Database data;
    data.Login = fServer.Login("VXDB_11_GER.FDB");
    data.Connect();
    const QString device =
        data.SelectValue("insert into DEVICE (CUST_ID, DEV_NO) values (-1, 'S') returning DEV_ID").ToString();
    data.Disconnect();

    ::Test::CSessionBus bus;
    ASSERT_EQ(REGSERVER(InstallationPath("Bin/VX").toUtf8()), 0);
    EXPECT_EQ(START_VX("seher", "falsch", 0, 0), -1);
    EXPECT_EQ(IS_VX_READY(), 0);
    ASSERT_EQ(START_VX("seher", "nur sehen", 0, 0), 1);
    EXPECT_EQ(IS_VX_READY(), 1);
    // A later start may name other databases; it is not served once a user is logged in.
    const char* answer = nullptr;
    EXPECT_EQ(DO_COMMAND_LINE("-AdminDatabase x.fdb -Username Administrator"), 0);
    EXPECT_EQ(DO_XML_COMMAND("<Device><DEV_ID>1</DEV_ID></Device>", &answer), 0);
    EXPECT_EQ(RELEASE_VX(), 1);

    data.Connect();
    EXPECT_TRUE(data.SelectValue("select SERIAL_NO from DEVICE where DEV_ID = ?", device).IsNull());
    EXPECT_EQ(data.SelectValue("select count(*) from DEVICE where DEV_NO = 'S'").ToInt(), 1);
}

} // namespace

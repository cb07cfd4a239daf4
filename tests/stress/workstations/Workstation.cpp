// One workstation among several on the same server database. The whole main program runs, and the test does what a
// user does there, through the product's lists, dialogs and data modules: new customers, devices and test reports,
// and edits of its own records and of records that all workstations edit at once.
//
// It is started by the workstations test, which names in the environment:
//   VX_WORKSTATION_NO        this workstation's number, which marks what it stores
//   VX_WORKSTATION_DATABASE  the data database as a URL, and VX_WORKSTATION_ADMIN_DATABASE the admin database; the
//                            workstation logs in to both as the database user WS<no> with the password
//                            "Platz <no>" and the role VX_USER
//   VX_WORKSTATION_ROUNDS    how many rounds it works
//   VX_WORKSTATION_SHARED    the keys of the customers that all edit, separated by commas
//   VX_WORKSTATION_SHARED_DEVICES  the keys of the devices that all test
//   VX_WORKSTATION_REPORT_NOS  "device" where report numbers are counted per device, else they come from a generator
//   VX_WORKSTATION_LOG       the file into which it writes, line by line and at once, what has been stored
//   VX_WORKSTATION_USER      where set, the user of VX as whom it logs in, with the password
//                            VX_WORKSTATION_USER_PASSWORD
// After "ready" on the standard output it waits for a line on the standard input, so that all begin together.

#include "BTL/Folders.h"
#include "BTL/Ini.h"
#include "Base/Modules/DeviceModule.h"
#include "Base/Options/Options.h"
#include "Base/Services/Service.h"
#include "Base/Tables/Base_DB.h"
#include "VXRO/Classes.h"
#include "tests/support/MainProgram.h"
#include "tests/support/Test.h"
#include "vx/Startup/VX_DB.h"

#include <gtest/gtest-spi.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>

#include <iostream>
#include <string>

namespace {

QString Setting(const char* name) {
    return qEnvironmentVariable(name);
}

/// What has been stored, written at once, so that it survives a workstation that is ended.
class CLog {
public:
    CLog() : fFile(Setting("VX_WORKSTATION_LOG")) {
        if (!fFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
            throw std::runtime_error("The log cannot be written.");
    }
    void Write(const QStringList& fields) {
        fFile.write((fields.join('\t').replace('\n', ' ') + '\n').toUtf8());
        fFile.flush();
    }

private:
    QFile fFile;
};

class Workstation : public CProgramTest {
protected:
    void SetUp() override {
        QString commandLine =
            QString("-Database \"%1\" -AdminDatabase \"%2\" -DBUsername WS%3 -DBPassword \"Platz %3\" -DBRole VX_USER")
                .arg(Setting("VX_WORKSTATION_DATABASE"), Setting("VX_WORKSTATION_ADMIN_DATABASE"))
                .arg(fNo);
        if (!Setting("VX_WORKSTATION_USER").isEmpty())
            commandLine += QString(" -Username \"%1\" -Password \"%2\"")
                               .arg(Setting("VX_WORKSTATION_USER"), Setting("VX_WORKSTATION_USER_PASSWORD"));
        ASSERT_TRUE(StartProgram(commandLine));
        // Counted per device, or drawn from the generator.
        VX::COptions::Values.UseTestReportGenerator = Setting("VX_WORKSTATION_REPORT_NOS") != "device";
        std::cout << "ready" << std::endl;
        std::string line;
        std::getline(std::cin, line);
    }

    static VX::ADeviceModule& Devices() { return VX::AService::GetService()->DeviceModule(); }
    static TBase_DB& Module(int classNo) { return *TBase_DB::Of(classNo); }
    static TUDAC_Database& Connection() { return VX_DB->FDatabase; }

    /// Runs one action of the user, and notes how long it took.
    template <class Action>
    auto Timed(const QString& what, Action action) {
        QElapsedTimer timer;
        timer.start();
        auto result = action();
        fLog.Write({"time", what, QString::number(timer.elapsed())});
        return result;
    }

    /// Edits a column of a customer in its dialog, which stays open a moment, as it does for a user. The product's
    /// record lock may refuse it, and the dialog then only shows the record; its message is logged. A stored edit is
    /// logged with the value that the dialog showed before.
    bool EditCustomer(DB::TID customer, const QString& value) {
        const auto before = Messages().size();
        QString shown;
        InNextDialog([value, &shown](Form& dialog) {
            if (!dialog.IsEnabled("OK")) // Only to view, while another workstation holds the record.
                return dialog.Press("Abbrechen");
            shown = dialog.Text("Name 1");
            dialog.Type("Name 1", value);
            WaitFor([] { return false; }, 50);
            dialog.Press("OK");
        });
        const bool stored = Timed("edit", [&] { return Module(VXRO::kCustomer).DLG_EditRecordWithID(customer); });
        if (stored)
            fLog.Write({"edit", QString::number(customer), value, shown});
        else {
            const auto messages = Messages();
            for (auto i = before; i < messages.size(); ++i)
                fLog.Write({"refused", QString::number(customer), QString::fromStdString(messages[i])});
            // The dialog has not come, and its script is left over.
            testing::TestPartResultArray leftOver;
            const testing::ScopedFakeTestPartResultReporter reporter(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &leftOver);
            FinishDialogs();
        }
        return stored;
    }

    /// Passes a test of the device in the test dialog.
    void Test(DB::TID device) {
        ASSERT_TRUE(Devices().LocateDevice(device));
        InNextDialog([this](Form& dialog) {
            dialog.Type("Prüfer", fTester);
            dialog.Choose("fStep1", "Ja");
            dialog.Press("Speichern");
        });
        const auto before = VX_DB->FDatabase.SelectValue("select max(REPORT_ID) from TEST_REPORT").ToInt64();
        ASSERT_TRUE(Timed("report", [] { return Devices().ExecuteTestDLG({}, nullptr); }))
            << testing::PrintToString(Messages());
        auto report =
            Connection().Select("select first 1 REPORT_ID, REPORT_NO from TEST_REPORT "
                                "where DEV_ID = ? and REPORT_ID > ? and TESTER_NAME = ? order by REPORT_ID desc",
                                device, before, fTester);
        ASSERT_TRUE(report.Next());
        fLog.Write({"report", report[0].ToString(), QString::number(device), report[1].ToString()});
    }

    void Round(int round) {
        const QString mark = QString("W%1-%2").arg(fNo).arg(round);

        InNextDialog([mark](Form& dialog) {
            dialog.Type("Kürzel", mark);
            dialog.Press("OK");
        });
        const DB::TID customer = Timed("customer", [] { return Module(VXRO::kCustomer).DLG_InsertRecord(); });
        ASSERT_NE(customer, 0) << testing::PrintToString(Messages());
        fCustomer = customer;
        fLog.Write({"customer", QString::number(customer), mark,
                    Connection().SelectValue("select CUST_NO from CUSTOMER where CUST_ID = ?", customer).ToString()});

        // The devices of the shared customers draw their numbers from the same counter on every workstation.
        for (const DB::TID owner : {customer, fShared[round % fShared.size()]}) {
            const QString serial = mark + '-' + QString::number(owner);
            InNextDialog([](Form& dialog) { dialog.Press("OK"); });
            ASSERT_TRUE(Timed("device", [&] { return Devices().ExecuteInsertDLG(owner, 0, {}, serial, {}); }))
                << testing::PrintToString(Messages());
            auto row = Connection().Select("select DEV_ID, DEV_NO from DEVICE where SERIAL_NO = ?", serial);
            ASSERT_TRUE(row.Next());
            const DB::TID device = row[0].ToInt64();
            fLog.Write({"device", QString::number(device), QString::number(owner), row[1].ToString(), serial});
            if (owner == customer)
                fDevice = device;
            Test(device);
        }
        // A device that all test, so that its reports are counted on every workstation at once.
        Test(fSharedDevices[(round + fNo) % fSharedDevices.size()]);

        EXPECT_TRUE(EditCustomer(customer, mark + " geändert"));
        EditCustomer(fShared[(round + fNo) % fShared.size()], mark);
    }

    const int fNo = Setting("VX_WORKSTATION_NO").toInt();
    const QString fTester = QString("Prüfer %1").arg(fNo);
    static std::vector<DB::TID> Keys(const char* setting) {
        std::vector<DB::TID> keys;
        for (const QString& key : Setting(setting).split(','))
            keys.push_back(key.toLongLong());
        return keys;
    }
    const std::vector<DB::TID> fShared = Keys("VX_WORKSTATION_SHARED");
    const std::vector<DB::TID> fSharedDevices = Keys("VX_WORKSTATION_SHARED_DEVICES");
    /// The last that it has made, and the last device of that customer.
    DB::TID fCustomer = 0, fDevice = 0;
    CLog fLog;
};

/// Works a round, then waits with an edit open until the server is gone, tries to store it, and tries again when the
/// server is back, as its message says; then edits once more.
TEST_F(Workstation, LosesTheServer) {
    Round(1);
    const auto before = Messages().size();
    std::size_t whileOpen = 0, askedFrom = 0, askedTo = 0;
    std::string line;
    InNextDialog([&](Form& dialog) {
        dialog.Type("Name 1", "Nach dem Ausfall");
        std::cout << "editing" << std::endl;
        std::getline(std::cin, line);
        dialog.Press("OK");
        whileOpen = Messages().size();
        std::cout << "failed" << std::endl;
        std::getline(std::cin, line);
        if (dialog.IsOpen())
            dialog.Press("OK");
        askedFrom = Messages().size();
        if (dialog.IsOpen()) {
            AnswerNext(kMR_Yes); // The name typed goes.
            dialog.Press("Abbrechen");
        }
        askedTo = Messages().size();
    });
    const bool stored = Module(VXRO::kCustomer).DLG_EditRecordWithID(fCustomer);
    const auto messages = Messages();
    for (auto i = before; i < messages.size(); ++i) {
        const char* kind = i < whileOpen ? "message" : i >= askedFrom && i < askedTo ? "question" : "message after";
        fLog.Write({kind, QString::fromStdString(messages[i])});
    }
    fLog.Write({"stored", stored ? "1" : "0"});
    EXPECT_TRUE(EditCustomer(fCustomer, "Nach dem Neustart"));
    fLog.Write({"done"});
}

/// Holds a shared customer open in its dialog while the server restarts, and stores the edit afterwards when told.
TEST_F(Workstation, HoldsThroughARestart) {
    const auto before = Messages().size();
    std::size_t asked = 0;
    InNextDialog([&](Form& dialog) {
        dialog.Type("Name 1", "Vor dem Neustart begonnen");
        std::cout << "editing" << std::endl;
        std::string line;
        std::getline(std::cin, line);
        dialog.Press("OK");
        asked = Messages().size();
        if (dialog.IsOpen()) {
            AnswerNext(kMR_Yes); // The name typed goes, as the message has asked.
            dialog.Press("Abbrechen");
        }
    });
    const bool stored = Module(VXRO::kCustomer).DLG_EditRecordWithID(fShared[0]);
    const auto messages = Messages();
    for (auto i = before; i < messages.size(); ++i)
        fLog.Write({i < asked ? "message" : "question", QString::fromStdString(messages[i])});
    fLog.Write({"stored", stored ? "1" : "0"});
    fLog.Write({"done"});
}

/// Edits a shared customer once the server is back.
TEST_F(Workstation, EditsAfterTheRestart) {
    EXPECT_TRUE(EditCustomer(fShared[0], "Nach dem Neustart begonnen"));
    std::cout << "edited" << std::endl;
    fLog.Write({"done"});
}

/// Works a round, waits without a window open while the server restarts, and works another.
TEST_F(Workstation, WaitsThroughARestart) {
    Round(1);
    std::cout << "editing" << std::endl;
    std::string line;
    std::getline(std::cin, line);
    std::cout << "failed" << std::endl;
    std::getline(std::cin, line);
    const auto before = Messages().size();
    Round(2);
    const auto messages = Messages();
    for (auto i = before; i < messages.size(); ++i)
        fLog.Write({"message after", QString::fromStdString(messages[i])});
    fLog.Write({"done"});
}

/// As above, in the test dialog: the user stores the test again once the server is back.
TEST_F(Workstation, LosesTheServerInATest) {
    Round(1);
    ASSERT_TRUE(Devices().LocateDevice(fDevice));
    const auto before = Messages().size();
    std::size_t whileOpen = 0;
    std::string line;
    InNextDialog([&](Form& dialog) {
        dialog.Type("Prüfer", fTester);
        dialog.Choose("fStep1", "Ja");
        std::cout << "editing" << std::endl;
        std::getline(std::cin, line);
        dialog.Press("Speichern");
        whileOpen = Messages().size();
        std::cout << "failed" << std::endl;
        std::getline(std::cin, line);
        if (dialog.IsOpen())
            dialog.Press("Speichern");
        if (dialog.IsOpen()) {
            AnswerNext(kMR_Yes);
            dialog.Press("Abbrechen");
        }
    });
    const bool stored = Devices().ExecuteTestDLG({}, nullptr);
    const auto messages = Messages();
    for (auto i = before; i < messages.size(); ++i)
        fLog.Write({i < whileOpen ? "message" : "message after", QString::fromStdString(messages[i])});
    fLog.Write({"stored", stored ? "1" : "0"});
    fLog.Write({"done"});
}

/// Sets the device counter of a shared customer in its dialog, and holds the dialog open until told to store it.
TEST_F(Workstation, SetsACounter) {
    InNextDialog([](Form& dialog) {
        dialog.Page("Nr-Generatoren");
        InNextDialog([](Form& counter) {
            counter.Type("fE_GenValue", "500");
            counter.Press("OK");
        });
        dialog.Press("Generatorwert ändern");
        std::cout << "editing" << std::endl;
        std::string line;
        std::getline(std::cin, line);
        dialog.Press("OK");
    });
    EXPECT_TRUE(Module(VXRO::kCustomer).DLG_EditRecordWithID(fShared[0]));
    fLog.Write({"done"});
}

/// Makes a device of a shared customer, and another when told.
TEST_F(Workstation, MakesDevices) {
    for (const char* serial : {"Während", "Danach"}) {
        const auto before = Messages().size();
        InNextDialog([](Form& dialog) { dialog.Press("OK"); });
        const bool stored = Timed("device", [&] { return Devices().ExecuteInsertDLG(fShared[0], 0, {}, serial, {}); });
        const auto messages = Messages();
        for (auto i = before; i < messages.size(); ++i)
            fLog.Write({"message", QString::fromStdString(messages[i])});
        fLog.Write({"device", serial, stored ? "1" : "0"});
        if (!stored) {
            testing::TestPartResultArray leftOver;
            const testing::ScopedFakeTestPartResultReporter reporter(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &leftOver);
            FinishDialogs();
        }
        std::cout << "made" << std::endl;
        if (serial == std::string("Während")) {
            std::string line;
            std::getline(std::cin, line);
        }
    }
    fLog.Write({"done"});
}

/// Holds a shared customer open in its dialog until it is ended.
TEST_F(Workstation, HoldsALock) {
    InNextDialog([](Form& dialog) {
        dialog.Type("Name 1", "Nie gespeichert");
        std::cout << "editing" << std::endl;
        std::string line;
        std::getline(std::cin, line);
        AnswerNext(kMR_Yes);
        dialog.Press("Abbrechen");
    });
    AnswerNext(kMR_Yes);
    Module(VXRO::kCustomer).DLG_EditRecordWithID(fShared[0]);
}

/// Edits a shared customer while another workstation holds it, and again once that one is gone.
TEST_F(Workstation, EditsAfterAnother) {
    EXPECT_FALSE(EditCustomer(fShared[0], "Gesperrt"));
    std::cout << "refused" << std::endl;
    std::string line;
    std::getline(std::cin, line);
    EXPECT_TRUE(EditCustomer(fShared[0], "Nach dem Absturz"));
    fLog.Write({"done"});
}

/// Makes a device and tests it, where the role lacks a right that storing the test needs; then gives up the test.
TEST_F(Workstation, LacksARight) {
    InNextDialog([](Form& dialog) { dialog.Press("OK"); });
    ASSERT_TRUE(Devices().ExecuteInsertDLG(fShared[0], 0, {}, "Ohne Recht", {})) << testing::PrintToString(Messages());
    const DB::TID device =
        Connection().SelectValue("select DEV_ID from DEVICE where SERIAL_NO = 'Ohne Recht'").ToInt64();
    fLog.Write({"device", QString::number(device)});
    ASSERT_TRUE(Devices().LocateDevice(device));
    InNextDialog([this](Form& dialog) {
        dialog.Type("Prüfer", fTester);
        dialog.Choose("fStep1", "Ja");
        dialog.Press("Speichern");
        if (dialog.IsOpen()) {
            AnswerNext(kMR_Yes);
            dialog.Press("Abbrechen");
        }
    });
    const bool stored = Devices().ExecuteTestDLG({}, nullptr);
    for (const auto& message : Messages())
        fLog.Write({"message", QString::fromStdString(message)});
    fLog.Write({"stored", stored ? "1" : "0"});
    fLog.Write({"done"});
}

/// Tries, as a user who may only see devices, to change a shared device in its dialog, and to make one.
TEST_F(Workstation, OnlySeesDevices) {
    fLog.Write({"user", VX_DB->getUserName(), VX_DB->getHasUserRights() ? "1" : "0"});
    const DB::TID device = fSharedDevices[0];
    InNextDialog([this](Form& dialog) {
        const bool editable = dialog.IsEnabled("OK");
        fLog.Write({"editable", editable ? "1" : "0"});
        if (editable)
            dialog.Type("Serien-Nr.", "Geändert");
        dialog.Press(editable ? "OK" : "Abbrechen");
    });
    fLog.Write({"changed", Module(VXRO::kDevice).DLG_EditRecordWithID(device) ? "1" : "0"});
    InNextDialog([](Form& dialog) { dialog.Press("OK"); });
    const bool made = Devices().ExecuteInsertDLG(fShared[0], 0, {}, "Neu angelegt", {});
    fLog.Write({"made", made ? "1" : "0"});
    if (!made) {
        testing::TestPartResultArray leftOver;
        const testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &leftOver);
        FinishDialogs();
    }
    for (const auto& message : Messages())
        fLog.Write({"message", QString::fromStdString(message)});
    fLog.Write({"done"});
}

/// As a workstation with every shipped add-in.
class WorkstationWithAddIns : public Workstation {
protected:
    void SetUp() override {
        for (const char* name : {"Gorvel", "Jorvan", "Kelmi", "Mivor", "Pelvo", "Quenta", "Rundo"})
            UseAddIn(name);
        BTL::AIni(BTL::GetUserIniPath() + "AddIn_Kelmi.ini", "Options").WriteString("ShowFirstUseHint", "false");
        Workstation::SetUp();
    }
};

/// Works a round, prints the report of its last test to a PDF file, and chooses every item of the main menu that can
/// be chosen, the add-ins' among them, closing what opens. What it printed and every message are logged.
TEST_F(WorkstationWithAddIns, UsesEveryCommand) {
    Round(1);
    const QString pdf = TempPath("Report.pdf");
    InNextDialog([&](Form& list) {
        ChooseNextFile(pdf);
        list.Menu("fMenu_ReportToPdf");
        list.Close();
    });
    MainWindow().Press("fBtn_WE_Device");
    fLog.Write({"printed", QString::number(QFileInfo(pdf).size())});

    QStringList disabled;
    for (QAction* item : ChoosableItems(TApplication::Get()->MainForm()->findChild<QMenuBar*>()->actions(), disabled)) {
        const QString name = item->objectName();
        if (name == "fMenuD_End") // Ends the program, which the test does for itself.
            continue;
        bool opened = false;
        InNextDialog([&](Form& window) {
            opened = true;
            window.Close();
        });
        item->trigger();
        Settle();
        for (const auto& message : TakeMessages())
            fLog.Write({"message", QString::fromStdString(message)});
        if (!opened) { // It only told something, or changed what a list shows.
            testing::TestPartResultArray leftOver;
            const testing::ScopedFakeTestPartResultReporter reporter(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &leftOver);
            FinishDialogs();
        }
        fLog.Write({"command", name, item->text(), opened ? "1" : "0"});
    }
    fLog.Write({"done"});
}

TEST_F(Workstation, Works) {
    const int rounds = Setting("VX_WORKSTATION_ROUNDS").toInt();
    for (int round = 1; round <= rounds && !HasFatalFailure(); ++round)
        Round(round);
    fLog.Write({"done"});
}

} // namespace

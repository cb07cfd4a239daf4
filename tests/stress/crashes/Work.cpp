// The program that does a work for the crash tests, which kill it at a random moment. It runs the whole main program
// in its own process on new databases, and prints the installation, the database and the state before the work, then
// "ready" when the work begins, and the state after it and "done" when it has ended.

#include "Base/Modules/DeviceModule.h"
#include "Base/Services/Service.h"
#include "Model/FirstStart.h"
#include "tests/stress/crashes/Works.h"
#include "tests/support/MainProgram.h"
#include "tests/support/Test.h"

#include <iostream>

namespace {

class Work : public CProgramTest {
protected:
    void SetUp() override {}

    void Ready(const char* stateSql) {
        std::cout << "installation: " << InstallationPath().toStdString() << '\n'
                  << "database: " << VX::GetDefaultDataLogin().Database.toStdString() << '\n'
                  << "before: " << Connection.SelectValue(stateSql).ToString().toStdString() << '\n'
                  << "ready" << std::endl;
    }

    void Done(const char* stateSql) {
        std::cout << "after: " << Connection.SelectValue(stateSql).ToString().toStdString() << '\n'
                  << "done" << std::endl;
    }

    static VX::ADeviceModule& Module() { return VX::AService::GetService()->DeviceModule(); }
};

/// Relabels all reports of an import in the device list, as the standards separation offers after it.
TEST_F(Work, Relabel) {
    UseAddIn("Quenta");
    const DB::TID device = GivenDevice("D1");
    ASSERT_TRUE(StartProgram());
    InNextDialog([&](Form& devices) {
        InNextDialog([](Form& import) { import.Press("Abbrechen"); });
        devices.Menu("Daten > Import > Standard"); // The import starts here; its reports arrive behind its back.
        DB::CTransaction transaction(Connection);
        for (int i = 1; i <= 3000; ++i)
            Connection.Execute("insert into TEST_REPORT (REPORT_ID, DEV_ID, REPORT_NO, TEST_DATE, FINAL_RSLT, "
                               "F_TEST_KIND, RA_INSERT_TIMESTAMP) values (gen_id(G_ID, 1), ?, ?, ?, 0, ?, ?)",
                               device, "R" + QString::number(i), QDate(2024, 1, 1).addDays(i % 700),
                               QString("VDE 0701-0702"), TDateTime::Now());
        transaction.Commit();
        AnswerNext(kMR_Yes);
        InNextDialog([&](Form& reports) {
            InNextDialog([](Form& dialog) {
                dialog.Choose("Art der Prüfung auswählen", kRelabelledKind);
                dialog.Press("Ok");
            });
            AnswerNext(kMR_Yes);
            Ready(kRelabelState);
            reports.Menu("Art der Prüfung aller Prüfberichte ändern");
            Done(kRelabelState);
            AnswerNext(kMR_No);
            reports.Close();
        });
        devices.Close();
    });
    Module().ExecDialog(VX::kMD_Devices, nullptr);
}

/// Works out the dates of all devices again, from the device list, after they have lost their next dates.
TEST_F(Work, DateRecalculation) {
    GivenManyDevices(3000, 1);
    Connection.Execute("update DEVICE set NEXT_SAFETY_TEST = null");
    ASSERT_TRUE(StartProgram());
    AnswerNext(kMR_Yes);
    InNextDialog([&](Form& devices) {
        Ready(kDatesState);
        devices.Menu("fMenu_UpdateAllDueDates");
        Done(kDatesState);
        devices.Close();
    });
    Module().ExecDialog(VX::kMD_Devices, nullptr);
}

} // namespace

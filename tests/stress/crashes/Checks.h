#pragma once

#include "DB/Database.h"
#include "Model/FirstStart.h"
#include "tests/support/Test.h"

/// The state that a query of `Works.h` selects in a database.
inline QString StateOf(const QString& database, const char* stateSql) {
    TUDAC_Database connection;
    connection.Login = VX::GetDefaultDataLogin();
    connection.Login.Database = database;
    connection.Connect();
    const QString state = connection.SelectValue(stateSql).ToString();
    connection.Disconnect();
    return state;
}

/// Validates the whole database file, and adds what was only a warning.
///
/// An engine stopped in mid-write may leave pages behind that it had allocated but not yet linked, and pointer pages
/// whose hints (such as "full") are stale. Validation reports these as warnings; the stored data is whole, and the
/// engine never uses such a page again. Errors would mean damaged data.
inline void ExpectSound(const QString& database, QStringList& warnings) {
    const auto validation = RunProgram("/usr/bin/gfix", {"-validate", "-full", "-user", "SYSDBA", database});
    EXPECT_EQ(validation.ExitCode, 0) << qPrintable(database);
    EXPECT_EQ(validation.Errors, "") << qPrintable(database);
    for (const QString& line : QString::fromStdString(validation.Output).split('\n', Qt::SkipEmptyParts))
        if (line.contains("warnings"))
            warnings << line.simplified();
        else if (line != "Summary of validation errors")
            ADD_FAILURE() << qPrintable(database) << ": " << qPrintable(line);
}

/// The main program of the installation starts on its databases without help: it comes up to its main window, asks
/// nothing, and ends when it is told to.
inline void ExpectStartsWithoutHelp(const QString& installation) {
    const QString program = installation + "/Bin/VX";
    const auto isReady = [&] { return RunProgram(program, {"-IsReady"}).ExitCode == 1; };
    CProgram started(program);
    EXPECT_TRUE(WaitFor([&] { return started.Process().state() == QProcess::NotRunning || isReady(); }, 60'000));
    EXPECT_TRUE(isReady()) << "The program has not started by itself.";
    RunProgram(program, {"-1", "-CMD( -TerminateApp )"});
    const auto result = started.Wait(30'000);
    EXPECT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_EQ(result.Errors, "");
}

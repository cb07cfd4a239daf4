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
/// A page that the engine was writing when it stopped may stay behind unused, or leave a hint of its pointer page
/// stale, such as "full": the engine corrects the hint itself and merely never uses the page again. Validation counts
/// these as warnings, not as errors.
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

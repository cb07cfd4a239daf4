#pragma once

#include "DB/Database.h"
#include "Model/FirstStart.h"
#include "tests/support/Database.h"
#include "tests/support/Test.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>

#include <algorithm>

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

/// The lines of a full validation of the file that are not the summary's heading.
inline QStringList ValidationLines(const QString& database) {
    const auto validation = ValidateDatabase(database);
    EXPECT_EQ(validation.ExitCode, 0) << qPrintable(database);
    EXPECT_EQ(validation.Errors, "") << qPrintable(database);
    QStringList lines;
    for (const QString& line : QString::fromStdString(validation.Output).split('\n', Qt::SkipEmptyParts))
        if (line != "Summary of validation errors")
            lines << line.simplified();
    return lines;
}

/// Validates the whole database file, and adds what was only a warning.
///
/// An engine stopped in mid-write may leave pages behind that it had allocated but not yet linked, and pointer pages
/// whose hints (such as "full") are stale. Validation reports these as warnings; the stored data is whole, and the
/// engine never uses such a page again.
///
/// One error, too, comes of the engine's own order of writes: when the commit of an update that lengthens many rows
/// is stopped, data pages that hold the old versions of those rows may be on the disk before the pointer page that
/// lists them. The rows still lead to their old versions, and the engine's next sweep puts them back and leaves the
/// pages as orphans. Such pointer page errors pass only where a sweep of a copy proves exactly that: afterwards the
/// copy validates without errors and selects the same state as the file. Every other error would mean damaged data.
inline void ExpectSound(const QString& database, QStringList& warnings, const char* stateSql = nullptr) {
    const QStringList lines = ValidationLines(database);
    const auto isWarning = [](const QString& line) { return line.contains("warnings"); };
    for (const QString& line : lines)
        if (isWarning(line))
            warnings << line;
    const QStringList errors = lines.filter(QRegularExpression("^(?!.*warnings)"));
    if (errors.isEmpty())
        return;
    if (errors.size() == 1 && errors[0].startsWith("Number of pointer page errors") && stateSql) {
        const QString copy = database + ".swept";
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(database, copy));
        const auto remove = qScopeGuard([&] { QFile::remove(copy); });
        const auto sweep = RunProgram("/usr/bin/gfix", {"-sweep", "-user", "SYSDBA", copy});
        EXPECT_EQ(sweep.ExitCode, 0) << sweep.Errors;
        const QStringList afterSweep = ValidationLines(copy);
        if (std::all_of(afterSweep.begin(), afterSweep.end(), isWarning) &&
            StateOf(copy, stateSql) == StateOf(database, stateSql)) {
            warnings << errors[0] + ", which a sweep mended";
            return;
        }
        ADD_FAILURE() << qPrintable(database) << ": " << qPrintable(errors[0])
                      << ", and after a sweep: " << qPrintable(afterSweep.join("; "));
        return;
    }
    for (const QString& line : errors)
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

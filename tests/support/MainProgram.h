#pragma once

#include "tests/support/Database.h"
#include "tests/support/Form.h"

#include <QAction>

namespace Test {

/// The fixture of tests that run the whole main program in their own process, on new databases. `Connection` and
/// `Database` are the test's own, like those of a second workstation; the program's are in `VX_DB`.
///
/// A test that must prepare something before the start overrides `SetUp` and calls `StartProgram` itself.
class CProgramTest : public testing::Test, public CDatabases {
protected:
    CProgramTest();

    /// The program starts without the shipped add-ins, except those that are named here before, such as "Quenta".
    static void UseAddIn(const QString& name, bool showFirstUseDialog = false);

    void SetUp() override { ASSERT_TRUE(StartProgram()); }
    void TearDown() override;

    /// Up to the visible main window, once per process; false when the start has failed.
    bool StartProgram(const QString& commandLine = {});
    Form MainWindow() const;
};

/// The statements that the program's data connection runs while this lives, for a start with "-SQLMonitor", which
/// hands each to the log.
class CStatementLog {
public:
    CStatementLog();
    ~CStatementLog();
    CStatementLog(const CStatementLog&) = delete;

    /// Those that contain the text, case ignored.
    QStringList With(const QString& text) const;

private:
    QtMessageHandler fPrevious;
};

/// The items that a user can choose, in the menus and their sub-menus; the others that are shown go to `disabled`.
QList<QAction*> ChoosableItems(const QList<QAction*>& items, QStringList& disabled);

} // namespace Test

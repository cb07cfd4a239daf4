#include "tests/support/MainProgram.h"

#include "BTL/Folders.h"
#include "BTL/Ini.h"
#include "Platform/Application.h"
#include "Platform/Form.h"
#include "tests/support/Installation.h"
#include "vx/Startup/Program.h"

#include <QDir>
#include <QMenu>
#include <QMutex>

namespace Test {

CProgramTest::CProgramTest() : CDatabases("_Test") {
    LeaveOutAddIns();
}

void CProgramTest::UseAddIn(const QString& name, bool showFirstUseDialog) {
    const QString library = BTL::GetAddInsPath() + "AddIn_" + name + ".so";
    ASSERT_TRUE(QFile::rename(library + ".off", library)) << "The add-in has not been built.";
    if (!showFirstUseDialog)
        BTL::AIni(BTL::GetUserIniPath() + "AddIn_" + name + ".ini", "STANDARD")
            .WriteBool("Show first use dialog", false);
}

bool CProgramTest::StartProgram(const QString& commandLine) {
    VX::PrepareApplication(commandLine);
    if (!VX::StartApplication())
        return false;
    if (TApplication::Get()->ShowMainForm)
        TApplication::Get()->MainForm()->Show();
    Settle();
    return true;
}

namespace {

QStringList gStatements;
QtMessageHandler gPrintMessage = nullptr;
/// The databases that open ahead are read on threads of their own.
QMutex gStatementsLock;

void RecordStatement(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtInfoMsg) {
        const QMutexLocker locked(&gStatementsLock);
        gStatements << text;
    } else if (gPrintMessage)
        gPrintMessage(type, context, text);
}

} // namespace

CStatementLog::CStatementLog() : fPrevious(qInstallMessageHandler(RecordStatement)) {
    gPrintMessage = fPrevious;
    const QMutexLocker locked(&gStatementsLock);
    gStatements.clear();
}

CStatementLog::~CStatementLog() {
    qInstallMessageHandler(fPrevious);
}

QStringList CStatementLog::With(const QString& text) const {
    const QMutexLocker locked(&gStatementsLock);
    return gStatements.filter(text, Qt::CaseInsensitive);
}

QList<QAction*> ChoosableItems(const QList<QAction*>& items, QStringList& disabled) {
    QList<QAction*> choosable;
    for (QAction* item : items) {
        if (item->isSeparator() || !item->isVisible())
            continue;
        if (!item->isEnabled())
            disabled << (item->menu() ? item->menu()->objectName() : item->objectName());
        else if (item->menu())
            choosable << ChoosableItems(item->menu()->actions(), disabled);
        else
            choosable << item;
    }
    return choosable;
}

Form CProgramTest::MainWindow() const {
    return TApplication::Get()->MainForm();
}

void CProgramTest::TearDown() {
    VX::StopApplication();
}

} // namespace Test

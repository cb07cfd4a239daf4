#include "vx/Startup/Program.h"

#include "BTL/Folders.h"
#include "BTL/StartOnce.h"
#include "BTL/Switches.h"
#include "Base/Options/ApplicationIni.h"
#include "Base/Options/DBOptions.h"
#include "Model/Database.h"
#include "Platform/CommandLine.h"
#include "Platform/Events.h"
#include "Platform/Process.h"
#include "vx/Shell/AddInService.h"
#include "vx/Shell/Automation/Registration.h"
#include "vx/Shell/Automation/VX_Main.h"
#include "vx/Shell/KW_Service.h"
#include "vx/Shell/Modules.h"
#include "vx/Shell/Service.h"
#include "vx/Shell/VX_Start.h"
#include "vx/Startup/Splash.h"
#include "vx/Startup/VX_ADB.h"
#include "vx/Startup/VX_DB.h"

#include <QImageReader>
#include <QScopeGuard>
#include <QScopedValueRollback>

namespace {

QString gCommandLine;
bool gStartedByCOM = false;
bool gStartupComplete = false;
int gStartResult = 0;
/// Only in a process that `RunMainProgram` runs.
BTL::CStartOnce* gStartOnce = nullptr;

int OfferToAddIns(const QString& line) {
    return VX::CAddInService::DoCommandLine(line);
}

/// A later instance's line, answered at once in every state of the start. Until the start command has run, the
/// add-ins may still be on their way in and the login may still be open: then only the question whether the program
/// is ready and the request to end are answered, and every other line with 0, as nobody has handled it.
int OnLaterInstance(const QString& line) {
    if (!gStartupComplete && !Platform::FindSwitch(line, "-IsReady") && !VX::CAddInService::AsksToTerminate(line))
        return 0;
    return OfferToAddIns(line);
}

int ExecuteStartCommand(const QString& line) {
    // Also after a failed command, or an unattended run would never end.
    const auto exit = qScopeGuard([&] {
        if (BTL::GetCommandPosition(line, "-Exit"))
            TApplication::Get()->Terminate();
    });
    const auto command = BTL::GetCommandParameter(line, "-I18N");
    if (command.isEmpty())
        return 0;
    return VX::CModules::GetModules().I18N.getModule()->ExecCommand(command, BTL::GetCommandParameter(line, "-LANG"));
}

void ShowStartPage() {
    const auto& url = VXB::CApplicationIni::Get().AutoURL;
    if (!url.isEmpty() && Platform::IsInteractive())
        Platform::Guard([&] { Platform::OpenDocument(url); });
}

int Run(TApplication& application, const QString& line) {
    VX::PrepareApplication(line);
    const auto stop = qScopeGuard([] { Platform::Guard(VX::StopApplication); });
    // Started by the bus, it logs in by itself only where no login is required, and otherwise waits for a client's.
    if (gStartedByCOM) {
        auto* server = TVX_MainImpl::Find();
        if (server)
            server->Hold(true);
        VX::StartApplication(false);
        if (server)
            server->Hold(false);
    } else if (!VX::StartApplication())
        return VX::kExit_Failed;
    application.Run();
    return VX_DB->HasImportFailed() && BTL::GetCommandPosition(line, "-Exit") ? VX::kExit_Failed : gStartResult;
}

} // namespace

namespace VX {

int RunMainProgram(int argc, char** argv) {
    TApplication application(argc, argv);
    const auto line = Platform::CommandLine();
    int exitCode = kExit_Failed;
    Platform::Guard([&] {
        if (VX::Automation::DoRegistrationCommand(line)) {
            exitCode = 0;
            return;
        }
        const auto command = BTL::GetStartOnceCommand(line);
        BTL::CStartOnce startOnce("*PRAXIMO-VX-StartOnce*", "*PRAXIMO-VX-MessageWindow*", command);
        const QScopedValueRollback known(gStartOnce, &startOnce);
        if (command == BTL::kSOC_Initialize) {
            VX::Automation::RegisterServer();
            exitCode = 1;
        } else if (command != BTL::kSOC_None && !startOnce.IsMainProcess()) {
            exitCode = startOnce.SendMessageToMainProcess(line);
        } else if (command == BTL::kSOC_SendOnly) {
            exitCode = 0;
        } else {
            // Started while the previous program was still ending, it is found and reached once that has gone.
            startOnce.TakeOver();
            // The name by which the client library sees whether a program runs.
            Platform::CSingleInstance running("*PRAXIMO-StartOnce*");
            running.TakeOver();
            // Both names stand until the process has gone: the application object, which ends after them, still
            // closes the databases and writes the settings of the windows.
            startOnce.HoldUntilProcessEnds();
            running.HoldUntilProcessEnds();
            exitCode = Run(application, line);
        }
    });
    return exitCode;
}

void PrepareApplication(const QString& line) {
    // Meanwhile the splash comes up, which needs the fonts.
    MR::ReadDefinitionsAhead();
    gCommandLine = line;
    gStartedByCOM = BTL::GetCommandPosition(line, "/Automation") && BTL::GetCommandPosition(line, "-Embedding");
    VXB::CApplicationIni::Get().AssignToCurrApplication();
    CService::Register();
    CAddInService::Register();
    CKW_Service::Init();

    CDBOptions::Values.Load();
    const auto switches = BTL::DeleteSubStrings(line);
    // Before the program moves to its folder, so that the files named take the caller's.
    TVX_ADB::Init(switches);
    TVX_DB::Init(switches);
    QDir::setCurrent(BTL::GetApplicationPath());
    if (BTL::GetCommandPosition(switches, "-HideMainForm"))
        TApplication::Get()->ShowMainForm = false;
    // The databases begin to open before the bus is reached, which takes its time. A program that the bus has started
    // opens nothing before its client has logged in.
    if (!gStartedByCOM) {
        gVX_DB.CreateForApplication();
        VX_DB->OpenAhead();
    }
    TVX_MainImpl::Serve();
}

bool StartApplication(bool interactive) {
    if (gStartupComplete)
        return true;
    if (gStartOnce) {
        gStartOnce->OnCommand = OnLaterInstance;
        gStartOnce->CreateMessageWindow();
    }
    {
        if (!gVX_DB.Peek())
            gVX_DB.CreateForApplication();
        // A program that the bus has started opens nothing before its client has logged in.
        if (interactive)
            VX_DB->OpenAhead();
        InitSplash();
        const auto closeSplash = qScopeGuard(CloseSplash);
        // The plugins of the image formats, which the main window's icons load, are loaded while the databases open,
        // and the main window is made meanwhile; it is set up for the user and the database once they are open.
        QImageReader::supportedImageFormats();
        gVX_Start.MakeAhead();
        const auto unused = qScopeGuard([] { gVX_Start.FreeMadeAhead(); });
        if (!VX_DB->Open(interactive))
            return false;
        gVX_Start.CreateForApplication();
    }
    if (auto* server = TVX_MainImpl::Find(); server && TApplication::Get()->MainForm())
        server->AskBeforeClosing(*TApplication::Get()->MainForm());
    ShowStartPage();
    gStartResult = OnStartOnceCommand(gCommandLine);
    gStartupComplete = true;
    return true;
}

void StopApplication() {
    // Windows that go now need neither polish nor layout. Left queued, as a start without a running loop leaves
    // thousands of them, the events make each window that goes search the whole queue for its own.
    for (const auto type : {QEvent::PolishRequest, QEvent::LayoutRequest})
        QCoreApplication::removePostedEvents(nullptr, type);
    if (auto* mainWindow = gVX_Start.Peek()) {
        mainWindow->Hide();
        mainWindow->ReleaseProgramItems();
    }
}

} // namespace VX

bool IsStartedByCOM() {
    return gStartedByCOM;
}

bool IsStartupComplete() {
    return gStartupComplete;
}

int OnStartOnceCommand(const QString& line) {
    int answer = 0;
    if (!line.isEmpty())
        Platform::Guard([&] {
            answer = OfferToAddIns(line);
            if (answer == 0)
                answer = ExecuteStartCommand(line);
        });
    return answer;
}

int OnStartOnceCommand64(const QString& line, std::int64_t& result) {
    int answer = 0;
    if (!line.isEmpty())
        Platform::Guard([&] {
            answer = VX::CAddInService::DoCommandLine64(line, result);
            if (answer == 0)
                result = answer = ExecuteStartCommand(line);
        });
    return answer;
}

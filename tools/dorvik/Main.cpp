#include "BTL/Folders.h"
#include "BTL/FormCreator.h"
#include "DB/LoginData.h"
#include "Platform/CommandLine.h"
#include "Platform/Process.h"
#include "tools/dorvik/Commander.h"
#include "tools/dorvik/Forms/DLG_Main.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    application.Title = "Dorvik";
    application.HelpFile = BTL::GetHelpPath() + "Dorvik.chm";

    // Out of the environment before anything is started that would inherit it.
    Platform::TakeHandedSecret(DB::kHandedPasswordVariable);
    int exitCode = DVK::kEC_BackupFailed;
    Platform::Guard([&] {
        if (const auto result = DVK::RunCommandLineEntry(Platform::CommandLine())) {
            exitCode = result;
            return;
        }
        BTL::GAuto_FormCreator<TDLG_Main> mainForm;
        mainForm.CreateForApplication();
        mainForm->ShowHandedConnection(Platform::CommandLine());
        if (!mainForm->LoadFirebirdClient()) {
            exitCode = DVK::kEC_NoClient;
            return;
        }
        if (Platform::IsInteractive())
            application.Run();
        exitCode = DVK::kEC_None;
    });
    return exitCode;
}

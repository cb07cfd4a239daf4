#include "BTL/Folders.h"
#include "BTL/FormCreator.h"
#include "Platform/CommandLine.h"
#include "Platform/Events.h"
#include "tools/zelmor/CommandLine.h"
#include "tools/zelmor/SQL_DM.h"
#include "tools/zelmor/ZLM_Start.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    application.Title = "Zelmor";
    application.HelpFile = BTL::GetHelpPath() + "Zelmor.chm";
    Platform::Guard([&] {
        const bool exit = ZLM::ParseAdminCommandLine(Platform::CommandLine());
        BTL::GAuto_FormCreator<TZLM_Start> start;
        start.CreateForApplication();
        gVX_ZLM_SQL_DM.CreateForApplication();
        if (exit)
            application.Terminate();
        if (Platform::IsInteractive())
            application.Run();
    });
    return 0;
}

#include "tools/cardo/IniCommandLine.h"
#include "tools/cardo/KR_DLG_Main.h"

#include "BTL/FormCreator.h"
#include "Platform/CommandLine.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    application.Title = "Cardo";
    BTL::GAuto_FormCreator<TDLG_Main> mainForm;
    const bool succeeded = Platform::Guard([&] {
        if (ApplyIniCommandLine(Platform::CommandLine()) || !Platform::IsInteractive())
            return;
        mainForm.CreateForApplication();
        application.Run();
    });
    return succeeded ? 0 : 1;
}

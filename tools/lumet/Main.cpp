#include "tools/lumet/LM_MainDailog.h"
#include "tools/lumet/PathListing.h"

#include "BTL/FormCreator.h"

#include <QTextStream>

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    application.Title = "Lumet";
    BTL::GAuto_FormCreator<TLM_MainDailog> mainForm;
    const bool succeeded = Platform::Guard([&] {
        if (Platform::IsInteractive()) {
            mainForm.CreateForApplication();
            application.Run();
        } else {
            QTextStream(stdout) << PathListing();
        }
    });
    return succeeded ? 0 : 1;
}

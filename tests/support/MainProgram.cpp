#include "tests/support/MainProgram.h"

#include "Platform/Application.h"
#include "Platform/Form.h"
#include "vx/Startup/Program.h"

namespace Test {

bool CProgramTest::StartProgram(const QString& commandLine) {
    VX::PrepareApplication(commandLine);
    if (!VX::StartApplication())
        return false;
    if (TApplication::Get()->ShowMainForm)
        TApplication::Get()->MainForm()->Show();
    Settle();
    return true;
}

Form CProgramTest::MainWindow() const {
    return TApplication::Get()->MainForm();
}

void CProgramTest::TearDown() {
    VX::StopApplication();
}

} // namespace Test

// Plays the other process in the platform's tests; the first switch says which one.

#include "Platform/CommandLine.h"
#include "Platform/FileDialogs.h"
#include "Platform/Files.h"
#include "Platform/Form.h"
#include "Platform/Process.h"
#include "Platform/Replacement.h"
#include "Platform/SingleInstance.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <sys/resource.h>

using namespace Platform;

namespace {

void Say(const QString& text) {
    std::cout << text.toStdString() << std::endl;
}

void AskEverything() {
    TForm form;
    Say(QString("%1 %2 [%3]")
            .arg(form.ShowModal())
            .arg(MessageBox("Wirklich?", "Frage", kMB_YesNo))
            .arg(ChooseFileToOpen({})));
}

void DieWhileWriting(const QString& path) {
    // The system kills a process that writes beyond its limit.
    const rlimit fileSize{1000, 1000};
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_FSIZE, &fileSize);
    setrlimit(RLIMIT_CORE, &noCore);
    std::signal(SIGXFSZ, SIG_DFL);
    WriteFile(path, QByteArray(2000, 'x'));
}

/// Killed while it writes the replacement of a file.
void DieWhileReplacing(const QString& path) {
    CReplacement replacement(path);
    WriteFile(replacement.Path(), "half");
    ::raise(SIGKILL);
}

void Serve(TApplication& application) {
    CSingleInstance instance("*Probe*");
    instance.Listen([](const QString& command) {
        if (command == "die")
            std::raise(SIGKILL);
        return -static_cast<int>(command.size());
    });
    Say(instance.IsFirst() ? "first" : "later");
    application.Run();
}

void SetUpWindow(TForm& form, const QString& title, int left, const std::function<void()>& onClick) {
    auto* button = new QPushButton(title);
    SetOnClick(button, onClick);
    form.setCentralWidget(button);
    form.setWindowTitle(title);
    form.setGeometry(left, 100, 300, 200);
}

void ShowWindows() {
    TForm start, tool, list;
    SetUpWindow(start, "Start", 50, [] { Say("start"); });
    SetUpWindow(tool, "Werkzeug", 450, [] { Say("tool"); });
    SetUpWindow(list, "Liste", 850, [&] { list.SetModalResult(kMR_Ok); });
    tool.SetStayOnTop(true);
    start.Show();
    tool.Show();
    Say(QString("result %1").arg(list.ShowModal()));
}

/// Ends a modal form from a handler that goes on handling events before it returns, as a progress display does.
void EndWhileHandlingEvents() {
    SetInteractive(true);
    TForm form;
    Defer(&form, [&] {
        form.SetModalResult(kMR_Ok);
        for (int round = 0; round < 3; ++round)
            ProcessMessages();
    });
    Say(QString("result %1").arg(form.ShowModal()));
}

} // namespace

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    if (FindSwitch(CommandLine(), "-Ask"))
        AskEverything();
    else if (const auto write = FindSwitch(CommandLine(), "-Write"))
        DieWhileWriting(write->Value);
    else if (const auto replace = FindSwitch(CommandLine(), "-Replace"))
        DieWhileReplacing(replace->Value);
    else if (FindSwitch(CommandLine(), "-Serve"))
        Serve(application);
    else if (FindSwitch(CommandLine(), "-Windows"))
        ShowWindows();
    else if (FindSwitch(CommandLine(), "-EndWhileHandlingEvents"))
        EndWhileHandlingEvents();
    else if (FindSwitch(CommandLine(), "-End")) {
        // Into a pipe, both wait in their buffers.
        std::printf("written ");
        std::cout << "through both";
        std::fprintf(stderr, "and the errors");
        EndProcess(7);
    }
}

#pragma once

#include "Platform/SingleInstance.h"

namespace BTL {

/// What a command line asks of a program that may already be running.
enum EStartOnceCommand {
    /// Start, also beside a running program.
    kSOC_None = 0,
    /// "-1": hand the line to the running program; without one, start.
    kSOC_SendOrStart = 1,
    /// "-Initialize": register the automation server and end.
    kSOC_Initialize = 2,
    /// "-IsReady" alone: hand the line to the running program; without one, end.
    kSOC_SendOnly = 3,
};

EStartOnceCommand GetStartOnceCommand(const QString& line);

/// Tells the user's first process of a program from the later ones, and carries their command lines to it.
class CStartOnce {
public:
    /// For `kSOC_SendOnly` the process never becomes the main one.
    CStartOnce(const QString& mutexName, const QString& windowName, EStartOnceCommand command)
        : fInstance(mutexName, windowName, command != kSOC_SendOnly) {}

    bool IsMainProcess() const { return fInstance.IsFirst(); }
    /// A program that runs beside a main process becomes the main process once that has ended.
    void TakeOver() { fInstance.TakeOver(); }
    /// From now on the lines of later processes reach `OnCommand`. Needs the application object.
    void CreateMessageWindow();
    /// Waits for the answer of the main process; 0 when there is none.
    int SendMessageToMainProcess(const QString& line) const;
    /// See `Platform::CSingleInstance::HoldUntilProcessEnds`.
    void HoldUntilProcessEnds() { fInstance.HoldUntilProcessEnds(); }

    std::function<int(const QString& line)> OnCommand;

private:
    Platform::CSingleInstance fInstance;
};

} // namespace BTL

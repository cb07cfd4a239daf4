#pragma once

#include <QString>

#include <cstdint>
#include <functional>

/// The life of the main program, from its command line to its exit code.
namespace VX {

/// The exit code of a start that has failed or was cancelled.
inline constexpr int kExit_Failed = 255;

/// All that `main` does.
int RunMainProgram(int argc, char** argv);

/// The first half of the start: registers the services, reads the switches and creates the main data module. It opens
/// no database.
void PrepareApplication(const QString& line);

/// The second half: logs in, opens the data, creates the main window and runs the start command. False, with nothing
/// run, when the login has failed; it may then be called again. Once it has succeeded it only answers true.
///
/// A program that an automation client has started waits with this until the client has brought its login
/// (`TVX_ADB::Init`, `TVX_DB::Init`). See `TVX_ADB::LoginUser` for `interactive`.
bool StartApplication(bool interactive = true);

/// Saves the options and frees the add-ins and modules. The application object frees the rest.
void StopApplication();

} // namespace VX

/// Whether the command line has both "/Automation" and "-Embedding".
bool IsStartedByCOM();
/// True from the end of the start command on.
bool IsStartupComplete();

/// Offers a command line to the add-ins, and runs its start commands when none of them answers. Errors are shown.
int OnStartOnceCommand(const QString& line);
int OnStartOnceCommand64(const QString& line, std::int64_t& result);

#pragma once

#include <QString>

/// The entry by which the session bus starts VX for an automation client: an activation file in the user's
/// "dbus-1/services" folder below XDG_DATA_HOME, which starts this program with "/Automation -Embedding".
namespace VX::Automation {

inline constexpr char kServiceName[] = "org.praximo.VX";
inline constexpr char kObjectPath[] = "/VX_Main";
inline constexpr char kInterfaceName[] = "org.praximo.IVX_Main";

/// Where the activation file lies.
QString ActivationFile();
/// Writes the activation file for the running program; raises `EFileError` when it cannot be written.
void RegisterServer();
/// Removes the activation file; one that is missing is no failure.
void UnregisterServer();

/// "REGSERVER" or "UNREGSERVER" with "-" or "/", in any case: does that and answers true; false when the line asks
/// neither.
bool DoRegistrationCommand(const QString& line);

} // namespace VX::Automation

#pragma once

#include <QString>

/// The log of the libraries. Until a file is set, nothing is logged.
namespace UTL {

void set_log_file(const QString& path);
/// Appends a line with the date and time. Never raises: a log must not be what makes an operation fail.
void Log(const QString& text);

} // namespace UTL

#pragma once

#include <QString>

namespace ZLM {

/// Applies the administration tool's command line before any window exists: "-I18N" and "-LANG" go to the
/// translation module, "-AdminDatabase" with its login
/// switches is stored for VX and for this tool alike. Answers whether "-Exit" asks the program to end at once.
bool ParseAdminCommandLine(const QString& line);

} // namespace ZLM

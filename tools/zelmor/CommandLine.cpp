#include "tools/zelmor/CommandLine.h"

#include "BTL/Switches.h"
#include "Platform/CommandLine.h"
#include "Rights/AdminSettings.h"

namespace ZLM {

bool ParseAdminCommandLine(const QString& line) {
    if (!BTL::GetCommandParameter(line, "-AdminDatabase").isEmpty()) {
        ADB::CDBIni settings;
        settings.AssignAdminCommandline(line);
        settings.Save();
    }
    // "-Exit" also ends the program as the start of a longer switch, but not inside a group or a value.
    const auto words = Platform::SplitCommandLine(BTL::DeleteSubStrings(line));
    return std::ranges::any_of(words, [](const QString& word) { return word.startsWith("-Exit"); });
}

} // namespace ZLM

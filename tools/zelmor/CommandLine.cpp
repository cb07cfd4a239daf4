#include "tools/zelmor/CommandLine.h"

#include "BTL/Switches.h"
#include "Platform/CommandLine.h"
#include "Rights/AdminSettings.h"
#include "tools/zelmor/I18N_Module.h"

namespace ZLM {

bool ParseAdminCommandLine(const QString& line) {
    const QString reduced = BTL::DeleteSubStrings(line);
    if (const auto i18n = BTL::GetCommandParameter(reduced, "-I18N"); !i18n.isEmpty())
        I18N_Module::ApplyLanguageSwitches(i18n, BTL::GetCommandParameter(reduced, "-LANG"));
    if (!BTL::GetCommandParameter(line, "-AdminDatabase").isEmpty()) {
        ADB::CDBIni settings;
        settings.AssignAdminCommandline(line);
        settings.Save();
    }
    // "-Exit" also ends the program as the start of a longer switch, but not inside a group or a value.
    const auto words = Platform::SplitCommandLine(reduced);
    return std::ranges::any_of(words, [](const QString& word) { return word.startsWith("-Exit"); });
}

} // namespace ZLM

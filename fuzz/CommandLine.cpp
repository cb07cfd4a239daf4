// The program's switches and the commands that a second instance or an automation client sends.

#include "Platform/CommandLine.h"
#include "BTL/StartOnce.h"
#include "BTL/Switches.h"
#include "fuzz/Fuzz.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString line = Fuzz::Text(data, size);

    // The bytes as the program's arguments, divided by zeros: the values of secret switches must not stay visible.
    std::vector<QByteArray> given{"VX"};
    for (const QByteArray& argument : Fuzz::Bytes(data, size).split('\0'))
        given.push_back(argument);
    const std::vector<QByteArray> original(given.begin(), given.end());
    std::vector<char*> argv;
    for (QByteArray& argument : given)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    Platform::InitCommandLine(int(given.size()), argv.data());
    // Nor in the line that is logged, unless they stand in the other arguments too. A switch that is itself the
    // value of a secret one has none.
    const QString logged = Platform::HideSecrets(Platform::CommandLine());
    bool isValue = false;
    for (std::size_t i = 2; i < given.size(); ++i) {
        const QByteArray switchName = original[i - 1].toLower();
        isValue = !isValue && (switchName == "-password" || switchName == "-paramcrypt");
        if (!isValue)
            continue;
        Fuzz::Check(given[i].count('*') == given[i].size(), "a password in the process list is blanked");
        // The line with a stand-in of the same shape for the password shows what the other arguments spell.
        const QString secret = QString::fromUtf8(original[i]);
        QStringList arguments;
        for (std::size_t j = 1; j < original.size(); ++j)
            arguments << QString::fromUtf8(original[j]);
        for (QChar& character : arguments[qsizetype(i) - 1])
            if (!QStringLiteral("\"() ").contains(character) && !character.isSpace())
                character = u'\u00a7';
        const QString without = Platform::HideSecrets(Platform::JoinCommandLine(arguments));
        const bool isHidden = secret.size() < 4 || QStringLiteral("\"***\"(***)").contains(secret) ||
                              logged.count(secret) <= without.count(secret);
        Fuzz::Check(isHidden, "a password in the logged line is hidden");
    }
    Platform::SplitCommandLine(Platform::CommandLine());
    Platform::SplitCommandLine(line);

    BTL::GetStartOnceCommand(line);
    Platform::RemoveGroups(line);
    Platform::HideSecrets(line);
    BTL::DeleteSubStrings(line);
    for (const char* name :
         {"-DB", "-CMD", "-Password", "-IsReady", "-Exit", "-I18N", "-AutoImportFile", "/Automation"}) {
        Platform::FindSwitch(line, name);
        Platform::FindSwitch(line, name, u'(', u')');
        Platform::FindSwitch(line, name, u'"', u'"', Qt::CaseInsensitive);
        BTL::GetCommandPosition(line, name);
        BTL::GetCommandParameter(line, name);
        BTL::GetCommandParameter(line, name, u'(', u')');
        BTL::GetCommandFile(line, name);
        QString value;
        BTL::GetCommandParameter2(value, line, name);
        QString rest = line;
        BTL::CutCommand(rest, name);
        rest = line;
        BTL::CutCommandParameter(rest, name);
        rest = line;
        BTL::CutCommandParameter(rest, name, u'(', u')');
    }
    return 0;
}

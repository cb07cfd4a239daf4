#include "Platform/Shortcut.h"

#include "Platform/Exception.h"
#include "Platform/Files.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>

namespace Platform {
namespace {

constexpr char kExtension[] = ".desktop";
constexpr char kGroup[] = "[Desktop Entry]";
constexpr char kHotKey[] = "X-PRAXIMO-HotKey";
constexpr char kShowCommand[] = "X-PRAXIMO-ShowCommand";

// A command is escaped twice: each argument by the rules of the Exec key, then the line like every value.

QString EscapeValue(QString value) {
    return value.replace('\\', "\\\\").replace('\n', "\\n").replace('\r', "\\r").replace('\t', "\\t");
}

QString UnescapeValue(const QString& value) {
    static const QHash<QChar, QChar> kEscapes{{'n', '\n'}, {'r', '\r'}, {'t', '\t'}, {'s', ' '}};
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const bool isEscape = value[i] == '\\' && i + 1 < value.size();
        i += isEscape;
        text += isEscape ? kEscapes.value(value[i], value[i]) : value[i];
    }
    return text;
}

QString JoinExec(QStringList arguments) {
    static const QRegularExpression kSpecial(R"((["`$\\]))");
    for (QString& argument : arguments)
        argument = '"' + argument.replace(kSpecial, R"(\\1)").replace('%', "%%") + '"';
    return arguments.join(' ');
}

QStringList SplitExec(const QString& line) {
    static const QRegularExpression kArgument(R"re("((?:[^"\\]|\\.)*)"|(\S+))re");
    static const QRegularExpression kEscaped(R"(\\(.))");
    QStringList arguments;
    for (const auto& match : kArgument.globalMatch(line))
        arguments << match.captured(1).replace(kEscaped, R"(\1)").append(match.captured(2)).replace("%%", "%");
    return arguments;
}

QHash<QString, QString> ReadEntries(const QString& text) {
    QHash<QString, QString> entries;
    bool inGroup = false;
    for (const QString& line : text.split('\n')) {
        if (line.startsWith('['))
            inGroup = line.trimmed() == kGroup;
        else if (inGroup && line.contains('='))
            entries[line.section('=', 0, 0).trimmed()] = UnescapeValue(line.section('=', 1).trimmed());
    }
    return entries;
}

} // namespace

QString ShortcutFile(const QString& folder, const QString& name) {
    if (name.trimmed().isEmpty() || name.contains('/') || name.contains('\\'))
        throw EFileError("Der Name einer Verknüpfung darf nicht leer sein und keine Schrägstriche enthalten.");
    return QDir(folder).filePath(name + kExtension);
}

QStringList ShortcutNames(const QString& folder) {
    QStringList names;
    for (const QFileInfo& file : QDir(folder).entryInfoList({QString('*') + kExtension}, QDir::Files | QDir::Hidden))
        names << file.completeBaseName();
    return names;
}

void CreateShortcut(const TShortcutCfg& shortcut) {
    const QString path = ShortcutFile(shortcut.Folder, shortcut.Name);
    const std::pair<QString, QString> entries[] = {
        {"Type", "Application"},
        {"Name", shortcut.Name},
        {"Comment", shortcut.Description},
        {"Exec", JoinExec(QStringList{shortcut.Target} + shortcut.Arguments)},
        {"Terminal", "false"},
        {kHotKey, shortcut.HotKey.toString()},
        {kShowCommand, QString::number(shortcut.ShowCommand)},
    };
    QString text = QString(kGroup) + '\n';
    for (const auto& [key, value] : entries)
        text += key + '=' + EscapeValue(value) + '\n';

    MakeFolder(shortcut.Folder);
    WriteTextFile(path, text, EFileAccess::OwnerOnly);
    // Desktops ask before they run an entry that is not executable.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

std::optional<TShortcutCfg> ReadShortcut(const QString& folder, const QString& name) {
    QFile file(QDir(folder).filePath(name + kExtension));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const auto entries = ReadEntries(DecodeText(file.readAll()));
    const QStringList command = SplitExec(entries["Exec"]);
    if (command.isEmpty())
        return std::nullopt;
    return TShortcutCfg{.Name = name,
                        .Folder = folder,
                        .Target = command.first(),
                        .Arguments = command.mid(1),
                        .Description = entries["Comment"],
                        .HotKey = QKeySequence(entries[kHotKey], QKeySequence::PortableText),
                        .ShowCommand = entries.value(kShowCommand, "1").toInt()};
}

} // namespace Platform

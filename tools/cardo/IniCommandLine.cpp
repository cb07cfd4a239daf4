#include "tools/cardo/IniCommandLine.h"

#include "BTL/Ini.h"
#include "BTL/Switches.h"
#include "Platform/Exception.h"
#include "Platform/Files.h"

#include <QRegularExpression>

namespace {

/// A switch's value, split at its first comma. Without a comma all of it is the second item.
struct CPair {
    QString First;
    QString Second;

    bool IsComplete() const { return !First.isEmpty() && !Second.isEmpty(); }
};

CPair ReadPair(const QString& commandLine, const QString& name) {
    const QString value = BTL::GetCommandParameter(commandLine, name, '(', ')');
    const qsizetype comma = value.indexOf(',');
    return {comma < 0 ? QString() : value.left(comma), value.mid(comma + 1)};
}

/// Installers put a character in front of a drive letter; "./:" and the like are ordinary paths.
QString WithoutDrivePrefix(const QString& path) {
    return path.indexOf(':') == 2 && path[1].isLetter() && path[0] != '/' ? path.mid(1) : path;
}

/// Replaces the key's entry; else the new line follows the key's last commented-out entry, else the last line.
void SetPlainEntry(QStringList& lines, const CPair& entry) {
    const QString key = QRegularExpression::escape(entry.First.trimmed());
    const QString line = entry.First + " = " + entry.Second;
    if (const qsizetype active = lines.indexOf(QRegularExpression("\\s*" + key + "\\s*(=.*)?")); active >= 0) {
        lines[active] = line;
        return;
    }
    const qsizetype commented = lines.lastIndexOf(QRegularExpression("#(.*\\W)?" + key + "(\\W.*)?"));
    lines.insert(commented >= 0 ? commented + 1 : lines.size(), line);
}

void EditPlainFile(const QString& path, const CPair& entry) {
    if ((entry.First + entry.Second).contains(QRegularExpression("[\r\n]")))
        throw Exception("Parameter und Wert dürfen keinen Zeilenumbruch enthalten.");

    // Latin-1 keeps every byte of the other lines, whatever the encoding of this file of another program is.
    const auto asBytes = [](const QString& text) { return QString::fromLatin1(text.toUtf8()); };
    const QString text = QString::fromLatin1(Platform::ReadFile(path));
    const QString lineEnd = text.contains("\r\n") ? "\r\n" : "\n";
    QStringList lines = text.split(QRegularExpression("\r?\n"));
    if (lines.last().isEmpty())
        lines.removeLast();
    SetPlainEntry(lines, {asBytes(entry.First), asBytes(entry.Second)});
    Platform::WriteFile(path, (lines.join(lineEnd) + lineEnd).toLatin1());
}

} // namespace

bool ApplyIniCommandLine(const QString& commandLine) {
    if (commandLine.trimmed().isEmpty())
        return false;
    if (BTL::GetCommandPosition(commandLine, "-file") == 0)
        return true;
    const CPair file = ReadPair(commandLine, "-file");
    if (file.First.isEmpty())
        return false;

    const QString section = file.Second.trimmed();
    if (const CPair entry = ReadPair(commandLine, "-param"); entry.IsComplete()) {
        if (section.isEmpty())
            EditPlainFile(WithoutDrivePrefix(file.First), entry);
        else
            BTL::CCardoEx(file.First, section).WriteString(entry.First, entry.Second);
    }
    if (const CPair entry = ReadPair(commandLine, "-paramCrypt"); entry.IsComplete() && !section.isEmpty())
        BTL::CCardoEx(file.First, section).WriteCryptString(entry.First, entry.Second);
    return true;
}

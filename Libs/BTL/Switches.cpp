#include "BTL/Switches.h"

#include "Platform/CommandLine.h"

#include <QFileInfo>

namespace BTL {

qsizetype GetCommandPosition(const QString& line, const QString& name) {
    const auto found = Platform::FindSwitch(line, name);
    return found ? found->Begin + 1 : 0;
}

QString GetCommandParameter(const QString& line, const QString& name, QChar open, QChar close) {
    QString value;
    GetCommandParameter2(value, line, name, open, close);
    return value;
}

QString GetCommandFile(const QString& line, const QString& name) {
    const QString file = GetCommandParameter(line, name);
    return file.isEmpty() ? file : QFileInfo(file).absoluteFilePath();
}

bool GetCommandParameter2(QString& value, const QString& line, const QString& name, QChar open, QChar close) {
    const auto found = Platform::FindSwitch(line, name, open, close);
    if (found)
        value = found->Value;
    return found.has_value();
}

bool CutCommand(QString& line, const QString& name) {
    const auto found = Platform::FindSwitch(line, name);
    if (found)
        line.remove(found->Begin, found->NameEnd - found->Begin);
    return found.has_value();
}

QString CutCommandParameter(QString& line, const QString& name, QChar open, QChar close) {
    const auto found = Platform::FindSwitch(line, name, open, close);
    if (!found)
        return {};
    line.remove(found->Begin, found->End - found->Begin);
    return found->Value;
}

QString DeleteSubStrings(const QString& line) {
    return Platform::RemoveGroups(line);
}

} // namespace BTL

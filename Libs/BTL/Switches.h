#pragma once

#include <QString>

/// Readers of a command line (Platform/CommandLine.h). A switch is a whole word, compared with regard to case, and is
/// never found inside a quoted value or a parenthesised group. A value in quotes may also come without them.
namespace BTL {

/// The switch's position counted from 1; 0 when it is missing.
qsizetype GetCommandPosition(const QString& line, const QString& name);
/// The value that follows the switch between `open` and `close`; empty when there is none.
QString GetCommandParameter(const QString& line, const QString& name, QChar open = u'"', QChar close = u'"');
/// The quoted value as an absolute file name, a relative one taken from the current folder; empty when there is none.
QString GetCommandFile(const QString& line, const QString& name);
/// Answers whether the switch is present, and only then sets `value`.
bool GetCommandParameter2(QString& value, const QString& line, const QString& name, QChar open = u'"',
                          QChar close = u'"');
/// Removes the switch from the line; false when it is missing.
bool CutCommand(QString& line, const QString& name);
/// Removes the switch and its value from the line, and answers the value.
QString CutCommandParameter(QString& line, const QString& name, QChar open = u'"', QChar close = u'"');
/// The line without its parenthesised groups; quoted values stay whole.
QString DeleteSubStrings(const QString& line);

} // namespace BTL

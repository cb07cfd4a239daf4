#include "Platform/CommandLine.h"

#include <QRegularExpression>

#include <cstring>
#include <utility>

namespace {

QString gCommandLine;

/// The position behind the quoted value that starts at `begin`; -1 when it is not closed.
qsizetype QuotedEnd(const QString& line, qsizetype begin) {
    qsizetype position = line.indexOf('"', begin + 1);
    while (position >= 0 && position + 1 < line.size() && line[position + 1] == '"')
        position = line.indexOf('"', position + 2);
    return position < 0 ? -1 : position + 1;
}

/// The position behind the group that starts at `begin`; -1 when it is not closed.
qsizetype GroupEnd(const QString& line, qsizetype begin, QChar open = u'(', QChar close = u')') {
    int depth = 1;
    for (qsizetype position = begin + 1; position < line.size(); ++position) {
        // Inside a group, a quote in the middle of a word is a character like any other.
        const bool startsWord = line[position - 1].isSpace() || line[position - 1] == open;
        if (line[position] == '"' && startsWord)
            position = std::max(position, QuotedEnd(line, position) - 1);
        else if (line[position] == close && --depth == 0)
            return position + 1;
        else if (line[position] == open)
            ++depth;
    }
    return -1;
}

/// The position behind the word, quoted value, group or blank that starts at `begin`.
qsizetype TokenEnd(const QString& line, qsizetype begin) {
    if (line[begin].isSpace())
        return begin + 1;
    if (line[begin] == '"' || line[begin] == '(') {
        const qsizetype end = line[begin] == '"' ? QuotedEnd(line, begin) : GroupEnd(line, begin);
        return end < 0 ? line.size() : end;
    }
    qsizetype end = begin;
    while (end < line.size() && !line[end].isSpace() && line[end] != '"' && line[end] != '(')
        ++end;
    return end;
}

qsizetype SkipBlanks(const QString& line, qsizetype position) {
    while (position < line.size() && line[position].isSpace())
        ++position;
    return position;
}

QString Unquote(QString value) {
    value.remove(0, 1);
    if (value.count('"') % 2 == 1 && value.endsWith('"'))
        value.chop(1);
    return value.replace("\"\"", "\"");
}

bool IsNamedSwitch(QStringView word) {
    return word.size() > 1 && word[0] == '-' && word[1].isLetter();
}

bool StartsSwitchWithGroup(const QString& text) {
    static const QRegularExpression start(R"(^-\w+\s*\()");
    return text.contains(start);
}

void ReadValue(const QString& line, QChar open, QChar close, Platform::CSwitch& found) {
    const qsizetype begin = SkipBlanks(line, found.NameEnd);
    if (begin == line.size())
        return;
    if (line[begin] == open && open == '"') {
        found.End = TokenEnd(line, begin);
        found.Value = Unquote(line.mid(begin, found.End - begin));
    } else if (line[begin] == open) {
        // A value may hold a lone opening character; the last closing one then ends it.
        const qsizetype balanced = GroupEnd(line, begin, open, close);
        qsizetype end = balanced < 0 ? line.lastIndexOf(close) + 1 : balanced;
        // Nor does a lone closing character in the middle of a word end it, as a password may have.
        while (end > begin && end < line.size() && !line[end].isSpace() && !StartsSwitchWithGroup(line.mid(end)) &&
               line.indexOf(close, end) >= 0)
            end = line.indexOf(close, end) + 1;
        if (end > begin + 1) {
            found.End = end;
            found.Value = line.mid(begin + 1, end - begin - 2);
        }
    } else if (open == '"' && line[begin] != '(' && !IsNamedSwitch(QStringView(line).mid(begin))) {
        found.End = begin;
        while (found.End < line.size() && !line[found.End].isSpace())
            ++found.End;
        found.Value = line.mid(begin, found.End - begin);
    }
}

const QRegularExpression& SecretSwitch() {
    static const QRegularExpression name(R"((?<![^\s(])-(\w*passwor[dt]\w*|paramCrypt)\b)",
                                         QRegularExpression::CaseInsensitiveOption);
    return name;
}

/// True when the argument is nothing but a switch whose value is secret.
bool AwaitsSecret(const QString& argument) {
    const auto match = SecretSwitch().match(argument);
    return match.hasMatch() && match.capturedLength() == argument.size();
}

/// Hides the values that follow secret switches anywhere in a word or a group, also in a group's quoted values.
QString HideSecretsWithin(const QString& text) {
    QString shown = text;
    for (auto match = SecretSwitch().match(shown); match.hasMatch();
         match = SecretSwitch().match(shown, match.capturedEnd())) {
        const qsizetype begin = SkipBlanks(shown, match.capturedEnd());
        if (begin == shown.size())
            break;
        qsizetype end = TokenEnd(shown, begin);
        const bool isGroup = shown[begin] == '(';
        while (shown[begin] != '"' && !isGroup && end < shown.size() && !shown[end].isSpace())
            ++end;
        shown.replace(begin, end - begin, isGroup ? "(***)" : "\"***\"");
    }
    return shown;
}

bool StandsAsItIs(const QString& argument, const QString& previous) {
    // A switch of an add-in may carry its value in the same word, as "-Kelmi.Filter=3"; with a blank it is a value.
    static const QRegularExpression dashed(R"(^-(\pL[\w.-]*|\d)($|[\s("])|^-\pL[^\s"(]*$)");
    static const QRegularExpression slashed(R"(^/\pL+$)");
    static const QRegularExpression bareSwitch(R"(^-\pL[\w.-]*$)");
    const bool isQuoted = argument.size() > 1 && argument.startsWith('"') && QuotedEnd(argument, 0) == argument.size();
    const bool isGroup = argument.startsWith('(') && argument.endsWith(')');
    if (AwaitsSecret(previous)) // A password may look like anything.
        return isGroup && previous.endsWith("Crypt");
    if (previous.contains(bareSwitch))
        return isQuoted || isGroup || (IsNamedSwitch(argument) && argument.contains(dashed));
    return isQuoted || isGroup || argument.contains(dashed) || argument.contains(slashed);
}

/// True when every quoted value that the argument opens is closed within it, so that its quotes cannot pair with
/// those of the arguments after it.
bool ClosesItsQuotes(const QString& argument) {
    for (qsizetype position = 0; position < argument.size(); position = TokenEnd(argument, position))
        if (argument[position] == '"' && QuotedEnd(argument, position) < 0)
            return false;
    return true;
}

bool HasOpenGroup(const QString& line) {
    for (qsizetype position = 0; position < line.size(); position = TokenEnd(line, position))
        if (line[position] == '(' && GroupEnd(line, position) < 0)
            return true;
    return false;
}

} // namespace

namespace Platform {

void InitCommandLine(int argc, char** argv) {
    QStringList arguments;
    for (int index = 1; index < argc; ++index)
        arguments << QString::fromUtf8(argv[index]);
    gCommandLine = JoinCommandLine(arguments);

    for (int index = 1; index < argc; ++index) {
        const QString& argument = arguments[index - 1];
        const bool isSecret = index > 1 && AwaitsSecret(arguments[index - 2]);
        const qsizetype kept = isSecret ? 0 : SecretSwitch().match(argument).capturedEnd();
        if (kept < 0 || kept == argument.size())
            continue;
        const size_t length = std::strlen(argv[index]);
        const size_t keptBytes = std::min<size_t>(argument.left(kept).toUtf8().size(), length);
        std::memset(argv[index] + keptBytes, '*', length - keptBytes);
    }
}

QString CommandLine() {
    return gCommandLine;
}

QString JoinCommandLine(const QStringList& arguments) {
    QString line;
    QString previous;
    for (const QString& argument : arguments) {
        // The shell cuts an unquoted group at its blanks.
        const bool continuesGroup = HasOpenGroup(line) && !AwaitsSecret(previous) && !argument.contains(' ');
        if (!line.isEmpty())
            line += ' ';
        const bool isRaw = (continuesGroup || StandsAsItIs(argument, previous)) && ClosesItsQuotes(argument);
        line += isRaw ? argument : QuoteValue(argument);
        previous = isRaw ? argument : QString();
    }
    return line;
}

QStringList SplitCommandLine(const QString& line) {
    QStringList arguments;
    for (qsizetype begin = SkipBlanks(line, 0); begin < line.size();) {
        qsizetype end = TokenEnd(line, begin);
        if (line[begin] == '"') {
            const QString quoted = line.mid(begin, end - begin);
            const QString value = Unquote(quoted);
            // A value that looks like a switch keeps its quotes.
            arguments << (StandsAsItIs(value, arguments.value(arguments.size() - 1)) ? quoted : value);
        } else {
            while (end < line.size() && line[end] == '(')
                end = TokenEnd(line, end);
            arguments << line.mid(begin, end - begin);
        }
        begin = SkipBlanks(line, end);
    }
    return arguments;
}

QString QuoteValue(const QString& value) {
    return '"' + QString(value).replace('"', "\"\"") + '"';
}

std::optional<CSwitch> FindSwitch(const QString& line, const QString& name, QChar open, QChar close,
                                  Qt::CaseSensitivity sensitivity) {
    if (name.isEmpty())
        return std::nullopt;
    for (qsizetype begin = 0; begin < line.size(); begin = TokenEnd(line, begin)) {
        if (!QStringView(line).mid(begin).startsWith(name, sensitivity))
            continue;
        const qsizetype end = begin + name.size();
        if (end != TokenEnd(line, begin) && line[end] != open)
            continue;
        CSwitch found{begin, end, end};
        ReadValue(line, open, close, found);
        return found;
    }
    return std::nullopt;
}

QString RemoveGroups(const QString& line) {
    QString rest;
    for (qsizetype begin = 0; begin < line.size(); begin = TokenEnd(line, begin))
        if (line[begin] != '(')
            rest += QStringView(line).mid(begin, TokenEnd(line, begin) - begin);
    return rest;
}

QString HideSecrets(const QString& line) {
    // Word by word, so that the name of a switch within a quoted value cannot hide the switch that follows; and then
    // everywhere, for a line whose quotes do not pair.
    QString shown;
    bool isSecret = false;
    for (qsizetype begin = 0, end = 0; begin < line.size(); begin = end) {
        end = TokenEnd(line, begin);
        if (line[begin].isSpace()) {
            shown += line[begin];
        } else if (std::exchange(isSecret, false)) {
            // A value that is itself a secret switch may be that switch: the word after it is hidden too.
            isSecret = AwaitsSecret(line.mid(begin, end - begin));
            const bool isGroup = line[begin] == '(';
            while (line[begin] != '"' && !isGroup && end < line.size() && !line[end].isSpace())
                ++end;
            shown += isGroup ? "(***)" : "\"***\"";
        } else {
            const QString token = line.mid(begin, end - begin);
            isSecret = AwaitsSecret(token);
            shown += line[begin] == '"' ? token : HideSecretsWithin(token);
        }
    }
    return HideSecretsWithin(shown);
}

} // namespace Platform

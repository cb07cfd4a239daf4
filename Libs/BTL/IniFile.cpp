#include "BTL/IniFile.h"

#include "Platform/Exception.h"
#include "Platform/FileState.h"
#include "Platform/Files.h"

#include <mutex>

namespace BTL {
namespace {

// A line break inside a value is stored as its symbol, so that no value can add entries to the file.
constexpr QChar kLineFeedSymbol = u'␊';
constexpr QChar kReturnSymbol = u'␍';

bool Same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString IndexKey(const QString& section, const QString& key) {
    return (section.trimmed() + '\n' + key.trimmed()).toCaseFolded();
}

bool IsQuoted(const QString& value) {
    return value.size() >= 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\'');
}

bool HasLineBreak(const QString& text) {
    return text.contains('\n') || text.contains('\r');
}

void CheckNames(const QString& section, const QString& key) {
    const bool isBadKey = key.isEmpty() || key.contains('=') || key.startsWith('[') || key.startsWith(';');
    if (isBadKey || HasLineBreak(key) || HasLineBreak(section))
        throw EFileError(QString("'[%1] %2' ist kein gültiger Name für einen Eintrag.").arg(section, key));
}

} // namespace

// The first line break says how the file ends its lines. Only where that is a carriage return and a line feed is a
// carriage return at a line's end part of its break: elsewhere it belongs to the line, so that the text reads back.
CIniFile::CIniFile(const QString& text)
    : fLineEnd(text.indexOf('\n') > 0 && text[text.indexOf('\n') - 1] == '\r' ? "\r\n" : "\n") {
    QStringList lines = text.split('\n');
    if (lines.last().isEmpty())
        lines.removeLast();

    const bool isCrLf = fLineEnd == "\r\n";
    QString section;
    for (const QString& raw : std::as_const(lines)) {
        CLine line{isCrLf && raw.endsWith('\r') ? raw.chopped(1) : raw};
        const QString content = raw.trimmed();
        line.IsHeader = content.startsWith('[') && content.contains(']');
        if (line.IsHeader)
            section = content.left(content.lastIndexOf(']')).mid(1).trimmed();
        else if (!content.startsWith(';') && content.contains('='))
            line.Key = content.left(content.indexOf('=')).trimmed();
        line.Section = section;
        fLines.append(line);
    }
    BuildIndex();
}

void CIniFile::BuildIndex() {
    fEntries.clear();
    for (qsizetype i = fLines.size() - 1; i >= 0; --i) {
        if (!fLines[i].Key.isEmpty())
            fEntries[IndexKey(fLines[i].Section, fLines[i].Key)] = i;
    }
}

std::shared_ptr<const CIniFile> CIniFile::Read(const QString& path) {
    static std::mutex mutex;
    static QHash<QString, std::pair<Platform::CFileStamp, std::shared_ptr<const CIniFile>>> cache;

    const std::optional<Platform::CFileStamp> stamp = Platform::FileStamp(path);
    if (!stamp)
        return std::make_shared<CIniFile>();
    const std::scoped_lock lock(mutex);
    if (const auto cached = cache.constFind(path); cached != cache.cend() && cached->first == *stamp)
        return cached->second;
    try {
        const bool isSettled = stamp->IsSettled();
        const auto content = std::make_shared<const CIniFile>(Platform::ReadTextFile(path));
        if (isSettled)
            cache[path] = {*stamp, content};
        return content;
    } catch (const EFileError&) {
        return std::make_shared<CIniFile>(); // Reads give their defaults; the next write reports the problem.
    }
}

void CIniFile::Update(const QString& path, const std::function<void(CIniFile&)>& change) {
    const Platform::CWriteLock lock(path);
    CIniFile content(Platform::FileStamp(path) ? Platform::ReadTextFile(path) : QString());
    const QString before = content.Text();
    change(content);
    if (const QString after = content.Text(); after != before)
        Platform::WriteTextFile(path, after);
}

std::optional<QString> CIniFile::Value(const QString& section, const QString& key) const {
    const qsizetype index = fEntries.value(IndexKey(section, key), -1);
    if (index < 0)
        return std::nullopt;
    const QString& text = fLines[index].Text;
    QString value = text.mid(text.indexOf('=') + 1).trimmed();
    if (IsQuoted(value))
        value = value.mid(1, value.size() - 2);
    return value.replace(kLineFeedSymbol, '\n').replace(kReturnSymbol, '\r');
}

QStringList CIniFile::Sections() const {
    QStringList sections;
    for (const CLine& line : fLines) {
        if (line.IsHeader && !sections.contains(line.Section, Qt::CaseInsensitive))
            sections.append(line.Section);
    }
    return sections;
}

QStringList CIniFile::Keys(const QString& section) const {
    QStringList keys;
    for (qsizetype i = 0; i < fLines.size(); ++i) {
        if (fEntries.value(IndexKey(section, fLines[i].Key), -1) == i)
            keys.append(fLines[i].Key);
    }
    return keys;
}

QString CIniFile::Text() const {
    QString text;
    for (const CLine& line : fLines)
        text += line.Text + fLineEnd;
    return text;
}

/// Behind the section's last entry, since a comment after that belongs to the next section. Adds a missing section.
qsizetype CIniFile::InsertPosition(const QString& section) {
    for (qsizetype i = fLines.size(); i > 0; --i) {
        const CLine& line = fLines[i - 1];
        if ((line.IsHeader || !line.Key.isEmpty()) && Same(line.Section, section))
            return i;
    }
    if (section.isEmpty())
        return 0;
    if (!fLines.isEmpty() && !fLines.last().Text.trimmed().isEmpty())
        fLines.append({.Section = fLines.last().Section});
    fLines.append({.Text = '[' + section + ']', .Section = section, .IsHeader = true});
    return fLines.size();
}

void CIniFile::SetValue(const QString& section, const QString& key, const QString& value) {
    CheckNames(section.trimmed(), key.trimmed());
    QString stored = QString(value).replace('\n', kLineFeedSymbol).replace('\r', kReturnSymbol);
    // Reading takes away the blanks and one pair of quotes, which must not be the value's own.
    if (IsQuoted(stored.trimmed()) || stored.trimmed() != stored)
        stored = '"' + stored + '"';

    if (const qsizetype index = fEntries.value(IndexKey(section, key), -1); index >= 0) {
        QString& text = fLines[index].Text;
        const qsizetype equals = text.indexOf('=');
        text = text.left(equals + (text.mid(equals).startsWith("= ") ? 2 : 1)) + stored;
        return;
    }
    const qsizetype position = InsertPosition(section.trimmed());
    fLines.insert(position, {key.trimmed() + '=' + stored, section.trimmed(), key.trimmed()});
    BuildIndex();
}

void CIniFile::DeleteKey(const QString& section, const QString& key) {
    const QString wanted = IndexKey(section, key);
    fLines.removeIf(
        [&](const CLine& line) { return !line.Key.isEmpty() && IndexKey(line.Section, line.Key) == wanted; });
    BuildIndex();
}

void CIniFile::EraseSection(const QString& section) {
    // The comments behind the section's last entry stay: they introduce the next one.
    bool isTrailer = true;
    for (qsizetype i = fLines.size() - 1; i >= 0; --i) {
        const CLine line = fLines[i];
        const bool isContent = line.IsHeader || !line.Key.isEmpty();
        if (Same(line.Section, section.trimmed()) && (isContent || !isTrailer))
            fLines.removeAt(i);
        isTrailer = line.IsHeader || (isTrailer && !isContent);
    }
    BuildIndex();
}

} // namespace BTL

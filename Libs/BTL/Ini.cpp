#include "BTL/Ini.h"

#include "BTL/Assert.h"
#include "BTL/Convert.h"
#include "BTL/IniFile.h"
#include "BTL/Strings.h"
#include "BTL/Translation.h"
#include "Platform/Secrets.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <limits>

namespace BTL {

void AIni::Init(const QString& section, const QString& fileName, const QString& folder) {
    fSection = section;
    fFile = folder + fileName;
}

QString AIni::getFileName() const {
    return QFileInfo(fFile).fileName();
}

void AIni::Save() {
    if (fIsSaving) {
        DoSave();
        return;
    }
    fIsSaving = true;
    const auto end = qScopeGuard([this] {
        fIsSaving = false;
        fPending.clear();
    });
    DoSave();
    for (const auto& [path, changes] : fPending)
        Apply(path, changes);
}

/// The file as it will be after the pending changes.
std::shared_ptr<const CIniFile> AIni::Content() const {
    const std::shared_ptr<const CIniFile> stored = CIniFile::Read(fFile);
    const auto pending = fPending.find(fFile);
    if (pending == fPending.end())
        return stored;
    const auto content = std::make_shared<CIniFile>(*stored);
    for (const TChange& change : pending->second)
        change(*content);
    return content;
}

void AIni::Change(TChange change) {
    if (fIsSaving)
        fPending[fFile].push_back(std::move(change));
    else
        Apply(fFile, {std::move(change)});
}

void AIni::Apply(const QString& path, const std::vector<TChange>& changes) {
    if (AIni(path).IsReadOnly())
        throw EFileError(Platform::Sprintf(UTL::XMsg(UTL::kXS_IniWriteProtected), path));
    try {
        CIniFile::Update(path, [&](CIniFile& file) {
            for (const TChange& change : changes)
                change(file);
        });
    } catch (const EFileError& error) {
        throw EFileError(FormatBTLString(kBTL_IniWriteFailed, path) + "\n\n" + error.Message());
    }
}

bool AIni::FileExists() const {
    return QFileInfo(fFile).isFile();
}

bool AIni::IsReadOnly() const {
    const QFileInfo file(fFile);
    return file.exists() && !(file.permission(QFile::WriteOwner) && file.isWritable());
}

bool AIni::UpdateFile() {
    return !IsReadOnly() || QFile::setPermissions(fFile, QFile::permissions(fFile) | QFile::WriteOwner);
}

bool AIni::SectionExists(const QString& section) const {
    return !ReadSection(section).isEmpty();
}

bool AIni::ValueExists(const QString& section, const QString& key) const {
    return !Content()->Value(section, key).value_or(QString()).isEmpty();
}

QStringList AIni::ReadSections() const {
    return Content()->Sections();
}

QStringList AIni::ReadSection(const QString& section) const {
    return Content()->Keys(section);
}

QStringList AIni::ReadSectionValues(const QString& section) const {
    QStringList values = ReadSectionLines(section);
    for (QString& line : values)
        line = line.section('=', 1);
    return values;
}

QStringList AIni::ReadSectionLines(const QString& section) const {
    const auto content = Content();
    QStringList lines = content->Keys(section);
    for (QString& key : lines)
        key += '=' + *content->Value(section, key);
    return lines;
}

void AIni::WriteLines(const QString& section, const QStringList& lines, bool overwrite) {
    Change([=](CIniFile& file) {
        for (const QString& line : lines) {
            const QString key = line.section('=', 0, 0).trimmed();
            if (line.contains('=') && (overwrite || !file.Value(section, key)))
                file.SetValue(section, key, line.section('=', 1).trimmed());
        }
    });
}

void AIni::WriteSectionLines(const QString& section, const QStringList& lines) {
    WriteLines(section, lines, true);
}

void AIni::WriteMissingLines(const QString& section, const QStringList& lines) {
    WriteLines(section, lines, false);
}

void AIni::DeleteKey(const QString& key) {
    if (Content()->Value(fSection, key))
        Change([section = fSection, key](CIniFile& file) { file.DeleteKey(section, key); });
}

void AIni::EraseSection(const QString& section) {
    Change([section](CIniFile& file) { file.EraseSection(section); });
}

void AIni::EraseAll() {
    Change([](CIniFile& file) {
        for (const QString& section : file.Sections())
            file.EraseSection(section);
    });
}

QString AIni::ReadString(const QString& key, const QString& defaultValue) const {
    return Content()->Value(fSection, key).value_or(defaultValue);
}

QString AIni::ReadEscSeqString(const QString& key, const QString& defaultValue) const {
    return DecodeEscapeSequences(ReadString(key, defaultValue));
}

QString AIni::ReadCryptString(const QString& key, const QString& defaultValue) const {
    const QString stored = ReadString(key);
    return stored.isEmpty() ? defaultValue : Platform::DecryptSecret(stored).value_or(defaultValue);
}

bool AIni::ReadBool(const QString& key, bool defaultValue) const {
    return StrToIntDef(ReadString(key), defaultValue) != 0;
}

bool AIni::ReadBool(const QString& key, const QString& trueText, const QString& falseText, bool defaultValue) const {
    const QString text = ReadString(key);
    if (text.isEmpty())
        return defaultValue;
    if (text.compare(trueText, Qt::CaseInsensitive) == 0)
        return true;
    return text.compare(falseText, Qt::CaseInsensitive) == 0 ? false : defaultValue;
}

QChar AIni::ReadChar(const QString& key, QChar defaultValue) const {
    const QString text = ReadString(key, defaultValue);
    return text.isEmpty() ? QChar() : text.front();
}

int AIni::ReadInt(const QString& key, int defaultValue) const {
    const QString text = ReadString(key);
    if (text.isEmpty())
        return defaultValue;
    if (text.startsWith("0x"))
        return static_cast<int>(ReadHex(key, 0));
    // Colours and flags may have been written without a sign.
    std::int64_t value = 0;
    ToInt(text, value);
    return static_cast<int>(value);
}

std::int64_t AIni::ReadInt64(const QString& key, std::int64_t defaultValue) const {
    return StrToInt64Def(ReadString(key), defaultValue);
}

unsigned AIni::ReadHex(const QString& key, unsigned defaultValue) const {
    ToHex(ReadString(key), defaultValue);
    return defaultValue;
}

double AIni::ReadDouble(const QString& key, double defaultValue) const {
    const QString text = ReadString(key);
    if (text == "+oo")
        return std::numeric_limits<double>::max();
    if (text == "-oo")
        return std::numeric_limits<double>::lowest();
    return ToDoubleDef(text, defaultValue);
}

void AIni::WriteString(const QString& key, const QString& value) {
    Change([section = fSection, key, value](CIniFile& file) { file.SetValue(section, key, value); });
}

void AIni::WriteCryptString(const QString& key, const QString& value) {
    WriteString(key, Platform::EncryptSecret(value));
}

void AIni::WriteBool(const QString& key, bool value, const QString& trueText, const QString& falseText) {
    WriteString(key, value ? trueText : falseText);
}

void AIni::WriteChar(const QString& key, QChar value) {
    WriteString(key, value);
}

void AIni::WriteInt(const QString& key, int value) {
    WriteInt64(key, value);
}

void AIni::WriteInt64(const QString& key, std::int64_t value) {
    WriteString(key, QString::number(value));
}

void AIni::WriteDouble(const QString& key, double value) {
    // Rounded to 15 digits, the extremes would lie outside the range of a double.
    if (std::abs(value) >= std::numeric_limits<double>::max())
        WriteString(key, value > 0 ? "+oo" : "-oo");
    else
        WriteString(key, Platform::FloatToStr(value));
}

} // namespace BTL

#pragma once

#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace BTL {

class CIniFile;

/// Typed access to the current section of an ini file; the base of all settings classes.
///
/// Every call goes to the file. What is missing reads as the default; a failed write raises `EFileError`.
class AIni {
public:
    AIni() = default;
    explicit AIni(const QString& path, const QString& section = {}) : fFile(path), fSection(section) {}
    virtual ~AIni() = default;

    /// The path is `folder` directly followed by `fileName`.
    void Init(const QString& section, const QString& fileName, const QString& folder);
    void setFile(const QString& path) { fFile = path; }
    const QString& getFile() const { return fFile; }
    QString getFileName() const;
    void setSection(const QString& section) { fSection = section; }
    const QString& getSection() const { return fSection; }

    void Load() { DoLoad(); }
    /// Runs `DoSave`; its writes reach the file together, or not at all when it raises.
    void Save();

    bool FileExists() const;
    bool IsReadOnly() const;
    /// Lifts the file's write protection; false when that fails.
    bool UpdateFile();

    /// A section without entries counts as missing, and so does a key with an empty value.
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    bool ValueExists(const QString& key) const { return ValueExists(fSection, key); }

    QStringList ReadSections() const;
    /// The keys; `ReadSectionValues` gives their values in the same order, `ReadSectionLines` both as "key=value".
    QStringList ReadSection(const QString& section) const;
    QStringList ReadSectionValues(const QString& section) const;
    QStringList ReadSectionLines(const QString& section) const;
    void WriteSectionLines(const QString& section, const QStringList& lines);
    /// Writes only the lines whose key the section lacks.
    void WriteMissingLines(const QString& section, const QStringList& lines);
    void DeleteKey(const QString& key);
    void EraseSection(const QString& section);
    void EraseAll();

    QString ReadString(const QString& key, const QString& defaultValue = {}) const;
    QString ReadEscSeqString(const QString& key, const QString& defaultValue = {}) const;
    /// The default also when the value was not enciphered for this user.
    QString ReadCryptString(const QString& key, const QString& defaultValue = {}) const;
    /// Any number but 0 is true.
    bool ReadBool(const QString& key, bool defaultValue) const;
    bool ReadBool(const QString& key, const QString& trueText, const QString& falseText, bool defaultValue) const;
    QChar ReadChar(const QString& key, QChar defaultValue) const;
    /// The number that the value begins with; 0 when it begins with none.
    int ReadInt(const QString& key, int defaultValue) const;
    std::int64_t ReadInt64(const QString& key, std::int64_t defaultValue) const;
    unsigned ReadHex(const QString& key, unsigned defaultValue) const;
    /// Accepts either decimal separator, and "+oo" and "-oo" for the extremes.
    double ReadDouble(const QString& key, double defaultValue) const;

    void WriteString(const QString& key, const QString& value);
    void WriteCryptString(const QString& key, const QString& value);
    void WriteBool(const QString& key, bool value, const QString& trueText = "1", const QString& falseText = "0");
    void WriteChar(const QString& key, QChar value);
    void WriteInt(const QString& key, int value);
    void WriteInt64(const QString& key, std::int64_t value);
    void WriteDouble(const QString& key, double value);

protected:
    virtual void DoLoad() {}
    virtual void DoSave() {}

private:
    using TChange = std::function<void(CIniFile&)>;

    std::shared_ptr<const CIniFile> Content() const;
    void Change(TChange change);
    static void Apply(const QString& path, const std::vector<TChange>& changes);
    void WriteLines(const QString& section, const QStringList& lines, bool overwrite);

    QString fFile;
    QString fSection;
    bool fIsSaving = false;
    /// The changes of a running `Save`, by file.
    std::map<QString, std::vector<TChange>> fPending;
};

/// An ini file that is used as it is, without a settings class.
using CWIN_Cardo = AIni;
using CCardoEx = AIni;

/// Selects another section for a scope.
class CIniSection {
public:
    CIniSection(AIni& ini, const QString& section) : fIni(ini), fPrevious(ini.getSection()) { ini.setSection(section); }
    CIniSection(const CIniSection&) = delete;
    ~CIniSection() { fIni.setSection(fPrevious); }

private:
    AIni& fIni;
    QString fPrevious;
};

} // namespace BTL

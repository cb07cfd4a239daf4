#pragma once

#include "BTL/Ini.h"
#include "Platform/Format.h"
#include "Platform/MessageBox.h"

#include <QObject>

#include <mutex>
#include <vector>

/// The texts of a module stand in the section [IDS] of `ProgramData/IDS/<module>_German.ids`, under nine-digit keys.
namespace BTL {

/// A source of texts by number.
class AID_Strings {
public:
    virtual ~AID_Strings() = default;

    virtual QString GetString(int id) const = 0;
    /// The default in place of an empty text.
    virtual QString GetStringDef(int id, const QString& defaultText) const;

    /// Uses the text as a printf format; a wrong format does no harm.
    template <class... Args>
    QString GetString_V(int id, const Args&... arguments) const {
        return Platform::Sprintf(GetString(id), arguments...);
    }
};

/// Texts read from an ini file at every call; a missing text is empty.
class AIDSIni : public AIni, public AID_Strings {
public:
    /// An empty key format means nine digits.
    void Init(const QString& section, const QString& fileName, const QString& folder, const QString& keyFormat = {});
    QString GetString(int id) const override;
    /// In place of a missing text, a message that names its key and the file.
    QString GetStringOrNotice(int id) const;

private:
    QString KeyOf(int id) const;

    QString fKeyFormat;
};

/// The translation file of a module. Cheap to construct.
class Ci18nCardo : public AIDSIni {
public:
    explicit Ci18nCardo(const QString& moduleName, const QString& keyFormat = {});
};

/// The translation file of a module whose text numbers are the enumeration `E`.
template <class E>
class Gi18nCardo : public Ci18nCardo {
public:
    using Ci18nCardo::Ci18nCardo;

    QString GetText(E id) const { return GetString(static_cast<int>(id)); }

    template <class... Args>
    QString FormatText(E id, const Args&... arguments) const {
        return GetString_V(static_cast<int>(id), arguments...);
    }
};

/// Texts and message boxes by number, without an object. `File` is a `Ci18nCardo` whose constructor names the module.
/// A missing text shows as a notice.
template <class E, class File>
struct Gi18nEx {
    static QString GetString(E id) { return File().GetStringOrNotice(static_cast<int>(id)); }

    template <class... Args>
    static QString Format(E id, const Args&... arguments) {
        return Platform::Sprintf(GetString(id), arguments...);
    }

    static EModalResult MessageBox1(E id, unsigned style) { return Platform::MessageBox(GetString(id), {}, style); }

    template <class... Args>
    static EModalResult MessageBox1_VA(E id, unsigned style, const Args&... arguments) {
        return Platform::MessageBox(Format(id, arguments...), {}, style);
    }
};

/// A translation file that is read once. Its texts are asked for by their index in a table of numbers.
class AIDSFile : public AID_Strings {
public:
    enum EFolder { kAsGiven, kIDSFolder, kBinFolder };

    AIDSFile(EFolder folder, const QString& fileName, std::vector<int> ids);

    /// A missing text shows as a notice; an index outside the table raises `EListError`.
    QString GetString(int index) const override;
    /// Reads the file, not the loaded texts.
    QString GetStringDef(int index, const QString& defaultText) const override;
    void Unload();

private:
    AIDSIni Open() const;
    void CheckIndex(int index) const;

    EFolder fFolder;
    QString fFileName;
    std::vector<int> fIds;
    mutable QStringList fTexts;
    mutable std::mutex fMutex;
};

/// Indexes of the base library's own texts.
enum EBTLString {
    kBTL_IDSFileMissing = 0,
    kBTL_IDSKeyMissing = 1,
    kBTL_Currency = 2,
    kBTL_IniWriteFailed = 10,
    kBTL_FileMissing = 13,
};

QString GetBTLString(int index);
QString GetBTLStringDef(int index, const QString& defaultText);

template <class... Args>
QString FormatBTLString(int index, const Args&... arguments) {
    return Platform::Sprintf(GetBTLString(index), arguments...);
}

enum ELanguage {
    kLNG_None,
    kLNG_German,
    kLNG_English,
    kLNG_Dutch,
    kLNG_French,
    kLNG_Italian,
    kLNG_Spanish,
    kLNG_Klingon
};

/// The language of an English name such as "German", whatever its case.
ELanguage GetLanguage(const QString& name);
/// The three-letter code, such as "ger"; empty for none.
QString GetLanguageA3Acronym(ELanguage language);

} // namespace BTL

#pragma once

#include <QStringList>

#include <cstdint>
#include <functional>

namespace FR {

/// Asked for a field that a job does not know, with the key of the main row being printed (0 outside the rows).
using TVariableProvider = std::function<QString(const QString& name, std::int64_t id)>;

/// The main program sets the one that asks every add-in until one has an answer that is not empty.
void SetVariableProvider(TVariableProvider provider);
/// Empty when nobody knows the variable.
QString GetForeignVariable(const QString& name, std::int64_t id);

/// Translates the fixed texts and the labels of reports into the language that the user has chosen for them.
class CDictionary {
public:
    /// The main program's dictionary. Languages count from 1.
    struct AImplementation {
        std::function<QStringList()> GetLanguages;
        std::function<void()> ExecuteDialog;
        std::function<bool(QString& text, int language, const QString& key, bool addMissing)> Translate;
    };

    static void Init(AImplementation implementation);
    static QStringList GetLanguages();
    static void ExecuteDialog();

    /// 0 leaves all texts as they are. The choice is stored.
    static int Language();
    static void SetLanguage(int language);
    /// The key itself while it has no translation; the dictionary then learns it, for the user to translate.
    static QString Translate(const QString& key, int language);

private:
    static AImplementation smImp;
};

/// Both end with a separator.
QString ShippedReportFolder();
QString UserReportFolder();
/// A template that others include with `{{>name}}`: the user's, else the shipped one.
QString ReadSharedTemplate(const QString& name);
/// The user's logo; the file need not exist.
QString LogoFile();

/// Makes `IsActive` true for a scope.
class CBusyScope {
public:
    CBusyScope() { ++smDepth; }
    CBusyScope(const CBusyScope&) = delete;
    ~CBusyScope() { --smDepth; }

    static bool IsActive() { return smDepth > 0; }

private:
    static int smDepth;
};

} // namespace FR

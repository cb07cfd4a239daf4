#pragma once

#include "BTL/Ini.h"

namespace WIN {

/// One section of an ini file that is found by its name. An empty name stands for the user's profile.
///
/// A failed write raises `XLastError`; while the application terminates it is shown and answers false.
class CCardoW {
public:
    CCardoW() : CCardoW({}, {}) {}
    CCardoW(const QString& section, const QString& fileName) { Init(section, fileName); }
    CCardoW(const QString& section, const QString& fileName, const QString& folder) { Init(section, fileName, folder); }
    virtual ~CCardoW() = default;

    /// A name without a folder lies in the default folder. It must have an extension.
    void Init(const QString& section, const QString& fileName);
    /// The path is `folder` directly followed by `fileName`.
    void Init(const QString& section, const QString& fileName, const QString& folder);
    void SetSection(const QString& section) { fIni.setSection(section); }
    const QString& GetSection() const { return fIni.getSection(); }
    const QString& GetFile() const { return fIni.getFile(); }

    /// The default folder of this program or add-in; at first the folder of the user's profile.
    static void SetDefaultPath(const QString& folder);

    /// Answers whether `value`, which is the default for a missing key, is not empty.
    bool GetString(const QString& key, QString& value, const QString& defaultValue = {}) const;
    int GetInt(const QString& key, int defaultValue) const;
    /// The default unless the value is one of the two texts, whatever its case.
    bool GetBool(const QString& key, const QString& trueText, const QString& falseText, bool defaultValue) const;

    bool WriteString(const QString& key, const QString& value);
    bool WriteInt(const QString& key, int value);
    bool WriteBool(const QString& key, bool value, const QString& trueText, const QString& falseText);

    // The value stands between "[" and "]", so that blanks at its ends survive.
    QString ReadBracketed(const QString& key, const QString& defaultValue = {}) const;
    bool WriteBracketed(const QString& key, const QString& value);

private:
    BTL::AIni fIni;
};

} // namespace WIN

namespace BTL {

/// An ini file whose users can report errors to its owner.
class CCardo : public WIN::CCardoW {
public:
    using TErrorEvent = std::function<void(const QString& text, CCardo* sender)>;

    CCardo() = default;
    CCardo(const QString& section, const QString& fileName, const QString& folder, TErrorEvent onError = {})
        : CCardoW(section, fileName, folder), OnError(std::move(onError)) {}

    virtual void DoError(const QString& text);

    TErrorEvent OnError;
};

} // namespace BTL

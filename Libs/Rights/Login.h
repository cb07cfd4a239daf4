#pragma once

#include "BTL/Ini.h"

namespace RO {
class ADatabase;
}

namespace ADB_UR {

/// Remembers who logged in last, in a file of the user's ini folder.
class CLoginIni : public BTL::AIni {
public:
    explicit CLoginIni(const QString& fileName);
};

/// Finds out who the user is. Without a second user or a password it is the administrator, and nobody is asked.
class CLogin {
public:
    explicit CLogin(RO::ADatabase& admin, int helpContext = 0) : fAdmin(admin), fHelpContext(helpContext) {}

    /// Asks in the dialog, which offers this name; false when the user cancels.
    bool Execute(const QString& presetUserName);
    /// Asks only when no name is given, or name and password do not fit.
    bool Execute(CLoginIni& settings, const QString& userName, const QString& password);

    /// After a successful `Execute`.
    std::int64_t getUserId() const { return fUserId; }

private:
    /// Raises unless they fit.
    void Accept(const QString& userName, const QString& password);

    RO::ADatabase& fAdmin;
    int fHelpContext;
    std::int64_t fUserId = 0;
    QString fUserName;
};

} // namespace ADB_UR

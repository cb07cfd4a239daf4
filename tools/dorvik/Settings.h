#pragma once

#include "BTL/Ini.h"

namespace DVK {

enum EProtocol : int { kLocal = 0, kTCP = 1 };

/// A database, and how to reach it.
struct CConnection {
    /// A file, or "server:file".
    QString Database;
    int Protocol = kLocal;
    QString UserName;
    QString Password;
    QString SQLRole;
};

/// The user's "DVK.ini".
class CCardo : public BTL::AIni {
public:
    CCardo();

    /// Whether each action asks for its files and shows the service's output.
    bool GetConfirmation() const;
    void SetConfirmation(bool confirmation);

    // What `Load` reads and `Save` writes.
    CConnection Connection;
    QString Backup;
    QString Restore;
    bool AppendDate = false;
    bool ExpertView = false;

protected:
    void DoLoad() override;
    void DoSave() override;
};

/// The administrator's password that the installation supplies.
QString DefaultPassword();
/// A password as settings and shortcuts hold it: enciphered or, when written by hand, plain.
QString DecodePassword(const QString& stored);

} // namespace DVK

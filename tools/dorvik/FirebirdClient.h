#pragma once

#include "Platform/Exception.h"
#include "tools/dorvik/Settings.h"

#include <functional>
#include <memory>

namespace DVK {

/// A call of the client has failed. The message is Firebird's.
class XFirebird : public Exception {
public:
    XFirebird(const QString& message, bool isMalformedString)
        : Exception(message), IsMalformedString(isMalformedString) {}

    /// Backups of old databases hold names in a character set that they do not declare.
    bool IsMalformedString;
};

/// The service manager cannot be attached.
class XNoServiceManager : public Exception {
public:
    using Exception::Exception;
};

/// Raises unless a backup's verbose output holds its closing words.
void CheckBackupFinished(const QString& output);
/// At the early end of its backup file, a restore asks for the next volume on the engine's own console and then ends
/// without an error status. So it runs verbosely, and this raises unless the output holds its closing words.
void CheckRestoreFinished(const QString& output);

/// The Firebird client behind its wrapper library: one database attachment, and the actions of the service manager.
/// Every failure raises.
class CFirebirdClient {
public:
    /// Raises when the wrapper is missing or cannot be loaded.
    CFirebirdClient();
    ~CFirebirdClient();

    void AttachDatabase(const QString& database);
    void DetachDatabase();
    bool IsAttached() const { return fDatabase != 0; }
    bool ReadForcedWrites();
    /// Deletes a database other than the attached one.
    void DropDatabase(const QString& database);

    // These run on the machine of `Connection.Database`, which also interprets the paths, and return at their end.
    /// A backup that fails ends with an error status, also when its disk is full. Verbosely, it also has to say its
    /// closing words; writing the output makes it an eighth slower.
    void Backup(const QString& database, const QString& file, bool verbose);
    void Restore(const QString& file, const QString& database);
    void SetWriteMode(const QString& database, bool forcedWrites);

    CConnection Connection;
    /// Runs once the service manager has been attached.
    std::function<void()> OnServiceAttached;
    /// Sees each line of output while it comes. Without it, the output is read in large pieces.
    std::function<void(const QString& line)> OnOutput;
    /// Asked at each line of output, and at least once a second, while an action runs. True stops the action and
    /// raises `DB::XCancelled`.
    std::function<bool()> IsCancelled;

private:
    struct CEntryPoints;

    std::string WithLogin(std::string block) const;
    unsigned Attach(const QString& database);
    unsigned AttachService();
    /// Answers the output.
    QString RunService(const std::string& request);
    QString WaitForService(unsigned service);

    std::unique_ptr<CEntryPoints> fApi;
    unsigned fDatabase = 0;
};

} // namespace DVK

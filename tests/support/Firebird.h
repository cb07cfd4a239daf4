#pragma once

#include "DB/Database.h"

#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <string>

// Real databases for tests. All embedded ones use the user's one lock folder, as the programs do; a process that
// chose another would be refused.
namespace Test {

/// A connection to a new, empty embedded database in a temporary folder.
class CTempDatabase : public TUDAC_Database {
public:
    /// Runs the script in it.
    explicit CTempDatabase(const QString& script = {});
    ~CTempDatabase() override;

    /// A further connection to the same database, such as that of another workstation.
    std::unique_ptr<TUDAC_Database> Another() const;

private:
    QTemporaryDir fFolder;
};

/// A running Firebird server on loopback, with a root folder, a free port and a security database of its own.
class CFirebirdServer {
public:
    CFirebirdServer();
    ~CFirebirdServer();

    /// As the administrator, for a database of this name in the server's folder; it need not exist yet.
    DB::CDbLoginData Login(const QString& fileName = "Test.fdb") const;

    /// Runs SQL with the server's own tool, as the administrator, on a database of the server's folder, as an
    /// administrator at the server would; `arguments` come before the database, such as {"-i", file}. Raises when
    /// the tool fails, and answers what it printed.
    QString Isql(const QString& fileName, const QString& input, const QStringList& arguments = {}) const;
    /// "server/port", as workstations name it.
    QString Address() const;

    /// Ends the server without warning, as a power cut would.
    void Stop();
    /// Starts it again on the same port.
    void Start();

private:
    void Configure();
    bool TryStart();

    QTemporaryDir fRoot;
    QString fPassword;
    quint16 fPort = 0;
    QProcess fProcess;
};

/// The message of the database error that `work` raises.
std::string ErrorOf(const std::function<void()>& work);

/// The first column of all rows of a select, as texts.
QStringList ColumnOf(TUDAC_Database& database, const QString& sql);

} // namespace Test

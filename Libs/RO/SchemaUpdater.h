#pragma once

#include "RO/Database.h"

#include <functional>
#include <future>
#include <memory>
#include <optional>

namespace DB {
class CWorkWithConnection;
}

/// Brings a database that an older program has made up to the definitions of this one: what it lacks is added from
/// them, nothing is dropped or narrowed, and no row changes but the defaults of new columns.
namespace RO {

/// The database comes from a newer program, which this one must not write to.
class XNewerDatabase : public XInvalidDBFormat {
public:
    using XInvalidDBFormat::XInvalidDBFormat;
};

/// A fix for the databases of one older definition number, which the definitions alone cannot make. It runs before
/// the missing parts are added, the steps of lower numbers first.
struct CSchemaStep {
    int DefNo = 0;
    /// A further condition; empty for none.
    std::function<bool(ADatabase&)> Applies;
    /// Objects that the step makes otherwise than the definitions would: "TABLE.COLUMN", or a view's name. The rest
    /// of the update leaves them alone.
    QStringList Handles;
    /// In the transaction that changes the structure.
    std::function<void(ADatabase&)> ChangeStructure;
    /// In the later one that writes the rows and, last of all, the new definition number.
    std::function<void(ADatabase&)> ChangeRows;
};

/// What an update has done.
struct CSchemaUpdate {
    int OldDefNo = 0;
    /// One line for each change; empty when the database was up to date.
    QStringList Changes;
    /// The backup of the database as it was.
    QString BackupFile;
};

/// Of the database as the connection's login names it, beside it, named after its definition number.
QString UpgradeBackupFile(const DB::CDbLoginData& login, int defNo);

/// Connects a database with a login on a thread of its own while this one goes on (`DB::CWorkWithConnection`), and
/// runs `IsSchemaUpToDate` there once `Check` has handed over the database over that connection: connecting needs no
/// definitions, so this thread may read them meanwhile. Nothing is shown there: what stands in the way is raised by
/// `Take`, where the opening would have met it. Until then nothing else may use the connection, nor, once handed over,
/// the database or its definitions.
class COpenedAside {
public:
    /// Whether a database is opened so: a file of this computer that is there. One that the start makes on its first
    /// run is opened once it is there, and a server is reached from the program's own thread, as ever.
    static bool Suits(const DB::CDbLoginData& login);

    /// `thenRead` runs there after a check that has found the database up to date: what the opening reads next, and
    /// reads again where it has failed.
    COpenedAside(TUDAC_Database& connection, const DB::CDbLoginData& login, std::function<void()> thenRead = {});
    /// Waits for it.
    ~COpenedAside();

    /// The database over the connection, for the check that follows the connecting. Without it, `Take` answers that
    /// the check has not found the database up to date.
    void Check(ADatabase& database);
    /// Until the connection is back.
    void Wait();
    /// For an opening with this login: raises what connecting or checking has raised, and answers whether the check
    /// has found the database up to date. Null, with the connection closed, for another login.
    std::optional<bool> Take(const DB::CDbLoginData& login);

private:
    /// Lets the work go on to the check, or to its end where the database is null.
    void HandOver(ADatabase* database);

    TUDAC_Database& fConnection;
    const DB::CDbLoginData fLogin;
    std::promise<ADatabase*> fDatabase;
    bool fIsHandedOver = false;
    bool fIsUpToDate = false;
    std::unique_ptr<DB::CWorkWithConnection> fWork;
};

} // namespace RO

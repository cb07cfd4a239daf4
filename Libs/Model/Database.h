#pragma once

#include "RO/Database.h"
#include "VXRO/Classes.h"

namespace MR {

inline constexpr int kDefNo = 11001;

/// Starts reading the installation's definitions of the data and the admin database on threads of their own, so that
/// the start goes on meanwhile; the next `LoadDef` of each takes them from there. Only on the main thread.
void ReadDefinitionsAhead();

/// The data database. Its class numbers are `VXRO::EClass`; it hands out each record as an object of its class's typed
/// class (VXRO/Records.h), such as `VXRO::CCustomer`.
class CDatabase : public RO::ADatabase {
public:
    explicit CDatabase(TUDAC_Database& connection);

    /// The installation's definitions of it.
    static std::unique_ptr<RO::ADatabaseDef> LoadDef();

    /// Lets a user of the database server use every table, view, procedure and generator. A plain name counts in
    /// upper case, as in SQL. False for the empty name.
    bool GrantAllToUser(const QString& userName);
};

/// What the program asks of a data database before it trusts its definitions.
class CProcedures {
public:
    /// The definition number that the database reports.
    static int GetDBVersionNo(TUDAC_Database& connection);
};

} // namespace MR

/// The data database as a part of a form or data module: its owner ends it, and with it the engine database that it
/// holds over its connection.
class TMR_Database : public QObject {
    Q_OBJECT
public:
    explicit TMR_Database(QObject* owner = nullptr);
    ~TMR_Database() override;

    /// Holds a new engine database over this connection, in place of one over another; null holds none. The
    /// connection must outlive this object, or the engine database raises at each use once it is gone.
    void SetConnection(TUDAC_Database* connection);
    /// Null also once the connection is gone.
    TUDAC_Database* getConnection() const { return fConnection; }
    /// Null until there is a connection.
    MR::CDatabase* getRoDB() const { return fDatabase.get(); }

private:
    QPointer<TUDAC_Database> fConnection;
    std::unique_ptr<MR::CDatabase> fDatabase;
};

namespace ADB {

inline constexpr int kDefNo = 10500;

enum EClass : int { kU_UserGroup = 8, kU_User = 9, kU_UserSet = 11, kUR_Object = 16, kUR_Table = 18 };

/// The admin database: users, their groups and the groups' rights.
class CDatabase : public RO::ADatabase {
public:
    explicit CDatabase(TUDAC_Database& connection);

    /// The installation's definitions of it.
    static std::unique_ptr<RO::ADatabaseDef> LoadDef();
};

} // namespace ADB

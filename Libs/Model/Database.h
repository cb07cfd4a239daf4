#pragma once

#include "RO/Database.h"
#include "VXRO/Classes.h"

namespace MR {

inline constexpr int kDefNo = 11001;

/// The data database. Its class numbers are `VXRO::EClass`.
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

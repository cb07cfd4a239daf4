#pragma once

#include <QStringList>

#include <bitset>
#include <cstdint>
#include <vector>

namespace RO {
class ADatabaseDef;
}

/// All that a user group can be allowed or refused.
namespace UR {

/// Bit n is privilege n.
using CPrivilegeFlags = std::bitset<32>;

/// The privileges of a rights class. A number that is not in use has the label "-".
struct CPrivilegeDefs {
    QStringList Labels;
    /// What a group has without a stored row. The bits beyond the count are set.
    CPrivilegeFlags Defaults = CPrivilegeFlags().set();

    int getCount() const { return int(Labels.size()); }
    QString getLabel(int privilege) const { return Labels.value(privilege); }
    CPrivilegeFlags getDefaultPrivilegeFlags() const { return Defaults; }
};

/// The keys of the object classes. They are stored in admin databases, so they never change.
enum EObjectClass : int {
    kOC_Testing = 10001,
    kOC_Options = 10002,
    kOC_Database = 10003,
    kOC_Dialog = 10004,
    kOC_Script = 10005,
    kOC_Replication = 10006,
};

/// A table with the seven `ETablePrivilege`s, or an object class with privileges of its own.
struct AUrClass {
    /// K_CLASS_ID of its rights rows: a table's record class, or an `EObjectClass`.
    std::int64_t Key = 0;
    QString Name;
    QString Label;
    bool IsTable = false;
    CPrivilegeDefs Privileges;

    /// The admin database's record class that holds its rights rows.
    int RowClassNo() const;
    /// The column of such a row for a privilege.
    QString ColumnOf(int privilege) const;
};

/// Rights classes that are offered together.
struct AUrModule {
    QString Name;
    QString Label;
    std::vector<AUrClass> Classes;
};

/// The modules "GLOBAL" and "TABLES".
std::vector<AUrModule> CreateCatalogue(const RO::ADatabaseDef& dataDef);

} // namespace UR

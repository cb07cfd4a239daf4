#pragma once

#include "RO/Database.h"

#include <optional>

namespace VXRO {

/// How an employee is described to the user. Both texts are empty when there is no such employee.
class CEmployeeInfo {
public:
    /// "Muster, Erika (0007)".
    static QString GetShortInfo(RO::ADatabase& database, DB::TID id);
    /// Name and number, customer, address and contacts, a line each.
    static QString GetLongInfo(RO::ADatabase& database, DB::TID id);

    /// How a test report names its tester.
    struct CTester {
        /// "First Last".
        QString Name;
        QString EmployeeNo;
    };
    /// None when there is no such employee.
    static std::optional<CTester> GetTester(RO::ADatabase& database, DB::TID id);
};

} // namespace VXRO

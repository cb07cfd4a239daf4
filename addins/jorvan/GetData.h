#pragma once

#include "VXRO/AwClasses.h"

namespace BQX {

/// Reads a test report with the records it leads to, and makes the texts of the report variables from them. Made for
/// one request.
class CDBGetData : public VXRO::AwCDatabase {
public:
    /// Leaves `out` as it is when there is no such report or no such variable. Names are compared exactly.
    void GetVariable(const QString& name, std::int64_t id, QString& out);

    /// The snapshot state and the insert and update stamps of the report.
    static QString GetTimeStamp(const VXRO::AwCTestReport& report);
    /// The name under which the report's customer is addressed: the snapshot's customer, else the device's.
    static QString GetCustomerAddressName(const VXRO::AwCTestReport& report);
    /// The first of: both names; salutation, title, first and last name; acronym and number. Empty parts are left
    /// out, and the others stand one blank apart.
    static QString JoinNameParts(const QStringList& parts);
};

} // namespace BQX

#include "Base/Tables/CustAddress.h"

#include "Base/Services/FormService.h"
#include "DB/Database.h"

namespace VX {
namespace {

QString Line(TDataSet* customers, const QString& field) {
    return customers->FieldByName(field)->AsString().trimmed();
}

/// A customer without a name goes by its acronym.
QString Compose(const QString& acronym, QStringList lines) {
    for (QString& line : lines)
        line = line.trimmed();
    if (lines.front().isEmpty())
        lines.front() = acronym;
    lines.removeAll(QString());
    return lines.join(", ");
}

} // namespace

QString GetCustAddress1(TDataSet* customers) {
    return Line(customers, "C_ADDR_1");
}

QString GetCustAddress2(TDataSet* customers) {
    return Line(customers, "C_ADDR_2");
}

QString GetCustAddress3(TDataSet* customers) {
    return Line(customers, "C_ADDR_3");
}

QString GetCustAddress(TDataSet* customers) {
    if (DB::GetID(customers, "CUST_ID") == -1)
        return {};
    return Compose(Line(customers, "F_ACRONYM"),
                   {GetCustAddress1(customers), GetCustAddress2(customers), GetCustAddress3(customers)});
}

QString GetCustAddress(DB::TID customer) {
    if (customer == 0 || customer == -1)
        return {};
    auto row = AFormService::Get().GetDatabase()->Select(
        "select F_ACRONYM, C_ADDR_1, C_ADDR_2, C_ADDR_3 from CUSTOMER where CUST_ID = ?", customer);
    if (!row.Next())
        return {};
    return Compose(row[0].ToString(), {row[1].ToString(), row[2].ToString(), row[3].ToString()});
}

} // namespace VX

#include "Model/Employee.h"

namespace VXRO {
namespace {

QString JoinFilled(QStringList parts, const QString& separator) {
    parts.removeAll(QString());
    return parts.join(separator);
}

QString WithNumber(const QString& name, const QString& number) {
    return number.isEmpty() ? name : QString("%1 (%2)").arg(name, number);
}

} // namespace

QString CEmployeeInfo::GetShortInfo(RO::ADatabase& database, DB::TID id) {
    auto row = database.Connection().Select("select C_NAME, F_NO from V_EMPLOYEE where K_ID = ?", id);
    return row.Next() ? WithNumber(row[0].ToString(), row[1].ToString()) : QString();
}

QString CEmployeeInfo::GetLongInfo(RO::ADatabase& database, DB::TID id) {
    auto row = database.Connection().Select("select * from V_EMPLOYEE where K_ID = ?", id);
    if (!row.Next())
        return {};
    const auto text = [&](const char* column) { return row[QString(column)].ToString().trimmed(); };
    const auto name =
        JoinFilled({text("F_SALUTATION"), text("F_TITEL"), text("F_FIRST_NAME"), text("F_LAST_NAME")}, " ");
    const bool hasCustomer = row[QString("K_CUSTOMER_ID")].ToInt64() != -1;
    return JoinFilled({WithNumber(name, text("F_NO")), hasCustomer ? text("L_CUSTOMER") : QString(),
                       text("F_ADDRESS_LINE1"), text("F_ADDRESS_LINE2"),
                       JoinFilled({text("F_ZIP"), text("F_CITY")}, " "), text("F_PHONE_NO"), text("F_MOBILE_PHONE"),
                       text("F_E_MAIL")},
                      "\n");
}

std::optional<CEmployeeInfo::CTester> CEmployeeInfo::GetTester(RO::ADatabase& database, DB::TID id) {
    auto row =
        database.Connection().Select("select F_FIRST_NAME, F_LAST_NAME, F_NO from TE_EMPLOYEE where K_ID = ?", id);
    if (!row.Next())
        return std::nullopt;
    QStringList name{row[0].ToString(), row[1].ToString()};
    name.removeAll("-");
    return CTester{JoinFilled(name, " "), row[2].ToString()};
}

} // namespace VXRO

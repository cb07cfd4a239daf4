#include "addins/jorvan/GetData.h"

#include "Platform/Format.h"

namespace BQX {
namespace {

constexpr int kDeviceReference = 0;
constexpr int kCustomerOfDevice = 0;
constexpr int kSnapshotDeviceReference = 5;
constexpr int kSnapshotCustomerReference = 8;

/// The customer's columns in the order in which the name is made of them.
constexpr const char* kNameColumns[] = {"NAME1",      "NAME2",     "SALUTATION", "TITEL",
                                        "FIRST_NAME", "LAST_NAME", "F_ACRONYM",  "CUST_NO"};

/// A report's own customer and the device's customer are records of two classes, so the columns are found by name
/// on the record at hand.
QString TextOf(const AW::ARoObject& record, const char* column) {
    const int field = record.GetFieldNoByName(QString::fromLatin1(column));
    return field < 0 ? QString() : record.GetWString(field);
}

void Append(QString& name, const QString& part) {
    if (part.isEmpty())
        return;
    name += name.isEmpty() ? part : ' ' + part;
}

QString Stamp(double when, int user) {
    return Platform::DateTimeToStr(TDateTime(when)) + ", " + QString::number(user);
}

const AW::ARoObject* CustomerOf(const VXRO::AwCTestReport& report) {
    if (const AW::ARoObject* own = report._GetRef8())
        return own;
    if (const auto* device = dynamic_cast<const AW::CRoRecord*>(report._GetRef0()))
        return device->GetObject(kCustomerOfDevice);
    return nullptr;
}

} // namespace

void CDBGetData::GetVariable(const QString& name, std::int64_t id, QString& out) {
    const VXRO::AwCTestReport* report = VXRO::AwCTestReport::GetRecord(this, id);
    if (!report)
        return;
    if (name == "MoAuf.TimeStamp")
        out = GetTimeStamp(*report);
    else if (name == "MoAuf.Kunde.Adresse.Name")
        out = GetCustomerAddressName(*report);
}

QString CDBGetData::GetTimeStamp(const VXRO::AwCTestReport& report) {
    QString text = report._GetRef5() ? "TestReport (Snapshot): " : "TestReport (No Snapshot): ";
    if (const double inserted = report._GetInsertTimestamp(); inserted > 0)
        text += "Insert: " + Stamp(inserted, report._GetInsertUserNo());
    if (const double updated = report._GetUpdateTimestamp(); updated > 0)
        text += " - Update: " + Stamp(updated, report._GetUpdateUserNo());
    return text;
}

QString CDBGetData::GetCustomerAddressName(const VXRO::AwCTestReport& report) {
    QStringList parts;
    const AW::ARoObject* customer = CustomerOf(report);
    for (const char* column : kNameColumns)
        parts << (customer ? TextOf(*customer, column) : QString());
    return JoinNameParts(parts);
}

QString CDBGetData::JoinNameParts(const QStringList& parts) {
    QString name;
    const auto appendRange = [&](int first, int last) {
        if (name.isEmpty())
            for (int index = first; index <= last && index < parts.size(); ++index)
                Append(name, parts[index]);
    };
    appendRange(0, 1);
    appendRange(2, 5);
    appendRange(6, 7);
    return name;
}

} // namespace BQX

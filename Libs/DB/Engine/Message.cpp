#include "DB/Engine/Message.h"

#include <cmath>
#include <cstring>

namespace DB {
namespace {

constexpr unsigned kCharSetOctets = 1;
constexpr unsigned kCharSetUtf8 = 4;
constexpr int kMaxVarCharLength = 8191;
constexpr qsizetype kSegmentSize = 32768;
constexpr int kCurrencyScale = -4;

// The engine counts days from 17 November 1858, and tenths of milliseconds.
constexpr int kDayZero = 15018;
constexpr double kTicksPerDay = 864'000'000;

template <class T>
T Load(const char* data) {
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

template <class T>
void Store(char* data, T value) {
    std::memcpy(data, &value, sizeof value);
}

TDateTime ToMoment(ISC_DATE date, ISC_TIME time) {
    const double days = date - kDayZero;
    const double fraction = (time - time % 10) / kTicksPerDay;
    return TDateTime(days < 0 ? days - fraction : days + fraction);
}

ISC_TIMESTAMP ToTimestamp(const Variant& value) {
    const auto moment = value.ToDateTime();
    return {ISC_DATE(QDate(1858, 11, 17).daysTo(moment.Date())), ISC_TIME(moment.Time().msecsSinceStartOfDay() * 10)};
}

Variant FromScaled(std::int64_t number, int scale) {
    const Variant value(double(number) / std::pow(10.0, -scale));
    return scale >= kCurrencyScale ? value.As(kVar_Currency) : value;
}

std::int64_t ToScaled(const Variant& value, int scale) {
    if (scale == 0)
        return value.ToInt64();
    return Variant(std::round(value.ToDouble() * std::pow(10.0, -scale))).ToInt64();
}

template <class Integer>
Variant ReadInteger(const char* data, int scale) {
    const auto number = Load<Integer>(data);
    return scale == 0 ? Variant(number) : FromScaled(number, scale);
}

template <class Integer>
void WriteInteger(char* data, int scale, const Variant& value) {
    const auto number = ToScaled(value, scale);
    if (!std::in_range<Integer>(number))
        throw XDatabase(QString("Die Zahl %1 ist zu groß für ihr Feld.").arg(value.ToString()), isc_arith_except);
    Store(data, Integer(number));
}

ISC_QUAD WriteBlob(const QByteArray& bytes, const CBlobAccess& blobs) {
    ISC_QUAD id;
    GRef<Firebird::IBlob> blob(blobs.Attachment->createBlob(&blobs.Status, blobs.Transaction, &id, 0, nullptr));
    for (qsizetype at = 0; at < bytes.size(); at += kSegmentSize)
        blob->putSegment(&blobs.Status, unsigned(std::min(kSegmentSize, bytes.size() - at)), bytes.constData() + at);
    EndWith(blob, &Firebird::IBlob::close, blobs.Status);
    return id;
}

QByteArray BytesOf(const Variant& value) {
    return value.Type() == kVar_Bytes ? value.ToBytes() : value.ToString().toUtf8();
}

} // namespace

CMessageFormat::CMessageFormat(CStatus& status, Firebird::IMessageMetadata* metadata)
    : fMetadata(metadata), fLength(metadata->getMessageLength(&status)) {
    for (unsigned i = 0, count = metadata->getCount(&status); i < count; ++i) {
        const unsigned type = metadata->getType(&status, i) & ~1U;
        const unsigned charSet = metadata->getCharSet(&status, i) & 0xFF;
        const bool isText = type == SQL_TEXT || type == SQL_VARYING;
        const CSlot slot{type,
                         metadata->getScale(&status, i),
                         metadata->getLength(&status, i),
                         metadata->getOffset(&status, i),
                         metadata->getNullOffset(&status, i),
                         isText ? charSet == kCharSetOctets : metadata->getSubType(&status, i) != isc_blob_text};
        const int size = isText ? int(slot.Length) / (charSet == kCharSetUtf8 ? 4 : 1) : 0;
        fSlots.push_back(slot);
        fColumns.push_back({QString::fromUtf8(metadata->getAlias(&status, i)), FieldTypeOf(slot), size,
                            bool(metadata->isNullable(&status, i))});
    }
}

EFieldType CMessageFormat::FieldTypeOf(const CSlot& slot) {
    switch (slot.Type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        if (slot.Scale != 0)
            return slot.Scale >= kCurrencyScale ? kFT_Currency : kFT_Float;
        return slot.Type == SQL_SHORT ? kFT_SmallInt : slot.Type == SQL_LONG ? kFT_Integer : kFT_Largeint;
    case SQL_BOOLEAN:
        return kFT_SmallInt;
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return kFT_Float;
    case SQL_TYPE_DATE:
        return kFT_Date;
    case SQL_TYPE_TIME:
        return kFT_Time;
    case SQL_TIMESTAMP:
        return kFT_DateTime;
    case SQL_BLOB:
        return slot.IsBinary ? kFT_Blob : kFT_Memo;
    default:
        return slot.IsBinary ? kFT_Blob : kFT_String;
    }
}

Variant CMessageFormat::Read(const char* message, int index) const {
    const auto& slot = fSlots[index];
    if (Load<short>(message + slot.NullOffset))
        return nullptr;
    const char* data = message + slot.Offset;
    switch (slot.Type) {
    case SQL_VARYING:
        if (slot.IsBinary)
            return QByteArray(data + 2, Load<ISC_USHORT>(data));
        return QString::fromUtf8(data + 2, Load<ISC_USHORT>(data));
    case SQL_TEXT:
        if (slot.IsBinary)
            return QByteArray(data, slot.Length);
        return QString::fromUtf8(data, qsizetype(std::string_view(data, slot.Length).find_last_not_of(' ') + 1));
    case SQL_SHORT:
        return ReadInteger<std::int16_t>(data, slot.Scale);
    case SQL_LONG:
        return ReadInteger<std::int32_t>(data, slot.Scale);
    case SQL_INT64:
        return ReadInteger<std::int64_t>(data, slot.Scale);
    case SQL_BOOLEAN:
        return *data != 0;
    case SQL_FLOAT:
        return double(Load<float>(data));
    case SQL_DOUBLE:
        return Load<double>(data);
    case SQL_TYPE_DATE:
        return ToMoment(Load<ISC_DATE>(data), 0);
    case SQL_TYPE_TIME:
        return ToMoment(kDayZero, Load<ISC_TIME>(data));
    case SQL_TIMESTAMP:
        return ToMoment(Load<ISC_TIMESTAMP>(data).timestamp_date, Load<ISC_TIMESTAMP>(data).timestamp_time);
    default:
        throw XDatabase(QString("Die Spalte %1 hat einen unbekannten Typ.").arg(fColumns[index].Name), 0);
    }
}

Variant CMessageFormat::ReadBlob(const char* message, int index, const CBlobAccess& blobs) const {
    const auto& slot = fSlots[index];
    if (Load<short>(message + slot.NullOffset))
        return nullptr;
    auto id = Load<ISC_QUAD>(message + slot.Offset);
    GRef<Firebird::IBlob> blob(blobs.Attachment->openBlob(&blobs.Status, blobs.Transaction, &id, 0, nullptr));
    QByteArray bytes;
    char segment[kSegmentSize];
    unsigned length = 0;
    while (blob->getSegment(&blobs.Status, sizeof segment, segment, &length) != Firebird::IStatus::RESULT_NO_DATA)
        bytes.append(segment, length);
    EndWith(blob, &Firebird::IBlob::close, blobs.Status);
    return slot.IsBinary ? Variant(bytes) : Variant(QString::fromUtf8(bytes));
}

void CMessageFormat::WriteText(char* data, const CSlot& slot, const Variant& value) {
    const auto bytes = BytesOf(value);
    if (bytes.size() > slot.Length)
        throw XDatabase("Ein Text ist länger als sein Feld.", isc_arith_except);
    if (slot.Type == SQL_VARYING) {
        Store(data, ISC_USHORT(bytes.size()));
        data += sizeof(ISC_USHORT);
    } else {
        std::memset(data, slot.IsBinary ? 0 : ' ', slot.Length);
    }
    std::memcpy(data, bytes.constData(), bytes.size());
}

void CMessageFormat::Write(char* message, int index, const Variant& value, const CBlobAccess& blobs) const {
    const auto& slot = fSlots[index];
    Store<short>(message + slot.NullOffset, value.IsNull() ? -1 : 0);
    if (value.IsNull())
        return;
    char* data = message + slot.Offset;
    switch (slot.Type) {
    case SQL_VARYING:
    case SQL_TEXT:
        return WriteText(data, slot, value);
    case SQL_SHORT:
        return WriteInteger<std::int16_t>(data, slot.Scale, value);
    case SQL_LONG:
        return WriteInteger<std::int32_t>(data, slot.Scale, value);
    case SQL_INT64:
        return WriteInteger<std::int64_t>(data, slot.Scale, value);
    case SQL_BOOLEAN:
        return Store(data, FB_BOOLEAN(value.ToBool()));
    case SQL_FLOAT:
        return Store(data, float(value.ToDouble()));
    case SQL_DOUBLE:
        return Store(data, value.ToDouble());
    case SQL_TYPE_DATE:
        return Store(data, ToTimestamp(value).timestamp_date);
    case SQL_TYPE_TIME:
        return Store(data, ToTimestamp(value).timestamp_time);
    case SQL_TIMESTAMP:
        return Store(data, ToTimestamp(value));
    case SQL_BLOB:
        return Store(data, WriteBlob(BytesOf(value), blobs));
    default: // "? is null" asks for no value.
        return;
    }
}

QString CMessageFormat::WiderTypeFor(int index, const Variant& value) const {
    const auto& column = fColumns[index];
    if (value.IsNull())
        return {};
    if (column.Type == kFT_String && fSlots[index].Type != SQL_NULL) {
        const auto length = value.ToString().size();
        if (length <= column.Size)
            return {};
        // Rounded up, so that few variants of a statement come about.
        return length > kMaxVarCharLength ? "blob sub_type text"
                                          : QString("varchar(%1) character set UTF8").arg(length | 63);
    }
    const bool tooLarge = (column.Type == kFT_SmallInt && !std::in_range<std::int16_t>(value.ToInt64())) ||
                          (column.Type == kFT_Integer && !std::in_range<std::int32_t>(value.ToInt64()));
    return tooLarge ? "bigint" : QString();
}

} // namespace DB

#include "RO/Transfer/Format.h"

#include "Platform/Exception.h"
#include "RO/RecordManager.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace RO::IE {
namespace {

constexpr qsizetype kEscapeSize = 7;

/// The character of the escape "_xHHHH_" at the start of the text, if there is one.
std::optional<QChar> EscapeAt(QStringView text) {
    if (text.size() < kEscapeSize || !text.startsWith(u"_x") || text[kEscapeSize - 1] != u'_')
        return {};
    const QStringView digits = text.sliced(2, 4);
    if (!std::ranges::all_of(digits, [](QChar digit) { return QStringView(u"0123456789ABCDEF").contains(digit); }))
        return {};
    return QChar(digits.toUShort(nullptr, 16));
}

QString Escaped(QStringView text, bool (*isPlain)(char16_t)) {
    QString result;
    result.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t code = text[at].unicode();
        // Every "_x" is escaped, since an escape that follows could complete it to one.
        if (isPlain(code) && !text.sliced(at).startsWith(u"_x"))
            result += text[at];
        else
            result += QString::asprintf("_x%04X_", unsigned(code));
    }
    return result;
}

QString Unescaped(QStringView text) {
    if (!text.contains(u"_x"))
        return text.isEmpty() ? QString("") : text.toString();
    QString result;
    while (!text.isEmpty()) {
        const auto escape = EscapeAt(text);
        result += escape.value_or(text.front());
        text = text.sliced(escape ? kEscapeSize : 1);
    }
    return result;
}

bool FitsXml(char16_t code) {
    return code == u'\n' || code == u'\r' || code == u'\t' || (code >= u' ' && code < 0xFFFE);
}

bool FitsName(char16_t code) {
    return code == u'_' || (code < 0x80 && QChar::isLetterOrNumber(code));
}

Variant TextValue(const CFieldDef& field, QStringView escaped) {
    QString text = Unescaped(escaped);
    if (!text.isValidUtf16())
        throw EConvertError(QString("%1 enthält ein ungültiges Zeichen.").arg(NameOf(field)));
    if (field.Type == kFT_String && text.size() > field.Size && text.toUcs4().size() > field.Size)
        throw EConvertError(QString("%1 darf höchstens %2 Zeichen lang sein.").arg(NameOf(field)).arg(field.Size));
    return text;
}

/// Null when the text is no value of the type.
Variant Parsed(EFieldType type, QStringView text) {
    bool ok = false;
    Variant value;
    switch (type) {
    case kFT_SmallInt:
        value = int(text.toShort(&ok));
        break;
    case kFT_Integer:
        value = text.toInt(&ok);
        break;
    case kFT_Largeint:
        value = text.toLongLong(&ok);
        break;
    case kFT_Float:
    case kFT_Currency:
        value = text.toDouble(&ok);
        ok = ok && std::isfinite(value.ToDouble());
        break;
    case kFT_Date:
        return text.size() == 10 ? QDate::fromString(text, Qt::ISODate) : QDate();
    case kFT_Time:
    case kFT_DateTime: {
        // Not by way of QDateTime, for which the hour that daylight saving time skips does not exist.
        const qsizetype split = text.indexOf(u'T');
        const QDate date = split == 10 ? QDate::fromString(text.first(split), Qt::ISODate) : QDate();
        const QTime time = QTime::fromString(text.sliced(split + 1), Qt::ISODateWithMs);
        ok = date.isValid() && time.isValid();
        value = TDateTime(date, time);
        break;
    }
    default:
        const auto bytes = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        ok = bool(bytes);
        value = *bytes;
    }
    return ok ? value : Variant(nullptr);
}

} // namespace

bool Travels(const CObjectDef& def) {
    return !def.IsInternal || std::ranges::any_of(def.Fields, &CFieldDef::IsCounter);
}

bool Travels(const CFieldDef& field) {
    return field.IsStored() && !field.IsBookkeeping && !field.IsSecret;
}

bool HasLocalKeys(const CObjectDef& def) {
    return !def.KeyGenerator.isEmpty() && !def.IsLookupTable;
}

const CReferenceDef* LocalReferenceOf(const ADatabaseDef& definitions, const CObjectDef& def, int fieldNo) {
    for (const CReferenceDef& reference : def.References) {
        const auto place = std::ranges::find(reference.KeyFieldNos, fieldNo);
        if (!IsOutgoing(reference) || place == reference.KeyFieldNos.end())
            continue;
        const CObjectDef& target = definitions.getItem(reference.TargetClassNo);
        const int targetField = TargetFieldsOf(definitions, reference)[place - reference.KeyFieldNos.begin()];
        if (targetField == target.KeyField().No && HasLocalKeys(target))
            return &reference;
        return LocalReferenceOf(definitions, target, targetField);
    }
    return nullptr;
}

QString NameOf(const CFieldDef& field) {
    const QString label = field.DialogDisplayLabel.isEmpty() ? field.DisplayLabel : field.DialogDisplayLabel;
    return label.isEmpty() || label == field.Name ? field.Name : QString("%1 (%2)").arg(field.Name, label);
}

QString AttributeName(const CFieldDef& field) {
    return Escaped(field.Name, FitsName);
}

QString ToText(const CFieldDef& field, const Variant& value) {
    switch (field.Type) {
    case kFT_String:
    case kFT_Memo:
        return Escaped(value.ToString(), FitsXml);
    case kFT_Float:
        return QString::number(value.ToDouble(), 'g', QLocale::FloatingPointShortest);
    case kFT_Currency:
        return QString::number(value.ToDouble(), 'f', 4);
    case kFT_Date:
        return value.ToDate().toString(Qt::ISODate);
    case kFT_Time:
    case kFT_DateTime:
        return value.ToDate().toString(Qt::ISODate) + 'T' + value.ToDateTime().Time().toString(Qt::ISODateWithMs);
    case kFT_Blob:
        return QString::fromLatin1(value.ToBytes().toBase64());
    default:
        return QString::number(value.ToInt64());
    }
}

Variant FromText(const CFieldDef& field, QStringView text) {
    if (field.Type == kFT_String || field.Type == kFT_Memo)
        return TextValue(field, text);
    Variant value = Parsed(field.Type, text);
    if (value.IsNull() && !text.isEmpty())
        throw EConvertError(QString("„%1“ ist kein gültiger Wert für %2.").arg(text.left(40), NameOf(field)));
    return value;
}

} // namespace RO::IE

#include "Data/Field.h"

#include "Data/DataSet.h"
#include "Platform/Format.h"
#include "Platform/Rtf.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

Variant CutText(const Variant& value, int size) {
    QString text = value.ToString();
    if (size <= 0 || TextLength(text) <= size)
        return text;
    qsizetype end = 0;
    for (int count = 0; count < size && end < text.size(); ++count)
        end += text.at(end).isHighSurrogate() ? 2 : 1;
    text.truncate(end);
    return text;
}

template <class Integer>
Variant Narrow(const Variant& value) {
    const std::int64_t number = value.ToInt64();
    if (!std::in_range<Integer>(number))
        throw EConvertError(QString("Die Zahl %1 liegt außerhalb des zulässigen Bereichs.").arg(number));
    return static_cast<int>(number);
}

QString ExpectedInput(EFieldType type) {
    switch (type) {
    case kFT_Date:
    case kFT_DateTime:
        return "ein Datum in der Form TT.MM.JJJJ";
    case kFT_Time:
        return "eine Uhrzeit in der Form HH:MM";
    case kFT_Float:
    case kFT_Currency:
        return "eine Zahl";
    case kFT_SmallInt:
        return "eine ganze Zahl bis 32767";
    default:
        return "eine ganze Zahl";
    }
}

/// Whether a typed text would lose its meaning in the conversion: a fraction rounded away, a time taken for a date.
bool IsMisread(const QString& text, EFieldType type) {
    if (type == kFT_SmallInt || type == kFT_Integer || type == kFT_Largeint)
        return !Platform::ParseInt(text);
    if (type == kFT_Date)
        return !Platform::ParseDate(text);
    return type == kFT_DateTime && !text.contains(Platform::kDateSeparator);
}

} // namespace

int TextLength(const QString& text) {
    return static_cast<int>(text.size() -
                            std::ranges::count_if(text, [](QChar unit) { return unit.isLowSurrogate(); }));
}

void CheckTextFits(const Variant& value, EFieldType type, int size, const QString& label, const QString& fieldName) {
    if (type != kFT_String || size <= 0 || value.IsNull())
        return;
    if (const int length = TextLength(value.ToString()); length > size)
        throw EDatabaseError(QString("\"%1\" fasst höchstens %2 Zeichen, der Text hat %3. Bitte kürzen Sie ihn.")
                                 .arg(label)
                                 .arg(size)
                                 .arg(length),
                             fieldName);
}

EDatabaseError::EDatabaseError(const QString& message, QString fieldName)
    : Exception(message), fFieldName(std::move(fieldName)) {}

Variant ToFieldValue(const Variant& value, EFieldType type, int size) {
    if (value.IsNull())
        return nullptr;
    if (type == kFT_String || type == kFT_Memo)
        return CutText(value, type == kFT_String ? size : 0);
    if (value.IsText() && value.ToString().isEmpty())
        return nullptr;

    switch (type) {
    case kFT_SmallInt:
        return Narrow<std::int16_t>(value);
    case kFT_Integer:
        return Narrow<std::int32_t>(value);
    case kFT_Largeint:
        return value.ToInt64();
    case kFT_Float:
    case kFT_Currency:
        return value.ToDouble();
    case kFT_Date:
        return value.ToDate();
    case kFT_Time:
        return TDateTime(std::abs(std::fmod(value.ToDateTime().Days(), 1.0)));
    case kFT_DateTime:
        return value.ToDateTime();
    default:
        return value.ToBytes();
    }
}

Variant TField::Value() const {
    return fDataSet->CurrentValue(*this);
}

Variant TField::OldValue() const {
    if (!fDataSet->IsEditing() || Kind == kFK_Calculated)
        return Value();
    fDataSet->EditValue(*this);
    return fDataSet->fOldValues[fIndex];
}

bool TField::IsNull() const {
    return Value().IsNull();
}

bool TField::IsChanged() const {
    return fDataSet->IsEditing() && fDataSet->fValues[fIndex] != fDataSet->fOldValues[fIndex];
}

QString TField::AsString() const {
    return DataType == kFT_Time ? EditTextOf(Value()) : Value().ToString();
}

int TField::AsInteger() const {
    return Value().ToInt();
}

std::int64_t TField::AsLargeInt() const {
    return Value().ToInt64();
}

double TField::AsFloat() const {
    return Value().ToDouble();
}

bool TField::AsBoolean() const {
    return Value().ToBool();
}

TDateTime TField::AsDateTime() const {
    return Value().ToDateTime();
}

QDate TField::AsDate() const {
    return Value().ToDate();
}

QByteArray TField::AsBytes() const {
    return Value().ToBytes();
}

QString TField::DisplayText() const {
    return TextOf(Value());
}

QString TField::TextOf(const Variant& value) const {
    if (OnGetText)
        return OnGetText(*this, value);
    if (value.IsNull())
        return {};
    if (IsFlag)
        return value.ToBool() ? "Ja" : "Nein";
    if (IsNumber() && !DisplayFormat.isEmpty())
        return Platform::FormatFloat(DisplayFormat, value.ToDouble());
    if (DataType == kFT_Currency)
        return Platform::FormatFloat("#,##0.00", value.ToDouble());
    if (DataType == kFT_Memo)
        return Platform::RtfToPlainText(value.ToString());
    return DataType == kFT_Blob ? "(Daten)" : EditTextOf(value);
}

QString TField::EditTextOf(const Variant& value) const {
    if (OnGetText)
        return OnGetText(*this, value);
    if (value.IsNull())
        return {};
    if (DataType == kFT_Date)
        return Platform::DateToStr(value.ToDateTime());
    return DataType == kFT_Time ? Platform::TimeToStr(value.ToDateTime()) : value.ToString();
}

void TField::SetValue(const Variant& value) {
    fDataSet->StoreValue(*this, value);
}

void TField::SetText(const QString& text) {
    const QString input = DataType == kFT_String || DataType == kFT_Memo ? text : text.trimmed();
    if (input.isEmpty())
        return Clear();

    const auto badInput = [&] {
        return EDatabaseError(QString("\"%1\" ist kein gültiger Wert für \"%2\". Bitte geben Sie %3 ein.")
                                  .arg(input, Label(), ExpectedInput(DataType)),
                              FieldName);
    };
    if (IsMisread(input, DataType))
        throw badInput();
    Variant value;
    try {
        // The dataset measures a text against its column.
        value = ToFieldValue(input, DataType, DataType == kFT_String ? 0 : Size);
    } catch (const EConvertError&) {
        throw badInput();
    }
    SetValue(value);
}

QString TField::Label() const {
    return DisplayLabel.isEmpty() ? FieldName : DisplayLabel;
}

bool TField::CanModify() const {
    return !ReadOnly && Kind != kFK_Calculated && fDataSet->CanModify();
}

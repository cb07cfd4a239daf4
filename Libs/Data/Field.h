#pragma once

#include "Platform/Exception.h"
#include "Platform/Variant.h"

#include <functional>

class TDataSet;

/// A failure of a dataset or of the database behind it.
class EDatabaseError : public Exception {
public:
    explicit EDatabaseError(const QString& message, QString fieldName = {});

    /// The field whose value is at fault, so that a dialog can focus it; may be empty.
    const QString& FieldName() const { return fFieldName; }

private:
    QString fFieldName;
};

enum EFieldType {
    kFT_String,
    kFT_SmallInt,
    kFT_Integer,
    kFT_Largeint,
    kFT_Float,
    kFT_Currency,
    kFT_Date,
    kFT_Time,
    kFT_DateTime,
    kFT_Memo,
    kFT_Blob,
};

enum EFieldKind {
    /// Stored, and written by a post.
    kFK_Data,
    /// Delivered by the source but never written to it, such as a view's lookup text. Code may set it.
    kFK_Lookup,
    /// Known to the dataset alone; `TDataSet::OnCalcFields` fills it.
    kFK_Calculated,
};

/// A value as a field of this type and size stores it: converted, a date without its time, a text cut by
/// characters. The empty text is null for all but texts and memos. Raises `EConvertError`, also for a number that
/// is out of range.
Variant ToFieldValue(const Variant& value, EFieldType type, int size);
/// A text's length as a column counts it: by characters, not by UTF-16 units.
int TextLength(const QString& text);
/// Raises `EDatabaseError` for a text longer than a string column of this size holds: such a value is refused, never
/// cut.
void CheckTextFits(const Variant& value, EFieldType type, int size, const QString& label, const QString& fieldName);

/// A column of a dataset, and the way to its value in the current row. It lives as long as its dataset.
class TField {
public:
    TDataSet* DataSet() const { return fDataSet; }
    int Index() const { return fIndex; }

    /// Null when the dataset has no current row.
    Variant Value() const;
    /// The value before the editing began.
    Variant OldValue() const;
    bool IsNull() const;
    bool IsChanged() const;
    QString AsString() const;
    int AsInteger() const;
    std::int64_t AsLargeInt() const;
    double AsFloat() const;
    bool AsBoolean() const;
    TDateTime AsDateTime() const;
    /// The invalid date for null.
    QDate AsDate() const;
    QByteArray AsBytes() const;
    /// The value as a grid or a report shows it; rich text comes without its marks.
    QString DisplayText() const;
    /// `DisplayText` of any value of this field.
    QString TextOf(const Variant& value) const;
    /// A value as a user types it: numbers come without their display format.
    QString EditTextOf(const Variant& value) const;

    /// Stores `ToFieldValue` of the value; raises unless the dataset is being edited.
    void SetValue(const Variant& value);
    void Clear() { SetValue(nullptr); }
    /// Stores what a user has typed: the empty text is null, and a bad one raises with the field's label.
    void SetText(const QString& text);

    /// `DisplayLabel`, or else the name.
    QString Label() const;
    /// Whether a user may change the value.
    bool CanModify() const;
    bool IsNumber() const { return DataType >= kFT_SmallInt && DataType <= kFT_Currency; }
    /// A memo or a picture.
    bool IsBlob() const { return DataType == kFT_Memo || DataType == kFT_Blob; }

    QString FieldName;
    EFieldType DataType = kFT_String;
    EFieldKind Kind = kFK_Data;
    /// Of a text, in characters; 0 is unlimited.
    int Size = 0;
    QString DisplayLabel;
    /// What dialogs call the field, where that is not `DisplayLabel`.
    QString DialogLabel;
    /// In characters; 0 lets the type and size decide.
    int DisplayWidth = 0;
    /// A pattern of `Platform::FormatFloat`.
    QString DisplayFormat;
    /// What a new row starts with.
    Variant DefaultValue;
    /// A post refuses null.
    bool Required = false;
    /// For the user; code may still write.
    bool ReadOnly = false;
    /// Whether grids show the column.
    bool Visible = true;
    /// A number that stands for no or yes, shown as a check box.
    bool IsFlag = false;
    /// Whether `TDataSet::Duplicate` copies the value.
    bool IsDuplicated = true;
    std::function<void(TField&)> OnChange;
    /// Shows a value as another text in place of `TextOf` and `EditTextOf`, in grids and editors alike, such as a
    /// password as asterisks.
    std::function<QString(const TField& field, const Variant& value)> OnGetText;

private:
    friend class TDataSet;
    TDataSet* fDataSet = nullptr;
    int fIndex = 0;
};

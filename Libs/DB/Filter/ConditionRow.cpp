#include "DB/Filter/ConditionRow.h"

#include "Platform/Events.h"
#include "Platform/Format.h"

#include <QBoxLayout>
#include <QLineEdit>

namespace DB {

CConditionRow::CConditionRow(const CFilterColumns& columns, const QString& fieldName, QWidget* parent)
    : QWidget(parent), fColumns(columns) {
    Join->addItems({"und", "oder", "und immer"});
    Join->setToolTip("„und“ bindet stärker als „oder“. „und immer“ gilt für jede der Alternativen.");
    QSizePolicy keepsItsPlace = Join->sizePolicy();
    keepsItsPlace.setRetainSizeWhenHidden(true);
    Join->setSizePolicy(keepsItsPlace);
    Value->setEditable(true);
    Value->setInsertPolicy(QComboBox::NoInsert);
    Value->setCompleter(nullptr);
    Remove->setIcon(Platform::Icon("list-remove"));
    Remove->setToolTip("Bedingung entfernen");
    Remove->setAutoRaise(true);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    const QStringList names{"Verknüpfung", "Feld", "Vergleich", "Wert", "Bedingung entfernen"};
    for (QWidget* control : Controls()) {
        control->setAccessibleName(names[layout->count()]);
        layout->addWidget(control, control == Join || control == Remove ? 0 : 1);
    }
    for (QComboBox* list : {Field, Comparison, Value}) {
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMaxVisibleItems(20);
    }

    for (const CFilterColumn& column : columns.Offered())
        Field->addItem(column.Label, column.Name);
    columns.Select(*Field, fieldName);
    FieldChanged();
    Platform::Connect(Field, &QComboBox::currentIndexChanged, this, [this] { FieldChanged(); });
    Platform::Connect(Join, &QComboBox::currentIndexChanged, this, [this] { Changed(); });
    Platform::Connect(Comparison, &QComboBox::currentIndexChanged, this, [this] { Changed(); });
    Platform::Connect(Value, &QComboBox::editTextChanged, this, [this] { Changed(); });
}

CFilterColumn CConditionRow::Column() const {
    return fColumns.Get(Field->currentData().toString());
}

const CComparison& CConditionRow::ChosenComparison() const {
    return Comparisons()[Comparison->currentData().toInt()];
}

void CConditionRow::FieldChanged() {
    const CFilterColumn column = Column();
    const QSignalBlocker quietComparison(Comparison), quietValue(Value);
    Comparison->clear();
    for (int index = 0; index < std::ssize(Comparisons()); ++index) {
        if (Comparisons()[index].Fits(column))
            Comparison->addItem(Comparisons()[index].Words, index);
    }
    const QString typed = Value->currentText();
    Value->clear();
    if (column.IsFlag)
        Value->addItems({"Ja", "Nein"});
    if (column.Type == kFT_Date || column.Type == kFT_DateTime)
        Value->addItem(Platform::DateToStr(TDateTime::Today()));
    Value->setEditText(typed);
    Changed();
}

void CConditionRow::Changed() {
    const CFilterColumn column = Column();
    const EFilterExpType type = ChosenComparison().Type;
    QString hint = column.IsText() ? "Text" : column.IsFlag ? "Ja oder Nein" : "Zahl";
    if (column.Type == kFT_Date || column.Type == kFT_DateTime || column.Type == kFT_Time)
        hint = column.Type == kFT_Time ? "HH:MM" : "TT.MM.JJJJ";
    Value->lineEdit()->setPlaceholderText(type == kFE_Null ? QString() : hint);
    Value->setToolTip(type == kFE_Pattern ? "% steht für beliebig viele Zeichen, _ für genau eines." : "");
    Value->setEnabled(type != kFE_Null);
    if (OnChange)
        OnChange();
}

void CConditionRow::SetExpression(const CFilterExpression& expression) {
    fColumns.Select(*Field, expression.FieldName);
    const auto [index, value] = ToComparison(expression, Column());
    if (Comparison->findData(index) < 0)
        Comparison->addItem(Comparisons()[index].Words, index);
    Comparison->setCurrentIndex(Comparison->findData(index));
    Value->setEditText(value);
    fOrigin = expression;
}

CFilterExpression CConditionRow::Expression() const {
    const CComparison& comparison = ChosenComparison();
    CFilterExpression expression = fOrigin.value_or(CFilterExpression());
    expression.FieldName = Column().Name;
    expression.Compare = comparison.Compare;
    expression.Type = comparison.Type;
    QString value = Value->currentText();
    // A day is kept and shown as the filter understood it, however it was typed.
    if (const CFilterColumn column = Column(); comparison.Type == kFE_Value && column.Type != kFT_Time &&
                                               (column.Type == kFT_Date || column.Type == kFT_DateTime))
        if (const auto day = Platform::ParseDate(value))
            value = Platform::DateToStr(TDateTime(*day));
    expression.Value = comparison.Prefix + value + comparison.Suffix;
    if (comparison.Type == kFE_Null)
        expression.Value.clear();
    expression.Join = "AND";
    return expression;
}

bool CConditionRow::IsBlank() const {
    // A program may have asked for the empty text, which is then no omission of the user's.
    const bool wasEmpty = fOrigin && fOrigin->Type != kFE_Null && fOrigin->Value.isEmpty();
    return ChosenComparison().Type != kFE_Null && Value->currentText().isEmpty() && !wasEmpty;
}

} // namespace DB

#pragma once

#include "DB/Filter/Condition.h"

#include <QComboBox>
#include <QToolButton>

namespace DB {

/// One line of the filter dialog. Its comparisons and its help for the value follow the chosen field.
class CConditionRow : public QWidget {
public:
    /// How the line is joined to those above it.
    enum EJoin { kAnd, kOr, kAndAlways };

    CConditionRow(const CFilterColumns& columns, const QString& fieldName, QWidget* parent);

    void SetExpression(const CFilterExpression& expression);
    /// Its join is always AND.
    CFilterExpression Expression() const;
    bool IsBlank() const;
    /// From left to right.
    QList<QWidget*> Controls() const { return {Join, Field, Comparison, Value, Remove}; }

    QComboBox* const Join = new QComboBox;
    QComboBox* const Field = new QComboBox;
    QComboBox* const Comparison = new QComboBox;
    QComboBox* const Value = new QComboBox;
    QToolButton* const Remove = new QToolButton;
    std::function<void()> OnChange;

private:
    CFilterColumn Column() const;
    const CComparison& ChosenComparison() const;
    void FieldChanged();
    void Changed();

    const CFilterColumns& fColumns;
    /// What the line was filled from; its group and tag are kept.
    std::optional<CFilterExpression> fOrigin;
};

} // namespace DB

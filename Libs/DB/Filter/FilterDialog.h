#pragma once

#include "DB/Filter/Condition.h"
#include "Platform/Form.h"

namespace Ui {
class FilterDialog;
}

namespace DB {

class CConditionRow;

/// Edits filter expressions as lines of a sentence: join, field, comparison, value.
class TFilterDialog : public TForm {
public:
    /// A new line for `fieldName` follows the expressions.
    TFilterDialog(const CFilterColumns& columns, TExpressions expressions, const QString& fieldName);
    ~TFilterDialog() override;

    /// Without the lines that the user has left blank.
    std::vector<CFilterExpression> Expressions() const;

protected:
    void FormCloseQuery(bool& canClose) override;

private:
    CConditionRow* AddRow(const QString& fieldName);
    void RemoveRow(CConditionRow* row);
    void UpdateControls();

    std::unique_ptr<Ui::FilterDialog> fUi;
    const CFilterColumns& fColumns;
    QList<CConditionRow*> fRows;
};

} // namespace DB

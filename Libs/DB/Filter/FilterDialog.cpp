#include "DB/Filter/FilterDialog.h"

#include "DB/Filter/ConditionRow.h"
#include "ui_FilterDialog.h"

namespace DB {

TFilterDialog::TFilterDialog(const CFilterColumns& columns, TExpressions expressions, const QString& fieldName)
    : fUi(std::make_unique<Ui::FilterDialog>()), fColumns(columns) {
    SetupUi(*fUi);
    SetButtonResult(fUi->fBtn_Ok, kMR_Ok);
    SetButtonResult(fUi->fBtn_Cancel, kMR_Cancel);
    fUi->fBtn_Add->setIcon(Platform::Icon("list-add"));
    Platform::SetOnClick(fUi->fBtn_Add, [this] { FocusControl(AddRow({})->Field); });
    Platform::SetOnClick(fUi->fBtn_Clear, [this] {
        for (CConditionRow* row : QList(fRows))
            RemoveRow(row);
    });

    const size_t end = AlternativesEnd(expressions);
    for (size_t i = 0; i < expressions.size(); ++i) {
        CConditionRow* row = AddRow(expressions[i].FieldName);
        row->SetExpression(expressions[i]);
        if (end > 0 && i >= end && EndsTerm(expressions, i - 1))
            row->Join->setCurrentIndex(CConditionRow::kAndAlways);
        else if (i > 0 && IsJoinedByOr(expressions[i - 1]))
            row->Join->setCurrentIndex(CConditionRow::kOr);
    }
    if (fRows.empty() || fColumns.Has(fieldName))
        AddRow(fieldName);
    FocusControl(fColumns.Has(fieldName) ? fRows.back()->Value : fRows.front()->Field);
    UpdateControls();
}

TFilterDialog::~TFilterDialog() = default;

CConditionRow* TFilterDialog::AddRow(const QString& fieldName) {
    auto* row = new CConditionRow(fColumns, fieldName, fUi->fSheet);
    fUi->fRows->addWidget(row);
    QWidget* previous = fUi->fBtn_Add->previousInFocusChain();
    for (QWidget* control : row->Controls())
        setTabOrder(std::exchange(previous, control), control);
    fRows.push_back(row);
    row->OnChange = [this] { UpdateControls(); };
    Platform::SetOnClick(row->Remove, [this, row] { RemoveRow(row); });
    row->show();
    Platform::Defer(this, [this] { fUi->fScrollArea->ensureWidgetVisible(fUi->fBtn_Add); });
    UpdateControls();
    return row;
}

void TFilterDialog::RemoveRow(CConditionRow* row) {
    FocusControl(fUi->fBtn_Add);
    fRows.removeOne(row);
    row->hide();
    row->deleteLater();
    UpdateControls();
}

void TFilterDialog::UpdateControls() {
    for (CConditionRow* row : fRows)
        row->Join->setVisible(row != fRows.front());
    fUi->fBtn_Clear->setEnabled(!fRows.empty());
    const QString text = ToDisplayText(Expressions(), fColumns);
    fUi->fL_Summary->setText(text.isEmpty() ? "Kein Filter: Alle Datensätze werden angezeigt." : "Filter: " + text);
}

std::vector<CFilterExpression> TFilterDialog::Expressions() const {
    // What holds in any case goes to the end, where it narrows all alternatives. A bracket stays together.
    std::vector<CFilterExpression> alternatives, always;
    std::vector<CFilterExpression>* part = &alternatives;
    bool hasOr = false;
    for (const CConditionRow* row : fRows) {
        if (row->IsBlank())
            continue;
        const CFilterExpression expression = row->Expression();
        const int join = alternatives.empty() ? int{CConditionRow::kAnd} : row->Join->currentIndex();
        const bool inBracket = expression.GroupId != 0 && !part->empty() && part->back().GroupId == expression.GroupId;
        if (!inBracket)
            part = join == CConditionRow::kAndAlways ? &always : &alternatives;
        if (join == CConditionRow::kOr) {
            part->back().Join = "OR";
            hasOr = hasOr || !inBracket;
        }
        part->push_back(expression);
    }
    if (hasOr)
        alternatives.back().Join = "OR";
    alternatives.insert(alternatives.end(), always.begin(), always.end());
    return alternatives;
}

void TFilterDialog::FormCloseQuery(bool& canClose) {
    if (ModalResult() != kMR_Ok)
        return;
    for (const CConditionRow* row : fRows) {
        canClose = row->IsBlank() || Platform::Guard([&] { ToCondition(row->Expression(), fColumns); });
        if (!canClose)
            return FocusControl(row->Value);
    }
}

} // namespace DB

#include "DB/Filter/SortDialog.h"

#include "BTL/Cursor.h"
#include "DB/Filter/FilterColumns.h"
#include "DB/Query.h"
#include "Platform/Form.h"
#include "ui_SortDialog.h"

namespace DB {

namespace {

/// Edits an order list as pairs of a column and a direction.
class TSortDialog : public TForm {
public:
    TSortDialog(const CFilterColumns& columns, const QString& sorting) {
        SetupUi(fUi);
        SetButtonResult(fUi.fBtn_Ok, kMR_Ok);
        SetButtonResult(fUi.fBtn_Cancel, kMR_Cancel);
        QStringList terms = sorting.toUpper().remove('"').split(',');
        for (const auto& [field, direction] : Keys()) {
            field->addItem("(keine Auswahl)");
            for (const CFilterColumn& column : columns.Offered()) {
                if (column.Type != kFT_Memo)
                    field->addItem(column.Label, column.Name);
            }
            const QStringList words = (terms.empty() ? QString() : terms.takeFirst()).simplified().split(' ');
            columns.Select(*field, words.front());
            direction->setCurrentIndex(words.value(1).startsWith("DESC"));
        }
        FocusControl(fUi.fCB_Field1);
    }

    QString Sorting() const {
        QStringList names, terms;
        for (const auto& [field, direction] : Keys()) {
            const QString name = field->currentData().toString();
            if (!name.isEmpty() && !names.contains(name))
                terms << (direction->currentIndex() == 0 ? name : name + " DESC");
            names << name;
        }
        return terms.join(", ");
    }

private:
    std::vector<std::pair<QComboBox*, QComboBox*>> Keys() const {
        return {{fUi.fCB_Field1, fUi.fCB_Direction1},
                {fUi.fCB_Field2, fUi.fCB_Direction2},
                {fUi.fCB_Field3, fUi.fCB_Direction3},
                {fUi.fCB_Field4, fUi.fCB_Direction4}};
    }

    Ui::SortDialog fUi;
};

} // namespace

bool ExecuteSortDialog(TCTL_Query& query) {
    const auto dialog = Platform::Create<TSortDialog>(CFilterColumns(query), query.GetSorting());
    if (dialog->ShowModal() != kMR_Ok)
        return false;
    const BTL::CHourGlassCursor wait;
    query.SetOrder(dialog->Sorting());
    return true;
}

} // namespace DB

#pragma once

#include "Base/Forms/GridPanel.h"

class TBase_DB;
class TCTL_Query;

/// The rows of a detail in its master's dialog: new, edit and delete, and up and down for the items of a list. A row
/// is edited in the dialog of its own class. In a `.ui` file it is a promoted widget.
class TDetailPanel : public TGridPanel {
    Q_OBJECT
public:
    explicit TDetailPanel(QWidget* parent = nullptr);

    /// A dataset of a record class, as `TBase_DB::AddDetail` makes it; the definition gives the columns.
    void SetDataSet(TCTL_Query* detail);

    // Each has one click handler, which the dialog may replace.
    QPushButton* FBtnNew;
    QPushButton* FBtnEdit;
    QPushButton* FBtnDelete;
    QPushButton* FBtnUp;
    QPushButton* FBtnDown;

private:
    void InModule(const std::function<void(TBase_DB&)>& work);
    void DeleteRow();
    void MoveRow(int distance);
    /// Stores the rows' numbers in this order of their keys, and stands on the row with the key `current`.
    void Renumber(const std::vector<Variant>& keys, const Variant& current);
    std::vector<Variant> Keys() const;

    QPointer<TDataSet> fDetail;
    int fClassNo = -1;
    /// Empty unless the rows are a list.
    QString fItemNoField;
};

#pragma once

#include <QString>

class QWidget;
class TDataSet;
class TDataSource;
class TField;

/// What all data-aware controls share: a source and a field name. In a `.ui` file a control is a promoted widget
/// whose `dataField` property names the field.
///
/// The controls, each in a header of its name: TCTL_DBEdit, TCTL_DBDateEdit, TCTL_DBCheckBox, TCTL_DBComboBox (a text
/// with suggestions), TCTL_DBLookupCombo (a key shown as a text of a list dataset, with optional buttons to choose,
/// edit and clear), TCTL_DBMemo, TCTL_DBRichEdit, TCTL_DBImage; and for a whole dataset TCTL_DBGrid, TCTL_DBNavigator.
class IDataControl {
public:
    virtual ~IDataControl() = default;

    virtual void SetDataSource(TDataSource* source) = 0;
    virtual TDataSource* DataSource() const = 0;
    virtual void SetDataField(const QString& name) = 0;
    virtual QString DataField() const = 0;
    /// Null while the source has no such field.
    virtual TField* Field() const = 0;
    /// For this control alone, whatever its field allows.
    virtual void SetReadOnly(bool readOnly) = 0;
    /// Stores in the field what the user has typed and not yet left; raises for a bad input.
    virtual void StoreInput() = 0;
    /// Shows the field's value in place of that input.
    virtual void DropInput() = 0;
    /// Whether the user has typed something that is not yet in the field.
    virtual bool HasInput() const { return false; }
};

namespace DB {

/// Gives the source to every field control below `root` that has none yet.
void BindControls(QWidget* root, TDataSource* source);
/// The control below `root` that shows the field, or null.
QWidget* FindControlOf(QWidget* root, const TField* field);
/// The control that fits a field's type, already bound.
QWidget* CreateControlFor(TDataSource* source, const TField& field, QWidget* parent);
/// Asks the user whether to delete the current row.
bool ConfirmDelete(const TDataSet& dataSet);

} // namespace DB

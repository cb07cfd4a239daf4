#pragma once

#include "Data/Controls/FieldControl.h"

#include <array>

class QComboBox;
class QLineEdit;
class QToolButton;

/// A key shown as a text. With a list dataset the user picks from its rows; for a table that is too big for a list, a
/// display field of the record itself gives the text and the choose button changes it. Delete clears the key.
class TCTL_DBLookupCombo : public GFieldControl<QWidget> {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ DataField WRITE SetDataField)
    Q_PROPERTY(QString displayField READ DisplayField WRITE SetDisplayField)
public:
    explicit TCTL_DBLookupCombo(QWidget* parent = nullptr);

    enum EButton { kChoose, kEdit, kRefresh, kClear, kButtonCount };

    void SetDataSource(TDataSource* source) override;

    /// Offers the rows of an open dataset, whose current row is never moved.
    void SetList(TDataSet* list, const QString& keyField, const QString& listField);
    TDataSet* List() const { return fListSource->DataSet(); }
    /// The field of the record that holds the text; with a list it serves for a key that the list lacks.
    void SetDisplayField(const QString& name);
    QString DisplayField() const { return fDisplayField; }
    void setDisplayField(const QString& name) { SetDisplayField(name); }

    /// Shows a button: choose (Ctrl+Enter), edit (F2), refresh (F5) or clear (Delete). Without a handler, refresh
    /// reads the list again and clear sets the field to null.
    void AddButton(EButton button, std::function<void()> handler = {});
    /// Null until it has been added.
    QToolButton* Button(EButton button) const { return fButtons[button]; }

    /// Sets the key as if the user had chosen it.
    void Choose(const Variant& key);
    QString Text();

    /// Runs after the user has chosen or cleared.
    std::function<void()> OnChosen;
    /// Gives the text of a key where there is no display field.
    std::function<QString(const Variant& key)> TextOfKey;
    /// Without a list, lets the user type a name: the key of the record that it names or begins, or null for none.
    std::function<Variant(const QString& text)> KeyOfText;

protected:
    void ShowValue(const TField* field) override;
    void StoreValue(TField& field) override;
    void ShowModifiable(bool modifiable) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ListChanged();
    void FillList();
    void UpdateButtons();
    bool HandleKey(const QKeyEvent& event);

    QComboBox* fCombo;
    QLineEdit* fDisplay;
    std::array<QToolButton*, kButtonCount> fButtons{};
    TDataSource* fListSource;
    QString fKeyField;
    QString fListField;
    QString fDisplayField;
    /// The key of each item of the list.
    std::vector<Variant> fKeys;
    bool fListStale = false;
    Variant fChosen;
    /// The user has typed into the text of a lookup without a list.
    bool fTyped = false;
};

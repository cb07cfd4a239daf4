#pragma once

#include "Data/Controls/FieldControl.h"

#include <QComboBox>

/// A free text with a list of suggestions.
class TCTL_DBComboBox : public GFieldControl<QComboBox> {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ DataField WRITE SetDataField)
public:
    explicit TCTL_DBComboBox(QWidget* parent = nullptr);

    /// Replaces the suggestions and leaves the text alone.
    void SetItems(const QStringList& items);
    void showPopup() override;

    /// Runs before the list drops down, and may fill it.
    std::function<void()> OnDropDown;

protected:
    void ShowValue(const TField* field) override;
    void StoreValue(TField& field) override;
    void ShowModifiable(bool modifiable) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

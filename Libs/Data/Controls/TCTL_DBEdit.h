#pragma once

#include "Data/Controls/FieldControl.h"

#include <QLineEdit>

/// One line of text or a number, no longer than its field.
class TCTL_DBEdit : public GFieldControl<QLineEdit> {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ DataField WRITE SetDataField)
public:
    explicit TCTL_DBEdit(QWidget* parent = nullptr);

protected:
    void ShowValue(const TField* field) override;
    void StoreValue(TField& field) override;
    void ShowModifiable(bool modifiable) override;
    void keyPressEvent(QKeyEvent* event) override;
};

#pragma once

#include "Data/Controls/FieldControl.h"

#include <QPlainTextEdit>

/// A text of several lines, without formats.
class TCTL_DBMemo : public GFieldControl<QPlainTextEdit> {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ DataField WRITE SetDataField)
public:
    explicit TCTL_DBMemo(QWidget* parent = nullptr);

protected:
    void ShowValue(const TField* field) override;
    void StoreValue(TField& field) override;
    void ShowModifiable(bool modifiable) override;
};

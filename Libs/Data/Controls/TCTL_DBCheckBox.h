#pragma once

#include "Data/Controls/FieldControl.h"

#include <QCheckBox>

/// A field that stands for yes or no. Null shows as no.
class TCTL_DBCheckBox : public GFieldControl<QCheckBox> {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ DataField WRITE SetDataField)
public:
    explicit TCTL_DBCheckBox(QWidget* parent = nullptr);

    /// What is stored. In a number field, every value but 0 and `ValueUnchecked` shows as yes.
    Variant ValueChecked = 1;
    Variant ValueUnchecked = 0;

protected:
    void ShowValue(const TField* field) override;
    void StoreValue(TField& field) override;
    void ShowModifiable(bool modifiable) override;
    void nextCheckState() override;
};

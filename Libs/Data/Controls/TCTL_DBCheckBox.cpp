#include "Data/Controls/TCTL_DBCheckBox.h"

TCTL_DBCheckBox::TCTL_DBCheckBox(QWidget* parent) : GFieldControl(parent) {}

void TCTL_DBCheckBox::ShowValue(const TField* field) {
    if (!field || field->IsNull())
        setChecked(false);
    else if (field->IsNumber())
        setChecked(field->Value() == ValueChecked || (field->AsBoolean() && field->Value() != ValueUnchecked));
    else
        setChecked(field->AsString().compare(ValueChecked.ToString(), Qt::CaseInsensitive) == 0);
}

void TCTL_DBCheckBox::StoreValue(TField& field) {
    field.SetValue(isChecked() ? ValueChecked : ValueUnchecked);
}

void TCTL_DBCheckBox::ShowModifiable(bool modifiable) {
    Shade(this, modifiable);
}

void TCTL_DBCheckBox::nextCheckState() {
    if (!CanModify())
        return;
    setChecked(!isChecked());
    InputCompleted();
}

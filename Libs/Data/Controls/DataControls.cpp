#include "Data/Controls/DataControls.h"

#include "Data/Controls/TCTL_DBCheckBox.h"
#include "Data/Controls/TCTL_DBDateEdit.h"
#include "Data/Controls/TCTL_DBImage.h"
#include "Data/Controls/TCTL_DBRichEdit.h"
#include "Platform/MessageBox.h"

namespace DB {

namespace {

template <class Control>
QWidget* CreateBound(TDataSource* source, const TField& field, QWidget* parent) {
    auto* control = new Control(parent);
    control->SetDataField(field.FieldName);
    control->SetDataSource(source);
    return control;
}

} // namespace

void BindControls(QWidget* root, TDataSource* source) {
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        auto* control = dynamic_cast<IDataControl*>(widget);
        if (control && !control->DataSource())
            control->SetDataSource(source);
    }
}

QWidget* FindControlOf(QWidget* root, const TField* field) {
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        const auto* control = dynamic_cast<IDataControl*>(widget);
        if (field && control && control->Field() == field)
            return widget;
    }
    return nullptr;
}

QWidget* CreateControlFor(TDataSource* source, const TField& field, QWidget* parent) {
    if (field.IsFlag)
        return CreateBound<TCTL_DBCheckBox>(source, field, parent);
    switch (field.DataType) {
    case kFT_Date:
    case kFT_DateTime:
        return CreateBound<TCTL_DBDateEdit>(source, field, parent);
    case kFT_Memo:
        return CreateBound<TCTL_DBRichEdit>(source, field, parent);
    case kFT_Blob:
        return CreateBound<TCTL_DBImage>(source, field, parent);
    default:
        return CreateBound<TCTL_DBEdit>(source, field, parent);
    }
}

bool ConfirmDelete(const TDataSet& dataSet) {
    const QString what = dataSet.DisplayName.isEmpty() ? "Datensatz" : dataSet.DisplayName;
    return Platform::MessageBox(what + " löschen?", {}, kMB_YesNo | kMB_IconQuestion | kMB_DefaultButton2) == kMR_Yes;
}

} // namespace DB

#include "tests/support/Navigator.h"

#include "Data/Controls/TCTL_DBNavigator.h"
#include "Data/DataSet.h"

namespace Test {

void InsertThrough(Form& dialog, const QString& navigator, const TValues& values) {
    auto* buttons = dialog.Find<TCTL_DBNavigator>(navigator);
    buttons->BtnClickExt(kNB_Insert);
    TDataSet* rows = buttons->DataSource()->DataSet();
    for (const auto& [field, value] : values)
        rows->FieldByName(field)->SetText(value.ToString());
    buttons->BtnClickExt(kNB_Post);
}

} // namespace Test

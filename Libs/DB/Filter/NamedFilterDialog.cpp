#include "DB/Filter/NamedFilterDialog.h"

#include "DB/Filter/FilterManager.h"
#include "ui_NamedFilterDialog.h"

namespace DB {

TNamedFilterDialog::TNamedFilterDialog(CFilterManager& filter)
    : fUi(std::make_unique<Ui::NamedFilterDialog>()), fFilter(filter) {
    SetupUi(*fUi);
    SetButtonResult(fUi->fBtn_Cancel, kMR_Cancel);
    Platform::SetOnClick(fUi->fBtn_Ok, [this] { Apply(); });
    Platform::SetOnClick(fUi->fBtn_Save, [this] { Save(); });
    Platform::SetOnClick(fUi->fBtn_Delete, [this] { Delete(); });
    Platform::Connect(fUi->fLB_Filters, &QListWidget::itemDoubleClicked, this, [this] { Apply(); });
    Platform::Connect(fUi->fLB_Filters, &QListWidget::currentRowChanged, this, [this] { UpdateControls(); });
    Platform::Connect(fUi->fE_Name, &QLineEdit::textChanged, this, [this] { UpdateControls(); });

    fUi->fL_Current->setText(filter.IsEmpty() ? "Die Liste ist nicht gefiltert." : filter.GetDisplayText());
    fUi->fE_Name->setEnabled(!filter.IsEmpty());
    ListFilters();
    if (filter.IsEmpty() || !filter.getCurrFilterName().isEmpty())
        FocusControl(fUi->fLB_Filters);
    else
        FocusControl(fUi->fE_Name);
}

TNamedFilterDialog::~TNamedFilterDialog() = default;

void TNamedFilterDialog::ListFilters() {
    const QStringList names = fFilter.GetFilterNames();
    fUi->fLB_Filters->clear();
    fUi->fLB_Filters->addItems(names);
    fUi->fLB_Filters->setCurrentRow(std::max<int>(0, names.indexOf(fFilter.getCurrFilterName())));
    UpdateControls();
}

void TNamedFilterDialog::UpdateControls() {
    const bool hasName = !fUi->fE_Name->text().trimmed().isEmpty();
    fUi->fBtn_Save->setEnabled(hasName);
    fUi->fBtn_Ok->setEnabled(fUi->fLB_Filters->currentItem());
    fUi->fBtn_Delete->setEnabled(fUi->fLB_Filters->currentItem());
    SetDefaultButton(hasName ? fUi->fBtn_Save : fUi->fBtn_Ok);
}

void TNamedFilterDialog::Apply() {
    if (fFilter.LoadFilter(fUi->fLB_Filters->currentItem()->text()))
        SetModalResult(kMR_Ok);
    else
        ListFilters();
}

void TNamedFilterDialog::Save() {
    const QString name = fUi->fE_Name->text().trimmed();
    if (fFilter.GetFilterNames().contains(name) &&
        !Platform::Confirm(QString("Den Filter „%1“ gibt es schon. Soll er ersetzt werden?").arg(name)))
        return;
    fFilter.SaveFilter(name);
    fUi->fE_Name->clear();
    ListFilters();
    FocusControl(fUi->fLB_Filters);
}

void TNamedFilterDialog::Delete() {
    const QString name = fUi->fLB_Filters->currentItem()->text();
    if (Platform::Confirm(QString("Soll der Filter „%1“ gelöscht werden?").arg(name))) {
        fFilter.DeleteFilter(name);
        ListFilters();
    }
}

} // namespace DB

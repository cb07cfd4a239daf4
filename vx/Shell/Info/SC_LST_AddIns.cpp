#include "vx/Shell/Info/SC_LST_AddIns.h"

#include "AddIn/Host/AddInManager.h"
#include "BTL/Scopes.h"
#include "Base/Texts.h"
#include "Platform/Events.h"
#include "Platform/Process.h"
#include "ui_SC_LST_AddIns.h"

#include <QHeaderView>

BTL::GAuto_FormCreator<TSC_LST_AddIns> gSC_LST_AddIns;

TSC_LST_AddIns::TSC_LST_AddIns(QObject* owner)
    : TBase_DLG(owner, {.FormNo = 690000}), fUi(std::make_unique<Ui::SC_LST_AddIns>()) {
    SetupContent(*fUi);
    ButtonPanel()->addWidget(fUi->fPnl_Buttons);
    setTabOrder(fUi->fBtn_OpenAddInFolder, FBtnOK);
    setTabOrder(FBtnOK, FBtnHelp);
    FBtnOK->setText("Schließen");
    FBtnCancel->hide();
    SetButtonResult(FBtnOK, kMR_Cancel);
    SetDefaultButton(FBtnOK);

    QStringList titles;
    for (const int id : {248, 249, 250, 251})
        titles << VX::Ci18n::GetString(VX::EIDS{id});
    QTableWidget* grid = fUi->fG_AddIns;
    grid->setColumnCount(titles.size());
    grid->setHorizontalHeaderLabels(titles);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();

    Platform::Connect(grid, &QTableWidget::currentCellChanged, this, [this] { UpdateControls(); });
    Platform::SetOnClick(fUi->fBtn_AddInOptions, [this] {
        const BTL::CHideForm hidden(this);
        CurrentAddIn()->ExecuteOptionsDialog();
    });
    Platform::SetOnClick(fUi->fBtn_AddInHelp, [this] { CurrentAddIn()->ExecuteHelp(this); });
    Platform::SetOnClick(fUi->fBtn_OpenAddInFolder, [this] { Platform::OpenDocument(CurrentAddIn()->GetAddInPath()); });
}

TSC_LST_AddIns::~TSC_LST_AddIns() = default;

void TSC_LST_AddIns::Execute() {
    // The tray icon can ask for the list while it is open.
    if (IsModal())
        return;
    FillGrid();
    ShowModal();
}

void TSC_LST_AddIns::FillGrid() {
    QTableWidget* grid = fUi->fG_AddIns;
    grid->setRowCount(0);
    if (const auto& manager = KW::CAddInManager::Manager) {
        for (const auto& addIn : manager->getLoadedAddIns()) {
            const int row = grid->rowCount();
            grid->insertRow(row);
            int column = 0;
            for (const QString& text :
                 {addIn->GetCaption(), addIn->GetVersionText(), addIn->GetCopyrightText(), addIn->GetAddInFileName()})
                grid->setItem(row, column++, new QTableWidgetItem(text));
            grid->item(row, 0)->setData(Qt::UserRole, addIn->GetAddInName());
        }
    }
    // Without add-ins the grid shows one blank row, which stands for none.
    if (grid->rowCount() == 0)
        grid->setRowCount(1);
    // As wide as their texts, and never narrower than the window was designed.
    constexpr int kWidths[] = {142, 59, 130};
    for (int column = 0; column < grid->columnCount() - 1; ++column) {
        grid->resizeColumnToContents(column);
        grid->setColumnWidth(column, std::max(grid->columnWidth(column), kWidths[column]));
    }
    grid->setCurrentCell(0, 0);
}

KW::CAddIn* TSC_LST_AddIns::CurrentAddIn() const {
    const QTableWidgetItem* cell = fUi->fG_AddIns->item(fUi->fG_AddIns->currentRow(), 0);
    const auto& manager = KW::CAddInManager::Manager;
    return cell && manager ? manager->getLoadedAddIns().Find(cell->data(Qt::UserRole).toString()) : nullptr;
}

void TSC_LST_AddIns::UpdateControls() {
    const KW::CAddIn* addIn = CurrentAddIn();
    fUi->fBtn_AddInOptions->setEnabled(addIn && addIn->HasOptionsDialog());
    fUi->fBtn_AddInHelp->setEnabled(addIn && addIn->HasHelp());
    fUi->fBtn_OpenAddInFolder->setEnabled(addIn != nullptr);
}

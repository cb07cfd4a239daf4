#include "vx/Shell/Testers/SC_LST_Multimeter.h"

#include "AddIn/Host/Tester.h"
#include "BTL/Assert.h"
#include "BTL/Controls/GridCellSearch.h"
#include "Base/Texts.h"
#include "ui_SC_LST_Multimeter.h"

#include <QHeaderView>
#include <QShortcut>

BTL::GAuto_FormCreator<TSC_LST_Multimeter> gSC_LST_Multimeter;

TSC_LST_Multimeter::TSC_LST_Multimeter(QObject* owner)
    : TBase_DLG(owner, {.FormNo = 14000}), fUi(std::make_unique<Ui::SC_LST_Multimeter>()) {
    SetupContent(*fUi);
    fGridSearch = std::make_unique<BTL::CGridCellSearch>(fUi->FGrid);
    ButtonPanel()->addWidget(fUi->fPnl_Buttons);
    FBtnOK->setText("Beenden");
    FBtnCancel->hide();
    SetButtonResult(FBtnOK, kMR_Ok);
    SetDefaultButton(FBtnOK);
    SetCancelButton(FBtnOK);
    QTableWidget* grid = fUi->FGrid;
    grid->setColumnCount(2);
    grid->setHorizontalHeaderLabels({VX::Ci18n::GetString(VX::EIDS{267}), VX::Ci18n::GetString(VX::EIDS{268})});
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    grid->setColumnWidth(0, 86);

    Platform::Connect(grid, &QTableWidget::currentCellChanged, this, [this] { UpdateControls(); });
    Platform::Connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { Measure(); });
    Platform::SetOnClick(fUi->FBtn_Measure, [this] { Measure(); });
    Platform::SetOnClick(fUi->fBtn_Find, [this] { fGridSearch->Execute(); });
    // Exactly these keys: Ctrl+Shift+F and Shift+F3 do nothing.
    Platform::Connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this), &QShortcut::activated, this,
                      [this] { fGridSearch->Execute(); });
    Platform::Connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this,
                      [this] { fGridSearch->Repeat(); });
    Platform::SetOnClick(fUi->FBtn_Option, [this] {
        if (fTester && IsAvailable(fUi->FGrid->currentRow()))
            fTester->ExecuteOptionDialog(FunctionOf(fUi->FGrid->currentRow()));
    });
}

TSC_LST_Multimeter::~TSC_LST_Multimeter() = default;

bool TSC_LST_Multimeter::Execute(KW::ATester* tester) {
    UTL::Assert(tester != nullptr, "A multimeter needs its instrument");
    fTester = tester;
    fUi->FBtn_Option->hide();
    QStringList names, descriptions;
    fTester->GetFunctions(names, descriptions);
    UTL::Assert(names.size() == descriptions.size(), "Each function has one description");

    QTableWidget* grid = fUi->FGrid;
    grid->setRowCount(0);
    grid->setRowCount(std::max<qsizetype>(names.size(), 1));
    for (int row = 0; row < names.size(); ++row) {
        for (int column = 0; column < 2; ++column) {
            auto* cell = new QTableWidgetItem(column == 0 ? names[row] : descriptions[row]);
            // Unavailable functions are shown, but cannot be chosen.
            if (!fTester->IsFunctionAvailable(names[row]))
                cell->setFlags(cell->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
            grid->setItem(row, column, cell);
        }
    }
    grid->setCurrentCell(0, 0);
    UpdateControls();
    return ShowModal() == kMR_Ok;
}

QString TSC_LST_Multimeter::FunctionOf(int row) const {
    const QTableWidgetItem* cell = fUi->FGrid->item(row, 0);
    return cell ? cell->text() : QString();
}

bool TSC_LST_Multimeter::IsAvailable(int row) const {
    const QString function = FunctionOf(row);
    return fTester && !function.isEmpty() && fTester->IsFunctionAvailable(function);
}

void TSC_LST_Multimeter::Measure() {
    const int row = fUi->FGrid->currentRow();
    if (IsAvailable(row))
        fTester->Measure(FunctionOf(row));
}

void TSC_LST_Multimeter::UpdateControls() {
    TBase_DLG::UpdateControls();
    const int row = fUi->FGrid->currentRow();
    const bool available = IsAvailable(row);
    fUi->FBtn_Measure->setEnabled(available);
    const bool options = available && fTester->HasOptionDialog(FunctionOf(row));
    fUi->FBtn_Option->setVisible(options);
    fUi->FBtn_Option->setEnabled(options);
}

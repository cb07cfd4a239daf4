#include "vx/Shell/Testers/SC_LST_Tester.h"

#include "AddIn/Host/AddInManager.h"
#include "AddIn/Host/Service.h"
#include "BTL/Scopes.h"
#include "Base/Texts.h"
#include "Platform/Application.h"
#include "RO/Database.h"
#include "Rights/Privileges.h"
#include "ui_SC_LST_Tester.h"

#include <QHeaderView>
#include <QMenu>

BTL::GAuto_FormCreator<TSC_LST_Tester> gSC_LST_Tester;

namespace {

void SetUpGrid(QTableWidget* grid, std::initializer_list<int> titleIds, std::initializer_list<int> widths) {
    QStringList titles;
    for (const int id : titleIds)
        titles << VX::Ci18n::GetString(VX::EIDS{id});
    grid->setColumnCount(titles.size());
    grid->setHorizontalHeaderLabels(titles);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    int column = 0;
    for (const int width : widths)
        grid->setColumnWidth(column++, width);
}

/// An empty grid shows one blank row, which stands for none.
void Clear(QTableWidget* grid) {
    grid->setRowCount(0);
    grid->setRowCount(1);
}

} // namespace

TSC_LST_Tester::TSC_LST_Tester(QObject* owner)
    : TBase_DLG(owner, {.FormNo = 11000}), fUi(std::make_unique<Ui::SC_LST_Tester>()) {
    SetupContent(*fUi);
    ButtonPanel()->addWidget(fUi->fPnl_Buttons);
    FBtnOK->setText("&Schließen");
    FBtnCancel->hide();
    SetButtonResult(FBtnOK, kMR_Ok);
    SetDefaultButton(FBtnOK);
    SetCancelButton(FBtnOK);
    SetUpGrid(fUi->fG_Modules, {259, 260, 261, 262}, {169, 84, 222});
    SetUpGrid(fUi->fG_Tester, {263, 264, 265, 266}, {165, 71, 246});
    Clear(fUi->fG_Modules);
    ResetTesterGrid();
    fUi->FPanel_Detection->hide();

    Platform::Connect(fUi->fPC_Tester, &QTabWidget::currentChanged, this, [this] { UpdateControls(); });
    Platform::Connect(fUi->fG_Modules, &QTableWidget::currentCellChanged, this, [this] { UpdateControls(); });
    Platform::Connect(fUi->fG_Tester, &QTableWidget::currentCellChanged, this, [this] { UpdateControls(); });
    Platform::Connect(fUi->fG_Tester, &QTableWidget::cellDoubleClicked, this, [this] { ShowMultimeter(); });
    Platform::SetOnClick(fUi->FBtn_Identification, [this] { Detect(); });
    Platform::SetOnClick(fUi->FBtn_Esc, [this] { fCancel = true; });
    Platform::SetOnClick(fUi->FBtn_Multimeter, [this] { ShowMultimeter(); });
    Platform::SetOnClick(fUi->FBtn_Option, [this] {
        if (KW::AModule* module = CurrentModule(); module && module->HasOptionsDialog()) {
            const BTL::CHideForm hidden(this);
            module->ExecuteOptionsDialog();
        }
    });
    Platform::SetOnClick(fUi->fBtn_AddInHelp, [this] {
        if (KW::AModule* module = CurrentModule(); module && module->HasHelp())
            module->ExecuteHelp(this);
    });
    // What was found goes with its add-in.
    KW::CDetectionHandler::GetHandler().OnForget = [this] {
        fModules.clear();
        Clear(fUi->fG_Modules);
        ResetTesterGrid();
        RebuildMultimeterMenu();
    };
}

TSC_LST_Tester::~TSC_LST_Tester() {
    KW::CDetectionHandler::GetHandler() = {};
}

// Entry

void TSC_LST_Tester::Prepare() {
    KW::CAddInManager::LoadAddIns();
    fModules.clear();
    Clear(fUi->fG_Modules);
    if (const auto& manager = KW::CAddInManager::Manager) {
        for (const auto& addIn : manager->getLoadedAddIns()) {
            KW::CAddInData& data = addIn->GetData();
            for (const auto* list :
                 {&data.getSafetyTesterModules(), &data.getFunctionTesterModules(), &data.getMachineTesterModules(),
                  &data.getPwrInstTesterModules(), &data.getDeviceModules()}) {
                for (KW::AModule* module : *list) {
                    AddRow(fUi->fG_Modules, {addIn->GetCaption(), addIn->GetVersionText(), module->GetCaption(),
                                             addIn->GetCopyrightText()});
                    fModules.push_back(module);
                }
            }
        }
    }
    // A long version text is shown whole.
    QTableWidget* grid = fUi->fG_Modules;
    grid->resizeColumnToContents(1);
    grid->setColumnWidth(1, std::max(84, grid->columnWidth(1)));
    UpdateControls();
}

int TSC_LST_Tester::ShowModules(QMenu* multimeterMenu) {
    Prepare();
    fUi->fPC_Tester->setCurrentWidget(fUi->fTS_Modules);
    return Execute(false, true, multimeterMenu, true);
}

int TSC_LST_Tester::ExecuteDetection(QMenu* multimeterMenu, bool force, bool show) {
    Prepare();
    const auto& manager = KW::CAddInManager::Manager;
    if (!force && !(manager && manager->getLoadedAddIns().HasTesterDetection()))
        return 0;
    return Execute(true, false, multimeterMenu, show);
}

int TSC_LST_Tester::Run(bool detect, bool pcMode, QMenu* multimeterMenu) {
    // A user who may not test uses no instrument.
    if (!VX::HasTestingPrivilege(VX::kTSP_UseTesters))
        return 0;
    Prepare();
    return Execute(detect, pcMode, multimeterMenu, true);
}

int TSC_LST_Tester::Execute(bool detect, bool pcMode, QMenu* multimeterMenu, bool show) {
    fDetectOnActivate = detect;
    fMultimeterMenu = multimeterMenu;
    if (show)
        ShowModal();
    else if (std::exchange(fDetectOnActivate, false))
        Detect();
    RebuildMultimeterMenu();
    KW::CTesterList::SetPCMode(pcMode);
    return fTesterCount + fDeviceCount;
}

void TSC_LST_Tester::FormActivate() {
    TBase_DLG::FormActivate();
    if (std::exchange(fDetectOnActivate, false))
        Platform::Defer(this, [this] { Detect(); });
    else
        UpdateControls();
}

// Detection

void TSC_LST_Tester::ResetTesterGrid() {
    fFound.clear();
    Clear(fUi->fG_Tester);
}

void TSC_LST_Tester::Detect() {
    fUi->fPC_Tester->setCurrentWidget(fUi->fTS_Detection);
    fTesterCount = fDeviceCount = 0;
    const BTL::CDisableControl identification(fUi->FBtn_Identification), close(FBtnOK);
    const BTL::CShowControl panel(fUi->FPanel_Detection);
    const BTL::CHideControl buttons(fUi->fPnl_Buttons);

    KW::CDetectionHandler& handler = KW::CDetectionHandler::GetHandler();
    handler.OnFeedback = [this](const QString& source, const QString& message) {
        fUi->FL_Feedback->setText("[" + source + "] " + message);
    };
    handler.OnAddTester = [this](KW::ATester* tester) {
        AddRow(fUi->fG_Tester,
               {tester->GetCaption(), tester->GetLineName(), tester->GetVersionText(), tester->GetPortName()});
        fFound.push_back(tester);
        ++fTesterCount;
    };
    handler.OnAddDevice = [this](KW::CDevice* device) {
        AddRow(fUi->fG_Tester, {device->GetCaption(), {}, device->GetVersionText(), device->GetPortName()});
        fFound.push_back(device);
        ++fDeviceCount;
    };
    ResetTesterGrid();
    fCancel = false;

    const auto& manager = KW::CAddInManager::Manager;
    if (manager) {
        int total = 0;
        for (const auto& addIn : manager->getLoadedAddIns()) {
            KW::CAddInData& data = addIn->GetData();
            data.Clear();
            total += int(data.getSafetyTesterModules().size() + data.getFunctionTesterModules().size() +
                         data.getDeviceModules().size());
        }
        fUi->FProgressBar->setMaximum(total);
        fUi->FProgressBar->setValue(0);
        RO::CTransaction transaction(*KW::AService::GetService()->GetRoDB());
        for (const auto& addIn : manager->getLoadedAddIns()) {
            if (fCancel)
                break;
            const KW::CAddInData& data = addIn->GetData();
            for (const auto* list :
                 {&data.getSafetyTesterModules(), &data.getFunctionTesterModules(), &data.getDeviceModules()}) {
                for (KW::AModule* module : *list) {
                    if (fCancel)
                        break;
                    fUi->FProgressBar->setValue(fUi->FProgressBar->value() + 1);
                    module->DetectTester(handler);
                    Platform::ProcessMessages();
                }
            }
            Platform::ProcessMessages();
        }
        transaction.Commit();
    }
    fUi->fG_Tester->setCurrentCell(0, 0);
    UpdateControls();
}

void TSC_LST_Tester::AddRow(QTableWidget* grid, const QStringList& texts) {
    // The blank row of an empty grid takes the first one.
    const bool empty = grid->rowCount() == 1 && !grid->item(0, 0);
    const int row = empty ? 0 : grid->rowCount();
    if (!empty)
        grid->insertRow(row);
    for (int column = 0; column < texts.size(); ++column)
        grid->setItem(row, column, new QTableWidgetItem(texts[column]));
}

void TSC_LST_Tester::RebuildMultimeterMenu() {
    if (!fMultimeterMenu)
        return;
    fMultimeterMenu->clear();
    for (KW::CDevice* found : fFound) {
        auto* tester = dynamic_cast<KW::ATester*>(found);
        if (!tester)
            continue;
        QAction* item = fMultimeterMenu->addAction(tester->GetMenuCaption());
        Platform::SetOnClick(item, [tester] { tester->ExecuteMultimeterDialog(); });
    }
    const QList<QAction*> items = fMultimeterMenu->actions();
    fMultimeterMenu->menuAction()->setEnabled(!items.isEmpty());
    fMultimeterMenu->setDefaultAction(items.isEmpty() ? nullptr : items.first());
}

// Selection

KW::ATester* TSC_LST_Tester::CurrentTester() const {
    const int row = fUi->fG_Tester->currentRow();
    return row >= 0 && row < std::ssize(fFound) ? dynamic_cast<KW::ATester*>(fFound[row]) : nullptr;
}

KW::AModule* TSC_LST_Tester::CurrentModule() const {
    if (fUi->fPC_Tester->currentWidget() == fUi->fTS_Modules) {
        const int row = fUi->fG_Modules->currentRow();
        return row >= 0 && row < std::ssize(fModules) ? fModules[row] : nullptr;
    }
    const KW::ATester* tester = CurrentTester();
    return tester ? &tester->GetOwner() : nullptr;
}

void TSC_LST_Tester::ShowMultimeter() {
    if (KW::ATester* tester = CurrentTester()) {
        const BTL::CHideForm hidden(this);
        tester->ExecuteMultimeterDialog();
    }
}

void TSC_LST_Tester::UpdateControls() {
    TBase_DLG::UpdateControls();
    const KW::AModule* module = CurrentModule();
    fUi->FBtn_Multimeter->setEnabled(fUi->fPC_Tester->currentWidget() == fUi->fTS_Detection && CurrentTester());
    fUi->FBtn_Option->setEnabled(module && module->HasOptionsDialog());
    fUi->fBtn_AddInHelp->setEnabled(module && module->HasHelp());
}

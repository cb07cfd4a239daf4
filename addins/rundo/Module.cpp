#include "addins/rundo/Module.h"

#include "BTL/Folders.h"
#include "BTL/Ini.h"
#include "BTL/Scopes.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Modules/DeviceModule.h"
#include "Base/Services/Service.h"
#include "Platform/Application.h"
#include "Platform/DateTime.h"
#include "Platform/Events.h"
#include "Platform/Exception.h"
#include "Platform/Files.h"
#include "Platform/MessageBox.h"
#include "addins/rundo/Catalog/DLG_Catalogue.h"
#include "addins/rundo/DLG_FlyingMenu.h"
#include "addins/rundo/DLG_Options.h"
#include "addins/rundo/DLG_WaitForDataSplash.h"
#include "addins/rundo/DM_Device.h"
#include "addins/rundo/HazardAnalysis/DataModules.h"
#include "addins/rundo/HazardAnalysis/FRM_ReportList.h"
#include "addins/rundo/Refresher.h"
#include "addins/rundo/Texts.h"

#include <QAction>
#include <QFile>
#include <QTabWidget>

namespace P_RU {
namespace {

std::vector<BTL::AAuto_FormCreator*>& Creators() {
    static std::vector<BTL::AAuto_FormCreator*> creators;
    return creators;
}

/// The host's list windows by the list numbers of the chain; the numbers are the module dialogs of the devices.
constexpr int kFirstHostList = VX::kMD_Devices;
constexpr int kLastHostList = VX::kMD_LimitGeneratorScripts;

/// Disables the controls of a dataset for a scope, unless they already are.
class CDisableControls {
public:
    explicit CDisableControls(TDataSet* dataSet) : fDataSet(dataSet) {
        if (fDataSet && !fDataSet->ControlsDisabled())
            fDataSet->DisableControls();
        else
            fDataSet = nullptr;
    }
    CDisableControls(const CDisableControls&) = delete;
    ~CDisableControls() {
        if (fDataSet)
            fDataSet->EnableControls();
    }

private:
    QPointer<TDataSet> fDataSet;
};

/// Tells the module when the device dialog's page of analyses is shown and left.
class CDevicePageHooks : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            Platform::Guard([] { Module().DevicePageShown(); });
        else if (event->type() == QEvent::Hide)
            Platform::Guard([] { Module().DevicePageLeft(); });
        return QObject::eventFilter(watched, event);
    }
};

/// The page control that holds a page.
QTabWidget* PagesOf(QWidget* page) {
    for (QWidget* parent = page ? page->parentWidget() : nullptr; parent; parent = parent->parentWidget())
        if (auto* pages = qobject_cast<QTabWidget*>(parent))
            return pages;
    return nullptr;
}

} // namespace

void Log(const QString& text) {
    QFile file(BTL::GetLogPath() + "AddIn_Rundo_Log.txt");
    // A log must not be what makes an operation fail.
    if (Platform::OpenLog(file, Platform::ELogMode::Append))
        file.write(("\n" + QDateTime::currentDateTime().toString("dd.MM.yyyy HH:mm:ss") + " RUNDO: " + text).toUtf8());
}

void CPackageForms::Add(BTL::AAuto_FormCreator* creator) {
    Creators().push_back(creator);
}

void CPackageForms::FreeAll() {
    for (auto creator = Creators().rbegin(); creator != Creators().rend(); ++creator)
        (*creator)->FreeForm();
}

CModule& Module() {
    return *static_cast<CModule*>(IModule::GetModule());
}

IAddIn& Host() {
    return *Module().getAddIn();
}

BTL::AIni& Settings() {
    BTL::AIni& ini = *Module().getIni();
    ini.setSection("Options");
    return ini;
}

CModule::CModule() {
    smModule = this;
    Log("Create RUNDO Module.");
    gDLG_FlyingMenu->SetModule(this);
}

CModule::~CModule() {
    if (smModule == this)
        smModule = nullptr;
}

void CModule::AfterLoad() {
    fActive = Settings().ReadBool("Active", "true", "false", true);
    Log("Module loaded.");
}

void CModule::BeforeUnload() {
    // What the module holds goes first, while the host that it calls is still there.
    fCatalogue.reset();
    CPackageForms::FreeAll();
    delete std::exchange(fAddIn, nullptr);
    fIni = nullptr;
    fTabSheet = nullptr;
    fFilterManager = nullptr;
    // The frame belongs to its data module and stands on the host's page.
    fFrameHAList = nullptr;
    if (smModule == this)
        smModule = nullptr;
    Log("Free RUNDO Modul.");
}

void CModule::ExecuteOptionsDialog() {
    BTL::GAuto_FormPtr<TDLG_Options> dialog;
    dialog->ShowModal();
}

void CModule::ExecCommand(int command, void* /*data*/) {
    // A command that is running may let the user click again; only the catalogue is served meanwhile.
    if (fBusy) {
        if (command == 34)
            OpenCatalogue();
        return;
    }
    const CDisableControls quiet(fAddIn->GetDataSet(KW::kTD_Device));
    const BTL::CDisableForm floating(gDLG_FlyingMenu.CreateForm());
    Platform::ProcessMessages();
    RunCommand(command);
    Platform::ProcessMessages();
}

void CModule::FlyingMenuClose() {
    if (!gDLG_FlyingMenu->IsVisible())
        return;
    gDLG_FlyingMenu->Close();
    fAddIn->MenuItemEnable(14, true);
}

void CModule::RunCommand(int command) {
    switch (command) {
    case 2:
        SwitchOn();
        break;
    case 3:
        SwitchOff();
        break;
    case 4:
    case 30:
    case 31:
    case 32: {
        const UTL::CSetBool busy(fBusy, true);
        // The device list stays out of the way of the dialogs that choose and enter analyses.
        const BTL::CHideForm hidden(fAddIn->GetFormW(KW::kTD_Device));
        if (command == 4)
            gDM_Device->CreateAndAssignAnalysis();
        else if (command == 30)
            gDM_Device->ChooseAndAssignAnalysis();
        else if (command == 31)
            gDM_Device->ChooseAndUnassignAnalysis();
        else
            gDM_Device->RemoveAssignments();
        if (command != 4)
            fAddIn->Refresh(KW::kTD_Device);
        gDLG_FlyingMenu->UpdateFilterButtons();
        break;
    }
    case 5: {
        const BTL::CHideForm hidden(fAddIn->GetFormOf(KW::kDLG_Start));
        int number = kHazardAnalysisList;
        DlgListLoop(number, nullptr);
        break;
    }
    case 25: {
        const UTL::CSetBool busy(fBusy, true);
        P_RU::CRefresher refresher(fAddIn->GetFilter(KW::kTD_Device), nullptr);
        refresher.Execute();
        gDLG_FlyingMenu->UpdateFilterButtons();
        break;
    }
    case 26: {
        const UTL::CSetBool busy(fBusy, true);
        P_RU::CUpdater updater(fAddIn->GetFilter(KW::kTD_Device));
        updater.Execute(-1);
        gDLG_FlyingMenu->UpdateFilterButtons();
        break;
    }
    case 27:
    case 28: {
        const UTL::CSetBool busy(fBusy, true);
        ToggleDeviceFilter(command == 28);
        gDLG_FlyingMenu->UpdateFilterButtons();
        break;
    }
    case 29: {
        const UTL::CSetBool busy(fBusy, true);
        fAddIn->MenuItemChecked(9, false);
        fAddIn->MenuItemChecked(10, false);
        gDM_Device->ClearPrimaryFilter2();
        break;
    }
    case 33:
        gDLG_FlyingMenu->Show();
        break;
    case 34:
        OpenCatalogue();
        break;
    default:
        if (command >= 6 && command <= 24)
            OpenAnalysesFrom(command);
        break;
    }
}

void CModule::ToggleDeviceFilter(bool withAnalysis) {
    const int item = withAnalysis ? 10 : 9;
    const QAction* shown = fAddIn->GetMenuItem(item);
    if (shown && shown->isChecked()) {
        gDM_Device->ClearPrimaryFilter2();
        fAddIn->MenuItemChecked(item, false);
        return;
    }
    fAddIn->MenuItemChecked(item, true);
    fAddIn->MenuItemChecked(withAnalysis ? 9 : 10, false);
    if (withAnalysis)
        gDM_Device->FilterWithAnalysis();
    else
        gDM_Device->FilterWithoutAnalysis();
}

void CModule::OpenAnalysesFrom(int command) {
    // The host's lists by command, from 6 on.
    constexpr int kLists[] = {VX::kMD_Devices,
                              VX::kMD_DevTypes,
                              VX::kMD_DevKinds,
                              VX::kMD_DevModules,
                              VX::kMD_DevModuleTypes,
                              VX::kMD_ArticleTypes,
                              VX::kMD_DueDates,
                              VX::kMD_TestReports,
                              VX::kMD_Repairs,
                              VX::kMD_Events,
                              VX::kMD_Tasks,
                              VX::kMD_TestSpecs,
                              VX::kMD_WorkSteps,
                              VX::kMD_FuncVisualTest,
                              VX::kMD_FuncElecSafety,
                              VX::kMD_FuncDevFuncTest,
                              VX::kMD_FuncUserDef,
                              VX::kMD_ConditionScripts,
                              VX::kMD_LimitGeneratorScripts};
    const int list = kLists[command - 6];
    TBase_Form* form = GetDialog(list);
    int next = kHazardAnalysisList;
    {
        const BTL::CHideForm hidden(form);
        DlgListLoop(next, form);
    }
    // Another list chosen there follows in the host's own chain; the same one shows again.
    if (form && next != list)
        form->CloseEx(next);
}

void CModule::SwitchOn() {
    if (fActive)
        return;
    fActive = true;
    if (fFrameHAList)
        fAddIn->SetTabSheetVisibility(KW::kDBD_Device, fFrameHAList->parentWidget(), true);
}

void CModule::SwitchOff() {
    if (!fActive)
        return;
    fActive = false;
    if (gDLG_FlyingMenu->IsVisible())
        gDLG_FlyingMenu->Close();
    if (fFrameHAList)
        fAddIn->SetTabSheetVisibility(KW::kDBD_Device, fFrameHAList->parentWidget(), false);
}

void CModule::OpenCatalogue() {
    const BTL::CHideForm hidden(fAddIn->GetFormW(KW::kTD_Device));
    if (!fCatalogue)
        fCatalogue = Platform::Create<TDLG_Catalogue>();
    fCatalogue->ShowModal();
}

::TFRM_ReportList* CModule::Frame() const {
    return qobject_cast<::TFRM_ReportList*>(fFrameHAList.data());
}

void CModule::SetUpDevicePage() {
    for (const int item : {5, 11, 12, 15, 7, 8})
        fAddIn->MenuItemEnable(item, true);
    if (fDeviceListOpenCount != 1)
        return;
    if (!fFrameHAList) {
        auto* frame = new ::TFRM_ReportList;
        QWidget* page = fAddIn->AddTabSheet(KW::kDBD_Device, frame, Text(400000018), 2);
        if (!page) {
            delete frame;
            return;
        }
        fFrameHAList = frame;
        fTabSheet = page;
        frame->OnChange = [frame] { frame->setFocus(); };
        page->installEventFilter(new CDevicePageHooks(page));
    }
    Frame()->EnableData(false);
}

void CModule::OnOpenDialog(KW::EDialog dialog) {
    if (!fActive)
        return;
    if (dialog == KW::kDLG_Device) {
        const CWaitForDataSplash splash;
        ++fDeviceListOpenCount;
        SetUpDevicePage();
        TForm* devices = fAddIn->GetFormW(KW::kTD_Device);
        if (Settings().ReadBool("FlyingMenu", "true", "false", true) && devices && devices->IsVisible())
            gDLG_FlyingMenu->ShowBeside(devices);
        if (gDLG_FlyingMenu->IsVisible())
            gDLG_FlyingMenu->UpdateFilterButtons();
    } else if (dialog == KW::kDLG_Start) {
        fAddIn->MenuItemEnable(4, true);
    }
}

void CModule::OnCloseDialog(KW::EDialog /*dialog*/) {
    if (fDeviceListOpenCount > 0)
        --fDeviceListOpenCount;
    const bool floating = gDLG_FlyingMenu->IsVisible();
    Settings().WriteBool("FlyingMenu", floating, "true", "false");
    if (floating)
        gDLG_FlyingMenu->Close();
}

void CModule::OnDialogEvent(KW::EDialog /*dialog*/, KW::ERecordDialogEvent event, std::int64_t /*id*/) {
    if (!fActive)
        return;
    switch (event) {
    case VX::kRE_BeforeInsert:
    case VX::kRE_BeforeDup:
        gDM_Device->SetCurrentDevice(fAddIn->GetCurrID(KW::kTD_Device));
        break;
    case VX::kRE_Stored:
    case VX::kRE_Cancelled:
        // The page's changes are the dialog's: they stand or fall with it.
        if (Frame())
            Frame()->ClosePage(event == VX::kRE_Stored);
        if (fFlyingMenuWasVisible)
            gDLG_FlyingMenu->ShowBeside(fAddIn->GetFormW(KW::kTD_Device));
        fDeviceDialogEditing = false;
        break;
    case VX::kRE_Inserting:
    case VX::kRE_Duplicating:
    case VX::kRE_Editing:
        fDeviceDialogEditing = true;
        fDevicePageRefused = false;
        gDM_Device->SetCurrentDevice(fAddIn->GetCurrID(KW::kTD_Device));
        if (!fFrameHAList)
            SetUpDevicePage();
        fFlyingMenuWasVisible = gDLG_FlyingMenu->IsVisible();
        if (fFlyingMenuWasVisible)
            gDLG_FlyingMenu->HideByModule();
        break;
    default:
        break;
    }
}

void CModule::DevicePageShown() {
    ::TFRM_ReportList* frame = Frame();
    if (!frame || !fDeviceDialogEditing)
        return;
    TDataSet* device = fAddIn->GetDataSet(KW::kTD_Device);
    // The device is stored first: its analyses refer to it.
    if (device && device->IsEditing()) {
        try {
            DB::PostTable(device);
        } catch (const std::exception& error) {
            // The user corrects the device first, told once why; the page stays closed until it can be stored.
            if (!std::exchange(fDevicePageRefused, true))
                Platform::MessageBox(Platform::MessageOf(error), {}, kMB_Ok | kMB_IconError);
            frame->SetBlocked(true);
            Platform::Defer(frame, [this] { ChangeCancelled(); });
            return;
        }
        fDevicePageRefused = false;
        if (const DB::TID id = DB::GetID(device, "DEV_ID"); id > 0)
            gDM_Device->SetCurrentDevice(id);
    }
    fShownDeviceID = gDM_Device->CurrentDevice();
    gDM_HazardAnalysisList->SetPrimaryFilter(QString("K_DEVICE_ID=%1").arg(fShownDeviceID));
    frame->EnableData(true);
    frame->InitPage();
}

void CModule::DevicePageLeft() {
    ::TFRM_ReportList* frame = Frame();
    if (!frame || frame->IsInAction() || !frame->IsActive())
        return;
    frame->SetActive(false);
    // A dialog that closes ends its work itself.
    if (!fTabSheet || !fTabSheet->window()->isVisible())
        return;
    frame->EnableData(false);
    TDataSet* device = fAddIn->GetDataSet(KW::kTD_Device);
    if (device)
        DB::PostTable(device);
    if (fShownDeviceID > 0) {
        if (fShownDeviceID == fAddIn->GetCurrID(KW::kTD_Device)) {
            fAddIn->RefreshCurrRec(KW::kTD_Device);
        } else {
            Platform::MessageBox(Text(100000003), {}, kMB_Ok | kMB_IconError);
            if (auto* dialog = qobject_cast<QDialog*>(fTabSheet->window()))
                dialog->reject();
        }
    }
    fShownDeviceID = -1;
    if (device && device->IsActive() && !device->IsEmpty())
        DB::EditTable(device);
}

void CModule::DeviceRUNDOList_Activate() {
    if (Frame() && getFrameHAListIsVisible())
        Frame()->FrameEnter();
}

void CModule::DeviceRUNDOList_Deactivate() {
    if (Frame() && getFrameHAListIsVisible()) {
        Frame()->SetActive(false);
        Platform::ProcessMessages();
    }
}

void CModule::ChangeCancelled() {
    if (QTabWidget* pages = PagesOf(fTabSheet))
        pages->setCurrentIndex(0);
}

bool CModule::getFrameHAListIsVisible() {
    QTabWidget* pages = PagesOf(fTabSheet);
    return pages && pages->currentWidget() == fTabSheet;
}

TBase_Form* CModule::GetDialog(int number) {
    if (number == kHazardAnalysisList)
        return gDM_HazardAnalysis->GetLSTForm();
    if (number >= kFirstHostList && number <= kLastHostList && number != VX::kMD_Devices + 1)
        return VX::AService::GetService()->DeviceModule().GetLSTForm(number);
    return nullptr;
}

void CModule::DlgListLoop(int& number, TBase_Form* current) {
    if (fListLoopRunning) {
        if (current)
            current->CloseEx(number);
        return;
    }
    // Whatever ends the chain, the next one may run.
    const UTL::CSetBool running(fListLoopRunning, true);
    TBase_Form* window = nullptr;
    do {
        window = GetDialog(number);
        // A number without a window ends the chain, and so does a list that is open further down: the user goes back
        // to it.
        if (!window || (window != current && window->IsModal()))
            break;
        if (window != current)
            window->ShowModalEx(number);
    } while (number != -1 && window != current);
}

} // namespace P_RU

P_RU::IModule* P_RU::NewModule() {
    return new (std::nothrow) CModule;
}

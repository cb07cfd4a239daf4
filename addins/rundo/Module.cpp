#include "addins/rundo/Module.h"

#include "BTL/Folders.h"
#include "BTL/Ini.h"
#include "BTL/Scopes.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Modules/DeviceModule.h"
#include "Base/Services/Service.h"
#include "Platform/Application.h"
#include "Platform/DateTime.h"
#include "addins/rundo/DLG_Options.h"
#include "addins/rundo/DM_Device.h"
#include "addins/rundo/Refresher.h"

#include <QAction>
#include <QFile>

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

} // namespace

void Log(const QString& text) {
    QFile file(BTL::GetLogPath() + "AddIn_Rundo_Log.txt");
    // A log must not be what makes an operation fail.
    if (file.open(QIODevice::Append | QIODevice::Text))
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
    Platform::ProcessMessages();
    RunCommand(command);
    Platform::ProcessMessages();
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
        break;
    }
    case 25: {
        const UTL::CSetBool busy(fBusy, true);
        P_RU::CRefresher refresher(fAddIn->GetFilter(KW::kTD_Device), nullptr);
        refresher.Execute();
        break;
    }
    case 26: {
        const UTL::CSetBool busy(fBusy, true);
        P_RU::CUpdater updater(fAddIn->GetFilter(KW::kTD_Device));
        updater.Execute(-1);
        break;
    }
    case 27:
    case 28: {
        const UTL::CSetBool busy(fBusy, true);
        ToggleDeviceFilter(command == 28);
        break;
    }
    case 29: {
        const UTL::CSetBool busy(fBusy, true);
        fAddIn->MenuItemChecked(9, false);
        fAddIn->MenuItemChecked(10, false);
        gDM_Device->ClearPrimaryFilter2();
        break;
    }
    case 34:
        OpenCatalogue();
        break;
    default:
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
    if (fFrameHAList)
        fAddIn->SetTabSheetVisibility(KW::kDBD_Device, fFrameHAList->parentWidget(), false);
}

void CModule::OpenCatalogue() {}

TBase_Form* CModule::GetDialog(int number) {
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
        // A number without a window ends the chain.
        if (!window)
            break;
        if (window != current)
            window->ShowModalEx(number);
    } while (number != -1 && window != current);
}

} // namespace P_RU

P_RU::IModule* P_RU::NewModule() {
    return new (std::nothrow) CModule;
}

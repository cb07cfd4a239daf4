#include "addins/kelmi/CommandReceiver.h"

#include "AddIn/Framework/AddIn.h"
#include "AddIn/Framework/Filter.h"
#include "AddIn/Framework/List.h"
#include "AddIn/Framework/Utility/ReadMe.h"
#include "addins/kelmi/Cardo.h"
#include "addins/kelmi/FilterCreator.h"
#include "addins/kelmi/ParamDialogs.h"

namespace KL {
namespace {

const QString kLastDeviceFilter = "LastDeviceFilter";

} // namespace

CCommandReceiver::~CCommandReceiver() {
    ReleaseMenus();
    ReleaseSettings();
}

void CCommandReceiver::BuildMenus() {
    const bool active = Settings().GetActive();
    if (active && !fBuilt) {
        fBuilt = true;
        const CCardo& settings = Settings();
        fDeviceMenu = AW::CMenuItem::Create(this, 0, Caption(kIDS_Menu), KW::kDLG_Device, KW::kMG_TopLevel);
        fDeviceMenu->AddNew(this, kCMD_TestedRecently, Caption(kIDS_TestedRecently, settings.GetDevFilter01_Days()));
        fDeviceMenu->AddNew(this, kCMD_DueSoon, Caption(kIDS_DueSoon, settings.GetDevFilter02_Days()));
        fDeviceMenu->AddNew(this, kCMD_Overdue, Caption(kIDS_Overdue, settings.GetDevFilter02_Days()));
        fDeviceTreeItem = fDeviceMenu->AddNew(this, kCMD_DeviceTree, Caption(kIDS_DeviceTree));
        fDeviceTreeItem->SetChecked(false);
        fDeviceMenu->AddSeparator();
        fDeviceMenu->AddNew(this, kCMD_DeviceParams, Caption(kIDS_Parameters));

        fInstRepMenu = AW::CMenuItem::Create(this, 0, Caption(kIDS_Menu), KW::kDLG_VDE0100Report, KW::kMG_TopLevel);
        fInstRepMenu->AddNew(this, kCMD_InstRepDueSoon,
                             Caption(kIDS_InstRepDueSoon, settings.GetInstRepFilter01_Days()));
        fInstRepMenu->AddSeparator();
        fInstRepMenu->AddNew(this, kCMD_InstRepParams, Caption(kIDS_Parameters));
    } else if (!active && fBuilt) {
        ReleaseMenus();
    }
}

void CCommandReceiver::ReleaseMenus() {
    fBuilt = false;
    AW::CMenuItem::FreeIfUnowned(std::exchange(fDeviceMenu, nullptr));
    AW::CMenuItem::FreeIfUnowned(std::exchange(fInstRepMenu, nullptr));
    fDeviceTreeItem = nullptr;
}

void CCommandReceiver::Execute(int command) {
    switch (command) {
    case kCMD_ReadMe:
        Platform::Create<AWU::TDLG_ReadMe>()->Execute(Settings().GetReadMeFile());
        break;
    case kCMD_TestedRecently:
    case kCMD_DueSoon:
    case kCMD_Overdue:
        Report(CFilterCreator().Build(KW::kTD_Device, command - 1));
        break;
    case kCMD_DeviceTree:
        ToggleDeviceTree();
        break;
    case kCMD_NotRetired:
        Report(CFilterCreator().Build(KW::kTD_Device, 5));
        break;
    case kCMD_DeviceParams:
        ChangeParameters(ExecuteDeviceParams);
        break;
    case kCMD_InstRepDueSoon:
        Report(CFilterCreator().Build(KW::kTD_VDE0100Report, 1));
        break;
    case kCMD_InstRepParams:
        ChangeParameters(ExecuteInstRepParams);
        break;
    default:
        break;
    }
}

void CCommandReceiver::ToggleDeviceTree() {
    if (!fDeviceTreeItem)
        return;
    const bool marked = !fDeviceTreeItem->IsChecked();
    fDeviceTreeItem->SetChecked(marked);
    const AW::CLST_Inventory list;
    const AW::CFilter filter(KW::kTD_Device);
    if (marked) {
        fDeviceId = list.GetCurrID();
        filter.SaveFilter(kLastDeviceFilter, false);
        filter.Clear2(true);
        Report(CFilterCreator().Build(KW::kTD_Device, 4));
    } else {
        filter.Clear2(true);
        filter.LoadFilter(kLastDeviceFilter, true);
        list.Locate(fDeviceId);
    }
}

void CCommandReceiver::ChangeParameters(bool (*execute)()) {
    if (!execute())
        return;
    // The menus go and come back with the new periods in their captions. They are rebuilt once the click that
    // opened the dialog has ended, since one of their items is the item clicked.
    Platform::Defer(&fPending, [this] {
        Settings().SetActive(false);
        BuildMenus();
        Settings().SetActive(true);
        BuildMenus();
    });
}

void CCommandReceiver::Report(bool built) {
    if (!built)
        AW::AAddIn::Get().ShowLastError();
}

} // namespace KL

#include "addins/quenta/CmdReceiver.h"

#include "AddIn/Framework/Utility/AddIn.h"
#include "AddIn/Framework/Utility/INFO_DLG.h"
#include "Platform/Process.h"
#include "addins/quenta/Dialogs.h"
#include "addins/quenta/Texts.h"

#include <QAction>
#include <QFileInfo>

namespace Quenta {
namespace {

void SetPicture(AW::CMenuItem* item, const QString& name) {
    if (const QPixmap picture = AWU::AAddIn::LoadPicture(name); !picture.isNull())
        item->GetMenuItem()->setIcon(picture);
}

} // namespace

CCmdReceiver::~CCmdReceiver() {
    for (AW::CMenuItem* item : {fStartSettings, fDeviceSettings, fChangeItem})
        AW::CMenuItem::FreeIfUnowned(item);
    for (const auto* items : {&fStart, &fDevices})
        for (AW::CMenuItem* item : *items)
            AW::CMenuItem::FreeIfUnowned(item);
}

void CCmdReceiver::BuildAddInMenu() {
    const QString name = "Quenta";
    const QString settings = name + " - " + Text(kIDS_Settings);
    fStartSettings = AW::CMenuItem::Create(this, kCMD_Settings, settings, KW::kDLG_Start, KW::kMG_Extras);
    fDeviceSettings = AW::CMenuItem::Create(this, kCMD_Settings, settings, KW::kDLG_Device, KW::kMG_Extras);
    fChangeItem = AW::CMenuItem::Create(this, kCMD_ChangeTestKind, Text(kIDS_ChangeTestKind), KW::kDLG_TestReport,
                                        KW::kMG_Extras);
    fChangeItem->SetVisible(false);

    for (auto [items, dialog] : {std::pair{&fStart, KW::kDLG_Start}, std::pair{&fDevices, KW::kDLG_Device}}) {
        AW::CMenuItem* menu = AW::CMenuItem::Create(this, kCMD_Menu, name, dialog, KW::kMG_Help);
        (*items)[0] = menu;
        (*items)[1] = menu->AddNew(this, kCMD_Manual, Text(kIDS_Manual));
        SetPicture((*items)[1], "BMP_MANUAL");
        (*items)[2] = menu->AddNew(this, kCMD_Help, Text(kIDS_Help));
        SetPicture((*items)[2], "BMP_HELP");
        (*items)[3] = menu->AddNew(this, kCMD_Info, Text(kIDS_Info));
        SetPicture((*items)[3], "BMP_INFO");
    }
}

void CCmdReceiver::ShowChangeItem(bool show) {
    if (fChangeItem)
        fChangeItem->SetVisible(show);
}

void CCmdReceiver::ExecuteMenuCommand(int command) {
    switch (command) {
    case kCMD_Menu: {
        const bool hasManual = QFileInfo::exists(AWU::AAddIn::GetManualFileName());
        const bool hasHelp = QFileInfo::exists(AWU::AAddIn::GetHelpFileName());
        for (const auto* items : {&fStart, &fDevices}) {
            if ((*items)[1])
                (*items)[1]->SetEnabled(hasManual);
            if ((*items)[2])
                (*items)[2]->SetEnabled(hasHelp);
        }
        break;
    }
    case kCMD_Info:
        Platform::Create<TINFO_DLG>()->Execute();
        break;
    case kCMD_Manual:
        Platform::OpenDocument(AWU::AAddIn::GetManualFileName());
        break;
    case kCMD_Help:
        Platform::OpenDocument(AWU::AAddIn::GetHelpFileName());
        break;
    case kCMD_Settings:
        TDLG_Config::Run(true);
        break;
    default:
        break;
    }
}

} // namespace Quenta

#include "vx/Shell/Info/VX_DLG_Support.h"

#include "BTL/Folders.h"
#include "BTL/Scopes.h"
#include "Base/Options/ApplicationIni.h"
#include "Base/Options/DBOptions.h"
#include "Base/Options/Options.h"
#include "Platform/Events.h"
#include "Platform/Process.h"
#include "ui_VX_DLG_Support.h"
#include "vx/Shell/VX_Start.h"
#include "vx/Startup/VX_ADB.h"
#include "vx/Startup/VX_DB.h"

#include <QFileInfo>

BTL::GAuto_FormCreator<TVX_DLG_Support> gVX_DLG_Support;

namespace {

QString RemoteControlFile() {
    return BTL::GetBinPath() + VXB::CApplicationIni::Get().RemoteControlExe;
}

/// Gives an edit a button that opens what `target` makes of its text.
void AddOpenButton(TCTL_Edit* edit, QString (*target)(const QString& text)) {
    edit->Buttons.SetVisibleButtons({kCB_Open});
    edit->Buttons.OnButtonClick = [=](QObject*, EControlButton, bool& doDefault) {
        doDefault = false;
        if (!edit->text().isEmpty())
            Platform::OpenDocument(target(edit->text()));
    };
}

} // namespace

TVX_DLG_Support::TVX_DLG_Support()
    : TBase_Form(nullptr, {.FormNo = 700000}), fUi(std::make_unique<Ui::VX_DLG_Support>()) {
    SetupUi(*fUi);
    SetButtonResult(fUi->fBtn_OK, kMR_Cancel);
    SetDefaultButton(fUi->fBtn_OK);
    Platform::SetOnClick(fUi->fBtn_Help, [this] { DoHelp(); });
    Platform::SetOnClick(fUi->fBtn_RemoteControl, [] { Platform::StartProgram(RemoteControlFile()); });
    ConnectCommand(fUi->fBtn_Database, [] { VX::CDBOptions::Values.Execute(); });
    ConnectCommand(fUi->fBtn_TesterDetection, [] { VX_Start->ExecuteTesterDetection(true, true); });
    ConnectCommand(fUi->fBtn_AddIns, [] { VX_Start->ExecuteAddInsDLG(); });
    ConnectCommand(fUi->fBtn_DbConflicts, [] { VX_Start->ExecuteConflictsDLG(); });
    ConnectOpenButtons();
}

TVX_DLG_Support::~TVX_DLG_Support() = default;

void TVX_DLG_Support::ConnectOpenButtons() {
    for (auto* edit : {fUi->fE_RootPath, fUi->fE_DataPath, fUi->fE_Database, fUi->fE_URDatabase, fUi->fE_AddInPath,
                       fUi->fE_ExternalAppInstallPath})
        AddOpenButton(edit, [](const QString& path) { return QFileInfo(path).absolutePath(); });
    for (auto* edit : {fUi->fE_HomePageURL, fUi->fE_ForumURL, fUi->fE_SupportURL, fUi->fE_VendorURL})
        AddOpenButton(edit, [](const QString& address) { return address; });
}

void TVX_DLG_Support::ConnectCommand(QAbstractButton* button, std::function<void()> command) {
    Platform::SetOnClick(button, [this, command] {
        const BTL::CHideForm hidden(this);
        command();
    });
}

void TVX_DLG_Support::UpdateControls() {
    const auto& product = VXB::CApplicationIni::Get();
    fUi->fE_AppName->setText(product.getAppName());
    fUi->fE_AppVersion->setText(QString("11F04  (%1)").arg(VX_RELEASE_DATE));
    fUi->fE_RootPath->setText(BTL::GetRootPath());
    fUi->fE_DataPath->setText(BTL::GetUserDataPath());
    fUi->fE_Database->setText(VX_DB->FDatabase.Login.getDatabaseURL());
    fUi->fE_URDatabase->setText(VX_ADB->fDatabase.Login.getDatabaseURL());
    fUi->fE_AddInPath->setText(BTL::GetAddInsPath());
    fUi->fE_Vendor->setText(product.VendorEx);
    fUi->fE_ExternalAppInstallPath->setText(product.ExternalAppInstallPath);
    try {
        fUi->fE_DbEngineVersion->setText(VX_DB->FDatabase.GetDbServerEngineVersion());
    } catch (const DB::XDatabase& error) { // That is when this window is needed most.
        fUi->fE_DbEngineVersion->setText(error.Message().simplified());
    }

    const auto showAddress = [](QLineEdit* edit, const QString& address) {
        edit->setText(address);
        edit->parentWidget()->setHidden(address.isEmpty());
    };
    showAddress(fUi->fE_HomePageURL, product.HomePageURL);
    showAddress(fUi->fE_ForumURL, product.ForumURL);
    showAddress(fUi->fE_SupportURL, product.SupportURL);
    showAddress(fUi->fE_VendorURL, product.VendorURL);

    fUi->fE_UserName->setText(VX_ADB->GetUser().UserName);
    fUi->fE_UserGroup->setText(VX_ADB->GetCurUserGroupName());
    fUi->fE_FullName->setText(VX_ADB->GetUser().getFullName());
    fUi->fE_TesterName->setText(VX::COptions::Values.getTesterName());

    if (!product.RemoteControlCaption.isEmpty())
        fUi->fBtn_RemoteControl->setText(product.RemoteControlCaption);
    fUi->fBtn_RemoteControl->setEnabled(QFileInfo(RemoteControlFile()).isFile());
}

#include "vx/Shell/VX_Start.h"

#include "AddIn/Host/AddInManager.h"
#include "BTL/Folders.h"
#include "BTL/Scopes.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Options/ApplicationIni.h"
#include "Base/Options/DBOptions.h"
#include "Base/Services/Service.h"
#include "Base/Services/StdTransfer.h"
#include "Base/Texts.h"
#include "Platform/Application.h"
#include "Platform/Events.h"
#include "Platform/Process.h"
#include "Rights/Privileges.h"
#include "VXRO/Classes.h"
#include "ui_VX_Start.h"
#include "vx/Replication/Conflict_DB.h"
#include "vx/Shell/Info/SC_LST_AddIns.h"
#include "vx/Shell/Info/VX_Copyrights.h"
#include "vx/Shell/Info/VX_DLG_Support.h"
#include "vx/Shell/Modules.h"
#include "vx/Shell/Options/VX_DLG_Options.h"
#include "vx/Shell/PrintModule.h"
#include "vx/Shell/Testers/SC_LST_Tester.h"
#include "vx/Startup/Splash.h"
#include "vx/Startup/VX_DB.h"

#include <QFileInfo>
#include <QKeyEvent>

TVX_Start* VX_Start = nullptr;
BTL::GAuto_FormCreator<TVX_Start> gVX_Start(VX_Start);

namespace {

constexpr VX::EIDS kIDS_ExternalAppMissing{227};
constexpr VX::EIDS kIDS_AddInsNotLoaded{228};

constexpr char kBannerStyle[] = R"(
    #FToolBar_VDE { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #12304f, stop:1 #1d5c8f); }
    #fL_Product { color: white; font-size: 24pt; font-weight: bold; letter-spacing: 2px; }
    #fL_Claim { color: #b9d3ea; }
    #FToolBar_VDE QToolButton { color: white; font-weight: bold; padding: 6px; border-radius: 8px;
        background: rgba(255, 255, 255, 22); border: 1px solid rgba(255, 255, 255, 40); }
    #FToolBar_VDE QToolButton:focus { border-color: #b9d3ea; }
    #FToolBar_VDE QToolButton:hover { background: rgba(255, 255, 255, 50); }
    #FToolBar_VDE QToolButton:pressed { background: rgba(0, 0, 0, 50); }
)";

const VXB::CApplicationIni& Product() {
    return VXB::CApplicationIni::Get();
}

/// A hidden item is disabled too, so that neither its shortcut nor those of its sub-items work.
void Offer(QAction* item, bool offered) {
    item->setVisible(offered);
    item->setEnabled(offered);
    if (auto* menu = item->menu())
        menu->setEnabled(offered);
}

bool IsEnterKey(const QKeyEvent* event) {
    return event->modifiers() == Qt::NoModifier && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
}

void Withdraw(QMenu* menu) {
    Offer(menu->menuAction(), false);
    for (auto* item : menu->actions())
        item->setEnabled(false);
}

} // namespace

TVX_Start::TVX_Start(QObject* owner)
    : TBase_Form(owner, {.FormNo = 10000, .DialogNo = KW::kDLG_Start}), fUi(std::make_unique<Ui::VX_Start>()) {
    SetupUi(*fUi);
    ConnectLists();
    ConnectCommands();
    ConnectWebAddresses();
    SetUpMenus();
    SetUpButtons();
}

TVX_Start::~TVX_Start() = default;

// Setting up

void TVX_Start::ConnectLists() {
    const std::pair<QAction*, VXRO::EClass> lists[] = {
        {fUi->fMenuD_Customer, VXRO::kCustomer},
        {fUi->fMenuD_Manufacturer, VXRO::kManufacturer},
        {fUi->fMenuD_Department, VXRO::kDepartment},
        {fUi->fMenuD_CostCentre, VXRO::kCostCentre},
        {fUi->fMenuD_Location, VXRO::kLocation},
        {fUi->fMenuD_Employee, VXRO::kEmployee},
        {fUi->fMenuD_TestEquipment, VXRO::kTestEquipment},
        {fUi->fMenuD_TestEquipmentType, VXRO::kTestEquipmentType},
        {fUi->fMenu_Dictionary, VXRO::kDictionary},
        {fUi->fMenu_ReplicationSchedules, VXRO::kReplicationSchedule},
        {fUi->fMenu_ReplicationClients, VXRO::kReplicationClient},
        {fUi->fMenu_ExportFilter, VXRO::kExportFilter},
        {fUi->fMenu_ReplicationManagementLog, VXRO::kReplicationManagementLog},
    };
    for (const auto& [item, classNo] : lists)
        Platform::SetOnClick(item, [this, classNo] { VX::AService::ExecLST(classNo, this); });

    const std::pair<QAction*, VX::EModuleDialog> dialogs[] = {
        {fUi->fMenuWE_Device, VX::kMD_Devices},
        {fUi->fMenuWE_DeviceType, VX::kMD_DevTypes},
        {fUi->fMenuWE_DeviceKind, VX::kMD_DevKinds},
        {fUi->fMenu_DevModule, VX::kMD_DevModules},
        {fUi->fMenu_DevModuleType, VX::kMD_DevModuleTypes},
        {fUi->fMenuWE_ArticleType, VX::kMD_ArticleTypes},
        {fUi->fMenuWE_DeviceTask, VX::kMD_Tasks},
        {fUi->fMenu_DueDate, VX::kMD_DueDates},
        {fUi->fMenu_TestReport, VX::kMD_TestReports},
        {fUi->fMenu_Repair, VX::kMD_Repairs},
        {fUi->fMenu_Event, VX::kMD_Events},
        {fUi->fMenuWE_TestSpec, VX::kMD_TestSpecs},
        {fUi->fMenuWE_EvalSpec, VX::kMD_EvalSpecs},
        {fUi->fMenuWE_WorkStep, VX::kMD_WorkSteps},
        {fUi->fMenuWE_FuncElecSafety, VX::kMD_FuncElecSafety},
        {fUi->fMenuWE_FuncDevFuncTest, VX::kMD_FuncDevFuncTest},
        {fUi->fMenuWE_FuncView, VX::kMD_FuncVisualTest},
        {fUi->fMenuWE_FuncUserDef, VX::kMD_FuncUserDef},
        {fUi->fMenu_DevEvalConditionScript, VX::kMD_ConditionScripts},
        {fUi->fMenu_DevEvalLimitGeneratorScript, VX::kMD_LimitGeneratorScripts},
        {fUi->fMenu_ElecInst, VX::kMD_Facilities},
        {fUi->fMenu_VDE_0100, VX::kMD_VDE0100Reports},
        {fUi->fMenu_AnyForm_Spec, VX::kMD_FormSpecs},
        {fUi->fMenu_AnyForm_WI, VX::kMD_FormWorkItems},
        {fUi->fMenu_AnyForm_CustFormReport, VX::kMD_FormReports},
    };
    for (const auto& [item, dialog] : dialogs)
        Platform::SetOnClick(item, [this, dialog] { VX::AService::GetService()->ExecModuleDialog(dialog, this); });
}

void TVX_Start::ConnectCommands() {
    using Platform::SetOnClick;
    SetOnClick(fUi->fMenu_StandardImport, [] { VX::StdImport(); });
    SetOnClick(fUi->fMenu_StandardExportAll, VX::StdExportAll);
    SetOnClick(fUi->fMenu_StandardExportCatalog, VX::StdExportCatalog);
    SetOnClick(fUi->fMenuD_End, [this] { Close(); });
    SetOnClick(fUi->FMenuDeviceDetection, [this] { ExecuteTesterDetection(true, true); });
    SetOnClick(fUi->fMenu_TesterAddIns, [this] { ShowTesterList(); });
    SetOnClick(fUi->fMenu_AddIns, [this] { ExecuteAddInsDLG(); });
    SetOnClick(fUi->FMenuOptions, [this] { ExecuteOptionsDLG(); });
    SetOnClick(fUi->FMenuDBLogin, [] { VX::CDBOptions::Values.Execute(); });
    SetOnClick(fUi->fMenuDbConflicts, [this] { ExecuteConflictsDLG(); });
    SetOnClick(fUi->fMenu_ChangeUserPassword, [] { VX_DB->ChangeUserPassword(); });
    SetOnClick(fUi->fMenu_ChangeUser, [this] {
        VX_DB->ChangeUser();
        UpdateControls();
    });
    SetOnClick(fUi->FMenuHelp, [this] { DoHelp(); });
    SetOnClick(fUi->FMenuContent, [this] { DoHelpContents(); });
    SetOnClick(fUi->fMenu_Copyrights, [] { gVX_Copyrights.ShowModal(); });
    SetOnClick(fUi->fMenu_SupportInfo, [this] { ExecuteSupportDLG(); });
    SetOnClick(fUi->FMenuInfo, [] { DoOpenInfo(); });
    Platform::Connect(fUi->fMainMenu_Extras, &QMenu::aboutToShow, this, [this] { UpdateUserMenus(); });
}

void TVX_Start::ConnectWebAddresses() {
    fUi->fMenu_ExtraURL->setText(Product().Extra + "...");
    fUi->fMenu_VendorURL->setText(Product().Vendor + "...");
    const std::pair<QAction*, QString> addresses[] = {
        {fUi->fMenu_HomePage, Product().HomePageURL}, {fUi->fMenu_News, Product().NewsURL},
        {fUi->fMenu_Forum, Product().ForumURL},       {fUi->fMenu_Support, Product().SupportURL},
        {fUi->fMenu_ExtraURL, Product().ExtraURL},    {fUi->fMenu_VendorURL, Product().VendorURL},
    };
    for (const auto& [item, address] : addresses) {
        Offer(item, !address.isEmpty());
        Platform::SetOnClick(item, [address] { Platform::OpenDocument(address); });
    }
}

void TVX_Start::SetUpMenus() {
    for (auto* menu : {fUi->fMainMenuMA_Machine, fUi->fMenu_Replication, fUi->fMainMenu_Debug})
        Withdraw(menu);
    if (!Product().ElecInstModule)
        Withdraw(fUi->fMainMenu_ElecInst);
    fUi->FMainMenu_Multimeter->menuAction()->setEnabled(false);
    UpdateAddInMenus();
}

void TVX_Start::SetUpButtons() {
    fUi->FToolBar_VDE->setStyleSheet(kBannerStyle);
    fUi->fL_Product->setText(Product().getAppName());
    const auto setUp = [](QToolButton* button, const QString& icon, bool offered, std::function<void()> command) {
        button->setIcon(QIcon(BTL::GetProductPath() + "Icons/" + icon + ".svg"));
        button->setHidden(!offered || !Product().ToolBar);
        Platform::SetOnClick(button, command);
    };
    setUp(fUi->fBtn_WE_Device, "Devices", true, [this] { fUi->fMenuWE_Device->trigger(); });
    setUp(fUi->fBtn_ElecInst, "Installations", Product().ElecInstModule, [this] { fUi->fMenu_ElecInst->trigger(); });
    setUp(fUi->fBtn_AnyForm, "Forms", true, [this] { fUi->fMenu_AnyForm_CustFormReport->trigger(); });
    setUp(fUi->fBtn_ExtraApp, "ExternalApp", !Product().ExternalAppExe.isEmpty(), [this] { OpenExternalApp(); });
    if (!Product().ExternalAppCaption.isEmpty())
        fUi->fBtn_ExtraApp->setText(Product().ExternalAppCaption);
    fUi->fBtn_Machine->hide();
    // A caption wider than the button's least width widens the button, and with it the window, rather than being cut;
    // only one of more than twice that width is cut, so that the window stays on the screen.
    for (auto* button : {fUi->fBtn_WE_Device, fUi->fBtn_ElecInst, fUi->fBtn_AnyForm, fUi->fBtn_ExtraApp})
        button->setMinimumWidth(
            std::clamp(button->sizeHint().width(), button->minimumWidth(), 2 * button->minimumWidth()));
}

void TVX_Start::AfterConstruction() {
    TBase_Form::AfterConstruction();
    if (!VX_DB || !VX_DB->IsLoggedIn())
        return;
    UpdateCaptions();
    VX::COptions::Values.Load();
    VX::COptions::Values.ApplyOptions();
    VX::CModules::GetModules().InstantLoadModules();
    if (!TApplication::Get()->IsTerminated())
        LoadAddIns();
    VX::CPrintModule::InitBarcodeMenus({fUi->fMenu_BarcodeManager, fUi->fMenu_BarcodePreview, fUi->fMenu_BarcodePrint});
    if (Product().TrayIcon)
        ShowTrayIcon();
}

void TVX_Start::LoadAddIns() {
    const VX::COptions& options = VX::COptions::Values;
    if (!options.LoadsAddInsAtStart()) {
        VX::Ci18n::MessageBox1(kIDS_AddInsNotLoaded, kMB_IconWarning);
        return;
    }
    // Also for a user who may not test, and whose detection therefore does not run.
    KW::CAddInManager::LoadAddIns();
    if (options.AutoDetection)
        ExecuteTesterDetection(false, true);
}

// Ending

void TVX_Start::BeforeDestruction() {
    ReleaseProgramItems();
    TBase_Form::BeforeDestruction();
}

void TVX_Start::ReleaseProgramItems() {
    if (std::exchange(fReleased, true))
        return;
    // Each step is guarded, since none that fails may keep the others from running.
    Platform::Guard([] { VX::COptions::Values.Save(); });
    Platform::Guard(FR::CManager::ReleaseJobs);
    Platform::Guard(KW::CAddInManager::FreeAddIns);
    Platform::Guard(VX::CModules::FreeModules);
    Platform::Guard([] {
        if (!VX_DB || !VX_DB->FDatabase.InTransaction())
            return;
        while (VX_DB->FDatabase.InTransaction())
            VX_DB->FDatabase.Rollback();
        Platform::ShowError("The database transaction is open. Faulty add-in?\n\n"
                            "Die Änderungen dieser Transaktion wurden verworfen.");
    });
}

// Showing

void TVX_Start::Show() {
    if (!fStartPageHidden)
        TBase_Form::Show();
}

void TVX_Start::FormShow() {
    // What an add-in has left open is stored; the transaction of a dialog that still runs is that dialog's.
    while (!Platform::ModalForm() && VX_DB->FDatabase.InTransaction())
        VX_DB->FDatabase.Commit();
    if (KW::CAddInManager::Manager)
        KW::CAddInManager::Manager->OnShowStartDialog(false);
    TBase_Form::FormShow();
}

void TVX_Start::UpdateControls() {
    const bool canDetect = VX::HasTestingPrivilege(VX::kTSP_UseTesters) && HasAddIns();
    fUi->FMenuDeviceDetection->setEnabled(canDetect);
    fUi->fMenu_TesterAddIns->setEnabled(canDetect);
    UpdateUserMenus();
    UpdateCaptions();
}

void TVX_Start::UpdateCaptions() {
    setWindowTitle(Product().getTitle());
    const auto database = VX_DB->FDatabase.Login;
    const auto name = database.IsEmbedded() ? QFileInfo(database.Database).fileName() : database.getDatabaseURL();
    fUi->fL_User->setText("Benutzer: " + UR::CUrUser::CurUser().getFullName());
    fUi->fL_Database->setText("Datenbank: " + name);
    fUi->fL_Database->setToolTip(database.getDatabaseURL());
    // No higher than the captions need, also once another user has logged in whose name needs a taller line: the
    // layouts around the captions take their sizes first, from the innermost out.
    for (QWidget* part = fUi->fL_User->parentWidget(); part; part = part == this ? nullptr : part->parentWidget())
        if (QLayout* layout = part->layout()) {
            layout->invalidate();
            layout->activate();
        }
    setMaximumHeight(sizeHint().height());
}

void TVX_Start::UpdateUserMenus() {
    Offer(fUi->fMenu_ChangeUserPassword, VX_DB->getHasUserRights());
    Offer(fUi->fMenu_ChangeUser, VX_DB->getHasUserRights());
}

void TVX_Start::HideStartDLG() {
    fStartPageHidden = true;
    TApplication::Get()->ShowMainForm = false;
    Hide();
}

void TVX_Start::ShowStartDLG() {
    fStartPageHidden = false;
    const auto* list = TBase_DbLST::GetCurDbLST();
    if (IsVisible() || (list && list->IsVisible()))
        return;
    Show();
    raise();
}

// Commands

void TVX_Start::keyPressEvent(QKeyEvent* event) {
    if (event->keyCombination() == (Qt::CTRL | Qt::Key_F11))
        Platform::Guard([this] { VX::CModules::GetModules().I18N.ExecDialog(VX::kMD_Translation, this); });
    else if (auto* button = qobject_cast<QToolButton*>(focusWidget());
             button && IsEnterKey(event) && fUi->FToolBar_VDE->isAncestorOf(button))
        button->click(); // A tool button takes only the space bar; the big buttons are pressed with Enter too.
    else if (event->keyCombination() == (Qt::CTRL | Qt::SHIFT | Qt::Key_F12))
        Platform::Guard([this] {
            VX::CheckScriptPrivilege(VX::kSCP_Edit);
            VX::AService::ExecLST(VXRO::kTabScript, this);
        });
    else
        TBase_Form::keyPressEvent(event);
}

void TVX_Start::ExecuteSupportDLG() {
    const BTL::CHideForm hidden(this);
    gVX_DLG_Support.ShowModal();
}

bool TVX_Start::ExecuteOptionsDLG() {
    const BTL::CHideForm hidden(this);
    if (!gVX_DLG_Options->Execute(VX::COptions::Values))
        return false;
    VX::COptions::Values.ApplyOptions();
    return true;
}

void TVX_Start::ExecuteConflictsDLG() {
    const BTL::CHideForm hidden(this);
    gVX_Conflict_DB->Execute();
}

bool TVX_Start::HasAddIns() const {
    return KW::CAddInManager::Manager && !KW::CAddInManager::Manager->IsEmpty();
}

void TVX_Start::ExecuteAddInsDLG() {
    gSC_LST_AddIns->Execute();
}

void TVX_Start::ShowTesterList() {
    if (VX::HasTestingPrivilege(VX::kTSP_UseTesters))
        gSC_LST_Tester->ShowModules(fUi->FMainMenu_Multimeter);
}

int TVX_Start::ExecuteTesterDetection(bool force, bool show) {
    if (!VX::HasTestingPrivilege(VX::kTSP_UseTesters))
        return -1;
    return gSC_LST_Tester->ExecuteDetection(fUi->FMainMenu_Multimeter, force, show);
}

void TVX_Start::OpenExternalApp() {
    if (QFileInfo(Product().ExternalAppExe).isFile())
        Product().OpenExternalApp();
    else
        VX::Ci18n::MessageBox1_VA(kIDS_ExternalAppMissing, kMB_IconError, Product().ExternalAppExe,
                                  Product().ExternalAppInstallPath);
}

// The add-ins' menu items

bool TVX_Start::InsertMenuItemW(QAction* item, KW::EMenuGroup group) {
    if (group == KW::kMG_TopLevel) {
        fUi->FMainMenu->insertAction(fUi->fMainMenu_Help->menuAction(), item);
        return true;
    }
    const QMap<KW::EMenuGroup, QMenu*> places = {
        {KW::kMG_Data, fUi->fMenuD_AddInsData},
        {KW::kMG_Import, fUi->fMenuD_Import},
        {KW::kMG_Export, fUi->fMenuD_Export},
        {KW::kMG_Extras, fUi->fMenu_AddInsExtras},
        {KW::kMG_Help, fUi->fMenu_AddInsHelp},
        {KW::kMG_WorkEquipment, fUi->fMainMenu_WorkEquipment},
        {KW::kMG_Installations, fUi->fMainMenu_ElecInst},
    };
    auto* menu = places.value(group);
    if (!menu)
        return false;
    menu->addAction(item);
    Offer(menu->menuAction(), true);
    return true;
}

void TVX_Start::RemoveMenuItem(QAction* item) {
    TBase_Form::RemoveMenuItem(item);
    UpdateAddInMenus();
}

void TVX_Start::UpdateAddInMenus() {
    for (auto* menu : {fUi->fMenuD_AddInsData, fUi->fMenu_AddInsExtras, fUi->fMenu_AddInsHelp})
        Offer(menu->menuAction(), !menu->actions().isEmpty());
}

#include "tools/zelmor/ZLM_Start.h"

#include "BTL/Folders.h"
#include "BTL/Scopes.h"
#include "DB/Dialogs.h"
#include "DB/LoginData.h"
#include "Platform/Events.h"
#include "Platform/Process.h"
#include "tools/zelmor/DataSet_LST.h"
#include "tools/zelmor/Databases.h"
#include "tools/zelmor/I18N_Module.h"
#include "tools/zelmor/SQL_DM.h"
#include "tools/zelmor/TableManager_DLG.h"
#include "tools/zelmor/UserRights_DM.h"
#include "ui_ZLM_Start.h"

#include <QFile>
#include <QKeyEvent>
#include <QLayout>

namespace {

constexpr int kHelp_Start = 18010000;
constexpr char kRepairProgram[] = "Hestro";

} // namespace

TZLM_Start::TZLM_Start(QObject* owner) : TForm(owner), fUi(std::make_unique<Ui::ZLM_Start>()) {
    SetupUi(*fUi);
    setObjectName("ZLM_Start");
    // A dialog border: as large as its buttons, also when the repair button comes or goes.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    HelpContext = kHelp_Start;
    TApplication::Get()->OnException = [](const std::exception& error) { DB::DB_ErrorMessageDlg(error); };

    Platform::SetOnClick(fUi->fBtn_Login_DB, [this] { fBtn_Login_DBClick(); });
    Platform::SetOnClick(fUi->fBtn_Login_AdminDB, [this] { fBtn_Login_AdminDBClick(); });
    Platform::SetOnClick(fUi->fBtn_Data,
                         [this] { Beside([] { gTZLM_DataSet_LST->ShowDatabase(*gVX_ZLM_DB->getRoDB()); }); });
    Platform::SetOnClick(fUi->fBtn_TabelManager,
                         [this] { Beside([] { gTZLM_TableManager_DLG->Execute(*gVX_ZLM_DB->getRoDB()); }); });
    Platform::SetOnClick(fUi->fBtn_SQL, [this] { Beside([] { gVX_ZLM_SQL_DM->RunSQLConsole(); }); });
    Platform::SetOnClick(fUi->fBtn_UserRights,
                         [this] { Beside([] { OpenUserAdministration(*gVX_ZLM_UserRights_DM); }); });
    Platform::SetOnClick(fUi->fBtn_Dorvik, [this] { fBtn_DorvikClick(); });
    Platform::SetOnClick(fUi->fBtn_Hestro, [this] { fBtn_HestroClick(); });
    Platform::SetOnClick(fUi->fBtn_Help, [this] { Platform::ShowHelp(HelpContext); });
    SetButtonResult(fUi->fBtn_Ok, kMR_Ok);
    Platform::SetOnClick(fUi->fBtn_Ok, [this] { Close(); });
}

TZLM_Start::~TZLM_Start() {
    I18N_Module::FreeI18NModules();
}

void TZLM_Start::keyPressEvent(QKeyEvent* event) {
    if (event->keyCombination() == (Qt::CTRL | Qt::Key_F11))
        Platform::Guard([this] { I18N_Module::ExecTranslationDialog(this); });
    else
        TForm::keyPressEvent(event);
}

void TZLM_Start::FormShow() {
    UpdateButtons();
}

void TZLM_Start::UpdateButtons() {
    const bool connected = IsConnected(gVX_ZLM_DB.Peek());
    for (auto* button : {fUi->fBtn_TabelManager, fUi->fBtn_Data, fUi->fBtn_SQL})
        button->setEnabled(connected);
    fUi->fBtn_UserRights->setEnabled(IsConnected(gVX_ZLM_AdminDB.Peek()));
    fUi->fPnl_Hestro->setVisible(QFile::exists(BTL::GetBinPath() + kRepairProgram));
}

void TZLM_Start::Beside(const std::function<void()>& work) {
    const BTL::CHideForm hidden(this);
    work();
}

void TZLM_Start::fBtn_Login_DBClick() {
    Beside([] { gVX_ZLM_DB->ExecuteLogin(); });
    UpdateButtons();
}

void TZLM_Start::fBtn_Login_AdminDBClick() {
    Beside([] { gVX_ZLM_AdminDB->ExecuteLogin(); });
    UpdateButtons();
}

void TZLM_Start::fBtn_DorvikClick() {
    StartWithLogin("Dorvik", false);
}

void TZLM_Start::fBtn_HestroClick() {
    StartWithLogin(kRepairProgram, true);
}

void TZLM_Start::StartWithLogin(const QString& program, bool passwordOnCommandLine) {
    QStringList arguments;
    QList<Platform::CHandedSecret> secrets;
    if (auto* data = gVX_ZLM_DB.Peek(); IsConnected(data)) {
        const auto& login = data->fIB_Database.Login;
        arguments << "-DB" << login.getDatabaseURL() << "-Username" << login.UserName;
        // The backup program takes the password where the process list does not show it; the repair program knows
        // only its switch.
        if (passwordOnCommandLine)
            arguments << "-Password" << login.Password;
        else
            secrets << Platform::CHandedSecret{DB::kHandedPasswordVariable, login.Password};
        data->Disconnect();
        UpdateButtons();
    }
    Platform::StartProgram(BTL::GetBinPath() + program, arguments, {}, secrets);
}

#include "Rights/ChangeUserPasswordDLG.h"

#include "Platform/Events.h"
#include "Rights/Passwords.h"
#include "ui_ChangeUserPasswordDLG.h"

TADB_UR_ChangeUserPasswordDLG::TADB_UR_ChangeUserPasswordDLG()
    : fUi(std::make_unique<Ui::ADB_UR_ChangeUserPasswordDLG>()) {
    SetupUi(*fUi);
    SetButtonResult(fUi->fBtn_OK, kMR_Ok);
    SetButtonResult(fUi->fBtn_Cancel, kMR_Cancel);
}

TADB_UR_ChangeUserPasswordDLG::~TADB_UR_ChangeUserPasswordDLG() = default;

bool TADB_UR_ChangeUserPasswordDLG::Execute(RO::ADatabase& admin, const UR::CUrUser& user, int helpContext) {
    HelpContext = helpContext;
    fUi->fL_UserName->setText(user.UserName);
    for (auto* edit : findChildren<QLineEdit*>())
        edit->clear();
    FocusControl(fUi->fE_Old);
    Platform::SetOnClick(fUi->fBtn_OK, [this, &admin, id = user.ID] { Apply(admin, id); });
    return ShowModal() == kMR_Ok;
}

void TADB_UR_ChangeUserPasswordDLG::Apply(RO::ADatabase& admin, std::int64_t userId) {
    const auto password = fUi->fE_New->text();
    if (password.isEmpty())
        Refuse(fUi->fE_New, "Bitte geben Sie ein neues Kennwort ein.");
    if (password != fUi->fE_Repeated->text())
        Refuse(fUi->fE_Repeated, "Die Wiederholung weicht vom neuen Kennwort ab. Bitte geben Sie beide neu ein.");
    if (!ADB_UR::ChangePassword(admin, userId, fUi->fE_Old->text(), password))
        Refuse(fUi->fE_Old, "Das bisherige Kennwort stimmt nicht.");
}

void TADB_UR_ChangeUserPasswordDLG::Refuse(QWidget* control, const QString& message) {
    FocusControl(control);
    throw Exception(message);
}

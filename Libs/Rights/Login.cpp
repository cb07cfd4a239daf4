#include "Rights/Login.h"

#include "BTL/Folders.h"
#include "Platform/Events.h"
#include "Platform/Form.h"
#include "Rights/Passwords.h"
#include "Rights/UserRights.h"
#include "ui_LoginDLG.h"

namespace ADB_UR {
namespace {

/// Asks for name and password until `accept` no longer raises.
class TLoginDLG : public TForm {
public:
    TLoginDLG(const QString& userName, std::function<void(const QString&, const QString&)> accept) {
        SetupUi(fUi);
        SetButtonResult(fUi.fBtn_OK, kMR_Ok);
        SetButtonResult(fUi.fBtn_Cancel, kMR_Cancel);
        Platform::SetOnClick(fUi.fBtn_OK, [this, accept] {
            const auto password = fUi.fE_Password->text();
            fUi.fE_Password->clear();
            FocusControl(fUi.fE_Password);
            accept(fUi.fE_UserName->text(), password);
        });
        fUi.fE_UserName->setText(userName);
        FocusControl(userName.isEmpty() ? fUi.fE_UserName : fUi.fE_Password);
    }

private:
    Ui::ADB_UR_LoginDLG fUi;
};

} // namespace

CLoginIni::CLoginIni(const QString& fileName) : AIni(BTL::GetUserIniPath() + fileName, "Login") {}

bool CLogin::Execute(const QString& presetUserName) {
    if (!IsLoginRequired(fAdmin)) {
        fUserId = UR::kAdministrator;
        return true;
    }
    const auto dialog = Platform::Create<TLoginDLG>(presetUserName, std::bind_front(&CLogin::Accept, this));
    dialog->HelpContext = fHelpContext;
    return dialog->ShowModal() == kMR_Ok;
}

bool CLogin::Execute(CLoginIni& settings, const QString& userName, const QString& password) {
    // A name given without a password may be that of a user who has none. Where it is not, the dialog asks, with no
    // message about a password that nobody gave.
    const auto acceptQuietly = [&] {
        try {
            Accept(userName, password);
            return true;
        } catch (const Exception&) {
            return false;
        }
    };
    if (!userName.isEmpty() && IsLoginRequired(fAdmin) &&
        (password.isEmpty() ? acceptQuietly() : Platform::Guard([&] { Accept(userName, password); })))
        return true;
    if (!Execute(userName.isEmpty() ? settings.ReadString("UserName") : userName))
        return false;
    // A settings file that cannot be written is reported, but keeps nobody out.
    if (!fUserName.isEmpty())
        Platform::Guard([&] { settings.WriteString("UserName", fUserName); });
    return true;
}

void CLogin::Accept(const QString& userName, const QString& password) {
    const auto id = Authenticate(fAdmin, userName, password);
    if (!id)
        throw Exception("Benutzername oder Kennwort stimmt nicht. Achten Sie beim Kennwort auf Groß- und "
                        "Kleinschreibung.");
    fUserId = *id;
    fUserName = userName.trimmed().toUpper();
}

} // namespace ADB_UR

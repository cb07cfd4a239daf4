#include "DB/Dialogs.h"

#include "DB/Database.h"
#include "Platform/Form.h"
#include "ui_DLG_DatabaseLogin.h"

namespace {

/// Asks for a database and its login, and stays open until they connect.
class TDLG_DatabaseLogin : public TForm {
public:
    TDLG_DatabaseLogin(TUDAC_Database& connection, bool mayChooseDatabase) : fConnection(connection) {
        SetupUi(fUi);
        SetButtonResult(fUi.fBtn_Ok, kMR_Ok);
        SetButtonResult(fUi.fBtn_Cancel, kMR_Cancel);
        const auto& login = connection.Login;
        fUi.fE_Database->setText(login.getDatabaseURL());
        fUi.fE_Database->setEnabled(mayChooseDatabase || login.Database.isEmpty());
        fUi.fE_UserName->setText(login.UserName);
        fUi.fE_Password->setText(login.Password);
        fUi.fE_Role->setText(login.Role);
        // What the user types replaces a stored password, as in a field that is reached by Tab.
        fUi.fE_Password->selectAll();
        FocusControl(login.Database.isEmpty() ? fUi.fE_Database : fUi.fE_Password);
    }

private:
    void FormCloseQuery(bool& canClose) override {
        if (ModalResult() == kMR_Ok)
            canClose = Platform::Guard([this] { ConnectAsEntered(); });
    }

    void ConnectAsEntered() {
        auto& login = fConnection.Login;
        if (const auto url = fUi.fE_Database->text().trimmed(); url != login.getDatabaseURL())
            login.setDatabaseURL(url);
        login.UserName = fUi.fE_UserName->text().trimmed();
        login.Password = fUi.fE_Password->text();
        login.Role = fUi.fE_Role->text().trimmed();
        fConnection.Disconnect();
        fConnection.Connect();
    }

    Ui::DLG_DatabaseLogin fUi;
    TUDAC_Database& fConnection;
};

} // namespace

bool UDAC::OpenLoginDialog(TUDAC_Database& connection, bool mayChooseDatabase, int helpContext) {
    const auto before = connection.Login;
    const auto dialog = Platform::Create<TDLG_DatabaseLogin>(connection, mayChooseDatabase);
    dialog->HelpContext = helpContext;
    if (dialog->ShowModal() == kMR_Ok)
        return true;
    connection.Login = before;
    return false;
}

void DB::DB_ErrorMessageDlg(const std::exception& error, const QString& text) {
    if (!dynamic_cast<const EAbort*>(&error))
        Platform::ShowError((text.isEmpty() ? text : text + "\n\n") + Platform::MessageOf(error));
}

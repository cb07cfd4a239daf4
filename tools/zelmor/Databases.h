#pragma once

#include "BTL/FormCreator.h"
#include "BTL/Ini.h"
#include "DB/Database.h"
#include "Model/Database.h"

namespace ZLM {

/// The login of the application database: the data database that VX opens, until this tool has logged in to
/// another; then that one, which stands in Zelmor.ini.
class CDBIni : public BTL::AIni {
public:
    CDBIni();

    DB::CDbLoginData Login;

protected:
    void DoLoad() override;
    void DoSave() override;
};

} // namespace ZLM

/// Both database modules commit an open transaction when their connection closes and when they end: what the
/// administrator has done is kept, never thrown away.
class AZLM_DatabaseModule : public TDataModule {
    Q_OBJECT
public:
    bool IsConnected() const { return fIB_Database.IsConnected(); }
    /// Commits what is open, then closes the connection.
    void Disconnect();

    TUDAC_Database fIB_Database;

protected:
    AZLM_DatabaseModule(QObject* owner, const QString& connectionName);
    ~AZLM_DatabaseModule() override;

    /// Asks for the login and connects; false when the user cancels. `check` runs on the new connection, which is
    /// closed again when it raises.
    bool Login(DB::CDbLoginData login, bool mayChooseDatabase, int helpContext, const std::function<void()>& check);

private:
    void CommitAll();
};

/// The application database: the data database of VX, whose tables, data and custom fields the tool administers.
class TVX_ZLM_DB : public AZLM_DatabaseModule {
    Q_OBJECT
public:
    explicit TVX_ZLM_DB(QObject* owner = nullptr);

    bool ExecuteLogin();
    /// Null while there is no connection.
    MR::CDatabase* getRoDB() const { return IsConnected() ? fMR_Database.getRoDB() : nullptr; }

    TMR_Database fMR_Database{this};
};

/// The admin database, with the users, user groups and rights that VX applies.
class TVX_ZLM_AdminDB : public AZLM_DatabaseModule {
    Q_OBJECT
public:
    explicit TVX_ZLM_AdminDB(QObject* owner = nullptr);

    /// Each successful login starts the user administration afresh on the new connection.
    bool ExecuteLogin();

    ADB::CDatabase fADB_Database{fIB_Database};
};

extern BTL::GAuto_FormCreator<TVX_ZLM_DB> gVX_ZLM_DB;
extern BTL::GAuto_FormCreator<TVX_ZLM_AdminDB> gVX_ZLM_AdminDB;

/// Whether a module exists and is connected.
bool IsConnected(const AZLM_DatabaseModule* module);

namespace ZLM {

/// The statements of the SQL console share a transaction that only a typed COMMIT or ROLLBACK ends. What the tool
/// changes elsewhere on that connection would be done inside it and undone with it, so it waits until then: raises,
/// saying so, while a transaction is open. `work` completes "bevor Sie ...".
void CheckNoConsoleTransaction(TUDAC_Database& connection, const QString& work);

} // namespace ZLM

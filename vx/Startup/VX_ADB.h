#pragma once

#include "Model/Database.h"
#include "Platform/Form.h"
#include "Rights/AdminSettings.h"
#include "Rights/UserRights.h"

namespace RO {
class COpenedAside;
}

/// The admin database, and the user who is logged in with it.
class TVX_ADB : public TDataModule {
    Q_OBJECT
public:
    /// The rights concern the tables of the data definitions that `dataDef` gives when a user logs in.
    explicit TVX_ADB(std::function<const RO::ADatabaseDef&()> dataDef);
    ~TVX_ADB() override;

    /// These two keep user name and password for the next login; true when there is a password.
    static bool Init(const QString& line);
    static bool Init(const QString& userName, const QString& password);
    /// What the command line says of the admin database, over the settings.
    static void AssignCommandLineTo(ADB::CDBIni& settings);

    /// Connects and checks the database on a thread of its own, where it is a file of this computer that is there, for
    /// the `Login` that follows.
    void OpenAhead();
    /// Where it is still unused.
    void CloseAhead();
    /// Connects; says why when it fails.
    bool Login();
    /// The first login, with the automatic import where that is allowed. Unless `interactive`, a name and password
    /// that do not fit are refused without a dialog.
    bool LoginUser(bool interactive = true);
    /// When it is cancelled, the current user stays.
    bool ChangeUser() { return DoLoginUser(true); }
    bool ChangeUserPassword();

    /// After a login.
    const ADB_UR::CUserRights& Rights() const { return *fRights; }
    const UR::CUrUser& GetUser() const { return UR::CUrUser::CurUser(); }
    QString GetCurUserGroupName() { return ADB_UR::GetUserGroupName(fRoADB, GetUser().ID); }
    bool getHasUserRights() const { return fHasUserRights; }
    bool HasImportFailed() const { return fImportFailed; }

    TUDAC_Database fDatabase{nullptr, "_VX_1"};
    ADB::CDatabase fRoADB{fDatabase};
    /// Before the rights of a user are made, which read the data definitions.
    std::function<void()> BeforeRights;

private:
    bool DoLoginUser(bool interactive);
    void SetUser(std::int64_t id);
    /// Checks the database's format and brings an older one up to date, the first one of 1000 included.
    void UpdateSchema();
    void AutoImport();

    static QString smUserName, smPassword, smAutoImportFile, smAutoImportLogFile, smAdminLine;

    std::function<const RO::ADatabaseDef&()> fDataDef;
    /// What `fAhead` has read after its check.
    std::optional<bool> fHoldsSecrets;
    /// Ends before the connection that it uses and what it writes.
    std::unique_ptr<RO::COpenedAside> fAhead;
    std::unique_ptr<ADB_UR::CUserRights> fRights;
    bool fHasUserRights = false;
    bool fImportFailed = false;
};

/// Null while there is none.
extern TVX_ADB* VX_ADB;

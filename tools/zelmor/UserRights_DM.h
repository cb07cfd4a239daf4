#pragma once

#include "BTL/FormCreator.h"
#include "DB/Query.h"
#include "Data/MemTable.h"
#include "Platform/Form.h"
#include "Rights/UserRights.h"

#include <map>

namespace RO {
class ADatabase;
class ADatabaseDef;
} // namespace RO

/// The users, user groups and rights of the admin database, as the user administration edits them: the built-in
/// administrator and its group stay intact, passwords are stored only as hashes and shown only as asterisks, and
/// a group's rights are stored only where they differ from the class's defaults. It reaches its two datasets through
/// the virtual operations, which the product's module supplies.
class TZLM_UserRights_BDM : public TDataModule {
    Q_OBJECT
public:
    /// Both must outlive the module. The rights concern the tables of `dataDef`.
    TZLM_UserRights_BDM(QObject* owner, RO::ADatabase& admin, const RO::ADatabaseDef& dataDef);
    ~TZLM_UserRights_BDM() override;

    virtual void OpenQueries() {}
    virtual void CloseQueries() {}
    /// Nothing for -1.
    virtual void UpdateMainDS(int classNo);
    virtual TDataSet* getUserQuery() { return nullptr; }
    virtual TDataSet* getUserGroupQuery() { return nullptr; }
    /// The groups by name, for choosing a user's group; up to date with the groups' changes.
    TDataSet* getUserGroups();

    /// Opens the datasets with an empty cache of rights.
    void Open();
    void Close();

    const std::vector<UR::AUrModule>& Modules() const { return fRights->Modules(); }
    /// The rights of every group for the class, built at the first request and kept until `Open` or `Reload`.
    TMemTable* GetRightsDataSet(const UR::AUrClass& rightsClass);
    /// Stores the rows that differ from the defaults and deletes the stored ones that no longer do.
    void SaveRights();

    /// These two tell the user why not.
    bool CanDeleteUser(TDataSet* users);
    bool CanDeleteUserGroup(TDataSet* groups);

    bool ExportUsers();
    /// True when a file was imported; the datasets are then read again.
    bool ImportUsers();
    void Reload();

    RO::ADatabase& fDatabase;
    /// The rights of who logged in to the user administration last. They are the current rights until the module
    /// goes, so that the data list grants and refuses as VX does.
    std::unique_ptr<ADB_UR::CUserRights> fLoginRights;

protected:
    // What the product module's dataset events call.
    void UserGroupInserted();
    void UserGroupChanged();
    void UserGroupBeforeDelete();
    void UserBeforePost();
    void UserAfterPost();
    void UserBeforeDelete();

private:
    struct CCachedRights {
        const UR::AUrClass* Class;
        std::unique_ptr<TMemTable> DataSet;
    };

    std::unique_ptr<TMemTable> CreateRightsDataSet(const UR::AUrClass& rightsClass);
    void AddMissingGroups(TMemTable& rights, const UR::AUrClass& rightsClass);
    void AppendDefaults(TMemTable& rights, const UR::AUrClass& rightsClass, std::int64_t group);
    void RefreshUserGroupName(TMemTable& rights);
    bool IsDefaultRow(const TMemTable& rights, const UR::AUrClass& rightsClass) const;
    void WriteRightsRow(TMemTable& rights, const UR::AUrClass& rightsClass);
    /// In every cached dataset.
    void ForGroup(std::int64_t group, const std::function<void(TMemTable&, const UR::AUrClass&)>& work);
    void PasswordChange(TField& field);

    const RO::ADatabaseDef& fDatabaseDef;
    const std::unique_ptr<ADB_UR::CUserRights> fRights;
    /// By class key.
    std::map<std::int64_t, CCachedRights> fObjectRights;
    bool fInPasswordChange = false;
    /// The module itself changes rows that the user may not change.
    bool fChangingRows = false;
};

/// The user administration's data on the admin database of the tool's admin connection.
class TVX_ZLM_UserRights_DM : public TZLM_UserRights_BDM {
    Q_OBJECT
public:
    explicit TVX_ZLM_UserRights_DM(QObject* owner = nullptr);
    ~TVX_ZLM_UserRights_DM() override;

    void OpenQueries() override;
    void CloseQueries() override;
    TDataSet* getUserQuery() override { return fQ_User; }
    TDataSet* getUserGroupQuery() override { return fQ_UserGroup; }

private:
    TCTL_Query* fQ_UserGroup;
    TCTL_Query* fQ_User;
    bool fUserGroupInserted = false;
};

extern BTL::GAuto_FormCreator<TVX_ZLM_UserRights_DM> gVX_ZLM_UserRights_DM;

/// Asks for an admin login with database privilege 2, then runs the user administration; false when the login
/// was cancelled or the dialog was not closed with OK.
bool OpenUserAdministration(TZLM_UserRights_BDM& dataModule);

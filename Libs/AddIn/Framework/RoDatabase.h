#pragma once

#include "AddIn/Framework/Record.h"
#include "AddIn/Interface/Functions/RoDatabase.h"

namespace AW {

class CRoObjectDef;

/// The add-in's road to the host's object-relational engine. Records and definitions that it hands out belong to the
/// host and end with it. A plain one hands out plain records; `VXRO::AwCDatabase` those of the typed classes.
/// The rights on a table, as the host numbers them.
enum ETablePrivilege : int {
    kTP_Visible = 0,
    kTP_Insert = 1,
    kTP_Update = 2,
    kTP_Delete = 3,
    kTP_Owner = 4,
    kTP_Import = 5,
    kTP_Export = 6,
};
/// What `CRoDatabase::RefusalDialog` does about a missing right: tell the user, raise, or only answer.
enum ERefusalDlgType : int { kRD_Message = 0, kRD_Exception = 1, kRD_Silent = 2 };

class CRoDatabase : public AProxy {
public:
    explicit CRoDatabase(KW::ALink* link = nullptr) : AProxy(Fn::CRoDatabase::kClass, link) {}

    static void RegisterExportFunktions(KW::CFunctionExportMap& map);

    /// The add-in's own object for a record of that class, or null for a plain one.
    virtual ARoObject* NewRoObject(int /*classNo*/) { return nullptr; }

    /// One of the add-in's own, a savepoint while the host has a transaction open; false while one is open. A
    /// failure of the connection arrives as an exception.
    bool StartTransaction() { return Call<Fn::CRoDatabase::StartTransaction>(); }
    bool Commit() { return Call<Fn::CRoDatabase::Commit>(); }
    bool Rollback() { return Call<Fn::CRoDatabase::Rollback>(); }
    bool GetInTransaction() const { return Call<Fn::CRoDatabase::GetInTransaction>(); }
    /// Nothing when the host does not offer it.
    void ClearCaches() {
        if (const auto clear = OptionalHostFunction<Fn::CRoDatabase::ClearCaches>())
            clear(Link());
    }

    /// These answer null when there is none, or after a failure, which `AAddIn::GetLastError` then tells.
    ARoObject* CreateRecord(int classNo) { return Object(Call<Fn::CRoDatabase::CreateRecord>(classNo)); }
    ARoObject* GetRecord(int classNo, const CRoKey& key) {
        return Object(Call<Fn::CRoDatabase::GetRecord>(classNo, key.Count(), key.Values()));
    }
    ARoObject* GetContainer(int classNo, const CRoKey& ownerKey) {
        return Object(Call<Fn::CRoDatabase::GetContainer>(classNo, ownerKey.Count(), ownerKey.Values()));
    }
    /// One field number per value; null at once when the counts differ.
    ARoObject* LoadRecord(int classNo, const CRoKey& values, const CIntVector& fields);
    /// The record of the current row of the class's list, or null.
    ARoObject* GetCurRecord(int classNo) { return Object(Call<Fn::CRoDatabase::GetCurRecord>(classNo)); }
    /// Mode 1 counts what the class's list shows; -1 for a class without a table.
    int GetRecordCount(int classNo, int mode) { return Call<Fn::CRoDatabase::GetRecordCount>(classNo, mode); }
    int GetRecordCount2(int classNo, const QString& condition) {
        return Call<Fn::CRoDatabase::GetRecordCount2>(classNo, condition);
    }
    bool Refresh(int classNo) { return Call<Fn::CRoDatabase::Refresh>(classNo); }
    bool RefreshKWTable(int code) { return Call<Fn::CRoDatabase::RefreshKWTable>(code); }
    /// The class's lookup lists read their rows again when they are next used.
    bool RefreshLookupDS(int classNo) { return Call<Fn::CRoDatabase::RefreshLookupDS>(classNo); }
    /// With `raise` a failure also arrives as an exception.
    bool ExecSQL(const QString& sql, bool raise = false) { return Call<Fn::CRoDatabase::ExecSQL>(sql, raise); }
    TDataSet* GetMainDataSet(int classNo) { return Call<Fn::CRoDatabase::GetMainDataSet>(classNo); }
    /// A new dataset of the class's list, owned by `owner`; null after a failure.
    TDataSet* CreateDataSet(int classNo, QObject* owner) {
        return Call<Fn::CRoDatabase::CreateDataSet>(classNo, owner);
    }
    void SetSQLFilterOf(TDataSet* dataSet, const QString& filter) {
        Call<Fn::CRoDatabase::SetSQLFilterOf>(dataSet, filter);
    }
    QString GetSQLFilter(int classNo) const { return Call<Fn::CRoDatabase::GetSQLFilter>(classNo); }
    QString GetSQLSorting(int classNo) const { return Call<Fn::CRoDatabase::GetSQLSorting>(classNo); }
    bool HasPrivilege(int classNo, int privilege) { return Call<Fn::CRoDatabase::HasPrivilege>(classNo, privilege); }
    /// True when the user has the right; else the host does what `type` says.
    bool RefusalDialog(int classNo, ETablePrivilege privilege, ERefusalDlgType type = kRD_Message) {
        return Call<Fn::CRoDatabase::RefusalDialog>(classNo, int(privilege), int(type));
    }
    bool InsertSnapshot(std::int64_t report) { return Call<Fn::CRoDatabase::InsertSnapshot>(report); }
    TDateTime CalcNextDevTestDate(TDateTime date, std::int64_t device, std::int64_t task = 0) {
        return Call<Fn::CRoDatabase::CalcNextDevTestDate>(date, device, task);
    }
    bool Login(const CRoLoginData& login) { return Call<Fn::CRoDatabase::Login>(login); }
    bool Validate(CRoValidationData& data) { return Call<Fn::CRoDatabase::Validate>(data); }

    /// Null for -1.
    CRoObjectDef* GetObjectDef(int classNo);
    CRoObjectDef* GetMainViewDef(int classNo);
    /// The main view's where the class has one.
    CRoObjectDef* GetViewOrObjectDef(int classNo);

private:
    static ARoObject* Object(AProxy* proxy) { return static_cast<ARoObject*>(proxy); }
};

} // namespace AW

namespace VXRO {

/// The database through which records arrive as objects of their generated classes.
class AwCDatabase : public AW::CRoDatabase {
public:
    explicit AwCDatabase(KW::ALink* link = nullptr) : CRoDatabase(link) {}

    AW::ARoObject* NewRoObject(int classNo) override;
};

} // namespace VXRO

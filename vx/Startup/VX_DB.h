#pragma once

#include "BTL/FormCreator.h"
#include "Base/Services/Service.h"
#include "Model/Database.h"
#include "Platform/Form.h"

#include <optional>

class TVX_ADB;
namespace RO {
class COpenedAside;
}
namespace ADB_UR {
class CUserRights;
}
namespace VX {
class CRecordLock;
}

/// The main data module: logs the user in and holds the connections to the data database, with the numbers, record
/// locks and display texts that come from there.
class TVX_DB : public TDataModule {
    Q_OBJECT
public:
    TVX_DB();
    ~TVX_DB() override;

    /// Reads the data database's switches from a line without its parenthesised groups.
    static void Init(const QString& line);

    /// Creates what a first start lacks, logs the user in and opens the data. False when that has failed or was
    /// cancelled; it may then be tried again. See `TVX_ADB::LoginUser` for `interactive`.
    bool Open(bool interactive = true);
    /// Before `Open`, while the splash comes up: connects and checks both databases on threads of their own, where
    /// their logins are known before and they are files of this computer that are there (`RO::COpenedAside`); `Open`
    /// takes them. Once for each opening.
    void OpenAhead();
    bool IsLoggedIn() const { return fLoggedIn; }
    /// Whether an import that the command line asked for did not succeed.
    bool HasImportFailed() const;
    /// Warns when there are replication conflicts.
    bool HasConflicts();

    void ChangeUserPassword();
    void ChangeUser();
    QString getUserName() const;
    bool getHasUserRights() const;

    // Counted per customer, outside the user's transaction. When the database fails, the last number plus 1; while
    // another workstation holds the counter, the lock's error.
    int GenDevNo(DB::TID customer) { return GenNo("SP_GEN_DEVICE_NO", customer); }
    int GenMachineNo(DB::TID customer) { return GenNo("SP_GEN_MACHINE_NO", customer); }
    int GenTestOrderNo(DB::TID customer) { return GenNo("SP_GEN_TEST_ORDER_NO", customer); }

    int GenCustNo() { return NextOf("G_CUSTOMER_NO"); }
    int GenEmployeeNo() { return NextOf("G_EMPLOYEE_NO"); }
    int GenFacilityNo() { return NextOf("G_FACILITY_NO"); }
    int GenVDE0100No() { return NextOf("G_100_NO"); }
    int GenTestReportNo() { return NextOf("G_TEST_REPORT_NO"); }
    int GenRepairOrderNo() { return NextOf("G_REPAIR_ORDER_NO"); }
    int GenEventNo() { return NextOf("G_EVENT_NO"); }
    int GenArticleTypeNo() { return NextOf("G_ARTICLE_TYPE_NO"); }
    int GenCustFormNo() { return NextOf("G_C_FORM_NO"); }
    int GenEmpFormNo() { return NextOf("G_E_FORM_NO"); }

    bool IsRecordLocked(int classNo, DB::TID id, bool showMessage);
    bool LockRecord(int classNo, DB::TID id, bool lock, bool showMessage);
    bool KeepRecordLock(int classNo, DB::TID id);

    // Empty for a value that has no text.
    QString GetYesNo(int value) { return GetYesNoNotApplicable(value); }
    QString GetYesNoNotApplicable(int value) { return getLU_List_YesNoNotApplicable().value(value); }
    QString GetShortTestResult(int value) { return getLU_List_ShortTestResults().value(value); }
    /// 0 for a standard that did not exist at the first call.
    int GetBasicStandard(DB::TID standard);

    TCTL_Query* getLookupTable(int classNo) { return getRoDB().getLookupTable(classNo); }
    // Each read at its first use after the login.
    const VX::TLookupList& getLU_List_YesNoNotApplicable();
    const VX::TLookupList& getLU_List_ShortTestResults();
    const VX::TLookupList& getLU_List_EvalCondition();
    const VX::TLookupList& getLU_List_EvalLimitGenerator();
    const VX::TLookupList& getLU_List_FinalResult();
    const VX::TLookupList& getLU_List_TestKind();
    void UpdateDevTestKinds();

    TUDAC_Database FDatabase{nullptr, "_VX"};
    /// For what must not wait for the user's transaction, nor be undone with it. Connected at its first use.
    TUDAC_Database FDatabase_2{nullptr, "_VX_2"};
    /// The engine database over `FDatabase`, made at its first use: it waits for the definitions, which are still read
    /// while the connections are made ahead.
    MR::CDatabase& getRoDB();

private:
    TMR_Database fMR_Database{this};

    bool Login();
    /// The data database's login where the command line or VX.ini gives it and the user is not asked for it.
    static std::optional<DB::CDbLoginData> KnownLogin();
    /// With the authentication of the user's rights, if any, and over it that of the command line.
    static DB::CDbLoginData WithAuthentication(DB::CDbLoginData login, const ADB_UR::CUserRights* rights);
    /// Where it is still unused.
    void CloseAhead();
    void MonitorStatements();
    bool TryToConnect();
    /// Checks the database's format and brings an older one up to date (RO/SchemaUpdater.h).
    void UpdateSchema();
    void InitDB();
    void AutoImport();
    TUDAC_Database& SecondConnection();
    VX::CRecordLock& RecordLock();
    int GenNo(const QString& procedure, DB::TID customer);
    int NextOf(const QString& generator) { return int(FDatabase.IncGenerator(generator)); }
    VX::TLookupList LoadTexts(const QString& table, const QString& textField = "TEXT");
    const VX::TLookupList& Texts(std::optional<VX::TLookupList>& texts, const QString& table,
                                 const QString& textField = "TEXT");

    static DB::CDbLoginData smLoginData;
    /// The branch of the command line ("-BranchNo"), for the next login.
    static std::optional<int> smBranchNo;
    static QString smAutoImportFile, smAutoImportLogFile;
    static bool smSQLMonitor;

    /// `TryToConnect` takes it where the login with the user's authentication is the same. Ends before the connection
    /// that it uses.
    std::unique_ptr<RO::COpenedAside> fAhead;
    bool fIsOpeningAhead = false;
    std::unique_ptr<TVX_ADB> fAdmin;
    std::unique_ptr<VX::CRecordLock> fRecordLock;
    bool fLoggedIn = false;
    bool fImportFailed = false;
    VX::TLookupList fTestKinds;
    std::optional<VX::TLookupList> fYesNoNotApplicable, fShortTestResults, fEvalConditions, fEvalLimitGenerators,
        fFinalResults;
    QMap<DB::TID, int> fBasicStandards;
    /// By procedure.
    QMap<QString, int> fLastNumbers;
};

/// Null until the program has created it.
extern TVX_DB* VX_DB;
extern BTL::GAuto_FormCreator<TVX_DB> gVX_DB;

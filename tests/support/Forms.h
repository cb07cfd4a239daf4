#pragma once

#include "Base/Services/FormService.h"
#include "Base/Tables/RecordLock.h"
#include "tests/support/Database.h"

namespace Test {

/// The databases with the least program around them that lists and record dialogs need: real locks, a current
/// customer, and a log of the record events. It is registered for as long as it lives.
class CFormService : public CDatabases, public VX::AFormService {
public:
    CFormService();
    ~CFormService() override;

    /// A further connection to the data database, which sees only what has been committed.
    std::unique_ptr<TUDAC_Database> Connect() const;

    RO::ADatabase* GetRoDB() override { return &Database; }
    TBase_DB* GetDB(int classNo) override { return DataModules.value(classNo); }
    bool IsRecordLocked(int classNo, DB::TID id, bool showMessage) override;
    bool LockRecord(int classNo, DB::TID id, bool lock, bool showMessage) override;
    bool KeepRecordLock(int classNo, DB::TID id) override;
    DB::TID GetCurCustID() override { return CurrentCustomer; }
    void OnDialogEvent(KW::EDialog, VX::ERecordEvent event, DB::TID) override { RecordEvents.push_back(event); }

    /// By record class; the other classes get generic ones.
    QMap<int, TBase_DB*> DataModules;
    DB::TID CurrentCustomer = 0;
    std::vector<int> RecordEvents;

private:
    const std::unique_ptr<TUDAC_Database> fLockConnection;
    VX::CRecordLock fLocks;
};

/// The fixture of tests that show lists and record dialogs.
class CFormsTest : public testing::Test, public CFormService {};

} // namespace Test

#include "tests/support/Forms.h"

#include "Base/Tables/Base_DB.h"

namespace Test {

CFormService::CFormService() : fLockConnection(Connect()), fLocks(*fLockConnection) {
    Register(this);
}

CFormService::~CFormService() {
    // The generic modules' forms take their leave of the service.
    for (TBase_DB* module : Database.findChildren<TBase_DB*>(Qt::FindDirectChildrenOnly))
        Platform::CDestroy()(module);
    Register(nullptr);
}

std::unique_ptr<TUDAC_Database> CFormService::Connect() const {
    auto connection = std::make_unique<TUDAC_Database>();
    connection->Login = Connection.Login;
    connection->Connect();
    return connection;
}

bool CFormService::IsRecordLocked(int classNo, DB::TID id, bool showMessage) {
    return fLocks.IsRecordLocked(classNo, id, showMessage);
}

bool CFormService::LockRecord(int classNo, DB::TID id, bool lock, bool showMessage) {
    return fLocks.LockRecord(classNo, id, lock, showMessage);
}

bool CFormService::KeepRecordLock(int classNo, DB::TID id) {
    return fLocks.KeepRecordLock(classNo, id);
}

} // namespace Test

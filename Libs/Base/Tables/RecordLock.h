#pragma once

#include "DB/Database.h"
#include "Data/DataSetUtilities.h"

namespace VX {

/// Keeps two workstations from editing one record. A lock is a row of T_RECORD_LOCK, written on a connection that
/// has no transaction open, so that others see it at once.
///
/// While it holds locks it also keeps a beacon: a row that a private connection has inserted and never commits. The
/// database removes that when the process dies, and a lock without its beacon counts for nothing.
class CRecordLock {
public:
    explicit CRecordLock(TUDAC_Database& database);
    CRecordLock(const CRecordLock&) = delete;
    ~CRecordLock();

    /// Whether somebody else holds the record; with `showMessage` the user is told who.
    bool IsRecordLocked(int classNo, DB::TID id, bool showMessage);
    /// Takes or releases the lock, counting; false when somebody else holds it.
    bool LockRecord(int classNo, DB::TID id, bool lock, bool showMessage);
    /// Whether this program still holds the lock. Once the server has lost the beacon, as at a restart, every lock
    /// counts for nothing; each is taken again under a new beacon, unless somebody else has taken it meanwhile, which
    /// ends it here.
    bool KeepRecordLock(int classNo, DB::TID id);

private:
    bool Take(int classNo, DB::TID id, bool showMessage);
    bool IsAlive(DB::TID connection, const Variant& lockedAt);
    /// Lights the beacon, or lights it anew where the server has lost it, as at a restart.
    void LightBeacon();
    static bool IsLit(TUDAC_Database& beacon);

    TUDAC_Database& fDatabase;
    std::unique_ptr<TUDAC_Database> fBeacon;
    DB::TID fBeaconID = 0;
    /// How often each record is locked.
    std::map<std::pair<int, DB::TID>, int> fHeld;
};

} // namespace VX

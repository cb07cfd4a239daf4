#include "Base/Tables/RecordLock.h"

#include "Platform/Files.h"
#include "Platform/MessageBox.h"
#include "Rights/Privileges.h"

#include <QScopeGuard>

namespace VX {
namespace {

constexpr auto kInsertBeacon = "insert into T_RECORD_LOCK (F_CLASS_NO, F_RECORD_ID) values (-1, ?)";
constexpr auto kDeleteLock = "delete from T_RECORD_LOCK where F_CLASS_NO = ? and F_RECORD_ID = ? and F_CONNECTION = ?";

bool IsTaken(const DB::XDatabase& error) {
    return error.IsUniqueViolation() || error.IsLockConflict();
}

} // namespace

CRecordLock::CRecordLock(TUDAC_Database& database) : fDatabase(database) {}

// The rows that remain count for nothing once the beacon is gone; whoever meets one removes it.
CRecordLock::~CRecordLock() = default;

bool CRecordLock::IsRecordLocked(int classNo, DB::TID id, bool showMessage) {
    CRow lock;
    if (auto rows = fDatabase.Select("select F_CONNECTION, F_TIMESTAMP, F_USER, F_COMPUTER from T_RECORD_LOCK "
                                     "where F_CLASS_NO = ? and F_RECORD_ID = ?",
                                     classNo, id);
        rows.Next())
        lock = rows.Row();
    if (lock.empty() || (fHeld.contains({classNo, id}) && lock[0].ToInt64() == fBeaconID))
        return false;
    if (lock[0].ToInt64() == fBeaconID || !IsAlive(lock[0].ToInt64(), lock[1])) {
        fDatabase.Execute(kDeleteLock, classNo, id, lock[0]);
        return false;
    }
    if (showMessage) {
        const QString user = lock[2].ToString().isEmpty() ? "einem anderen Benutzer" : lock[2].ToString();
        Platform::ShowInformation(QString("Der Datensatz wird seit %1 von %2 am Computer %3 bearbeitet und kann "
                                          "so lange nicht geändert werden.")
                                      .arg(lock[1].ToString(), user, lock[3].ToString()));
    }
    return true;
}

bool CRecordLock::IsAlive(DB::TID connection, const Variant& lockedAt) {
    // Never committed. Also, the monitoring tables are read anew only in a new transaction.
    const DB::CTransaction probe(fDatabase);
    // The quick way. It does not see the connections of other database users, unless ours is an administrator.
    if (!fDatabase
             .SelectValue("select 1 from MON$ATTACHMENTS where MON$ATTACHMENT_ID = ? "
                          "and MON$TIMESTAMP <= dateadd(1 second to cast(? as timestamp))",
                          connection, lockedAt)
             .IsNull())
        return true;
    try {
        fDatabase.Execute(kInsertBeacon, connection);
        return false;
    } catch (const DB::XDatabase& error) {
        if (!IsTaken(error))
            throw;
        return true;
    }
}

void CRecordLock::LightBeacon() {
    if (fBeacon && IsLit(*fBeacon))
        return;
    fBeacon.reset();
    auto beacon = std::make_unique<TUDAC_Database>();
    beacon->Login = fDatabase.Login;
    beacon->Connect();
    const DB::TID id = beacon->SelectValue("select current_connection from RDB$DATABASE").ToInt64();
    beacon->StartTransaction();
    beacon->Execute(kInsertBeacon, id);
    fBeacon = std::move(beacon);
    const DB::TID former = std::exchange(fBeaconID, id);
    // The locks that the lost beacon stood for, taken again where nobody else has taken them meanwhile.
    for (auto held = fHeld.begin(); held != fHeld.end();) {
        const auto& [classNo, record] = held->first;
        const bool isOurs = fDatabase.Execute("update T_RECORD_LOCK set F_CONNECTION = ? where F_CLASS_NO = ? and "
                                              "F_RECORD_ID = ? and F_CONNECTION = ?",
                                              id, classNo, record, former) == 1;
        held = isOurs ? std::next(held) : fHeld.erase(held);
    }
}

bool CRecordLock::IsLit(TUDAC_Database& beacon) {
    try {
        beacon.SelectValue("select 1 from RDB$DATABASE");
        return true;
    } catch (const DB::XDatabase& error) {
        if (error.Code() != DB::kErr_ConnectionLost)
            throw;
        return false;
    }
}

bool CRecordLock::Take(int classNo, DB::TID id, bool showMessage) {
    // Another workstation may come between the look and the insert; the second look then names it.
    for (int tries = 1; !IsRecordLocked(classNo, id, showMessage); ++tries) {
        LightBeacon();
        try {
            fDatabase.Execute("insert into T_RECORD_LOCK (F_CLASS_NO, F_RECORD_ID, F_CONNECTION, F_USER, F_COMPUTER, "
                              "F_TIMESTAMP) values (?, ?, ?, ?, ?, current_timestamp)",
                              classNo, id, fBeaconID, UR::CUrUser::CurUser().getFullName().left(80),
                              Platform::ComputerName().left(32));
            return true;
        } catch (const DB::XDatabase& error) {
            if (!IsTaken(error))
                throw;
            // Others have come between, one after another: for now the record is theirs.
            if (tries == 3) {
                if (showMessage)
                    Platform::ShowInformation(
                        "Der Datensatz wird gerade an anderer Stelle bearbeitet und kann so lange "
                        "nicht geändert werden.");
                return false;
            }
        }
    }
    return false;
}

bool CRecordLock::KeepRecordLock(int classNo, DB::TID id) {
    if (!fHeld.contains({classNo, id}))
        return false;
    LightBeacon();
    return fHeld.contains({classNo, id});
}

bool CRecordLock::LockRecord(int classNo, DB::TID id, bool lock, bool showMessage) {
    const auto putOut = qScopeGuard([this] {
        if (fHeld.empty())
            fBeacon.reset();
    });
    const auto held = fHeld.find({classNo, id});
    if (lock) {
        if (held == fHeld.end() && !Take(classNo, id, showMessage))
            return false;
        ++fHeld[{classNo, id}];
    } else if (held != fHeld.end() && --held->second == 0) {
        fHeld.erase(held);
        try {
            fDatabase.Execute(kDeleteLock, classNo, id, fBeaconID);
        } catch (const DB::XDatabase& error) {
            // The user has been told of the lost connection already. The row is gone with the server, or counts for
            // nothing once the beacon is out, which is when the last lock of this program goes.
            if (error.Code() != DB::kErr_ConnectionLost)
                throw;
        }
    }
    return true;
}

} // namespace VX

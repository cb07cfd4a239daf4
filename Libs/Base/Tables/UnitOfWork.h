#pragma once

#include "DB/Database.h"

namespace VX {

/// The transaction of something that the user does; undone unless committed.
///
/// A user who changes a customer from within a device's dialog expects that to stay, whatever becomes of the device.
/// So while the open units have written nothing, they step aside for one that stands alone, and it commits for good.
/// Otherwise it is a savepoint and shares their fate.
class CUnitOfWork {
public:
    /// `label` names the work to the user when it stands alone; it is empty for a part of the unit around it.
    CUnitOfWork(TUDAC_Database& database, const QString& label);
    CUnitOfWork(const CUnitOfWork&) = delete;
    ~CUnitOfWork();

    /// After a failure the unit is still open.
    void Commit();
    bool HasWritten() const;
    /// Counts the unit as having written nothing, once the only work it had has been undone.
    void SetClean();
    /// Whether `Renew` would begin again.
    bool CanRenew() const;
    /// Begins again after the connection was lost, unless work would be lost unnoticed.
    void Renew();

    /// Runs once it is settled whether the work stays, which for a savepoint is when the outermost unit ends.
    void AtEnd(std::function<void(bool committed)> work);
    /// The labels of the inner units that could not stand alone.
    const QStringList& Guests() const { return fGuests; }

private:
    void Begin();
    void End();

    TUDAC_Database& fDatabase;
    const QString fLabel;
    std::optional<DB::CTransaction> fTransaction;
    /// The connection's change count while nothing is written.
    std::uint64_t fCleanCount = 0;
    bool fCommitted = false;
    /// The units that this one is a savepoint of, or else those that have stepped aside for it; the innermost last.
    std::vector<CUnitOfWork*> fOuter;
    bool fOuterStepsAside = false;
    std::vector<std::function<void(bool)>> fAtEnd;
    QStringList fGuests;
};

} // namespace VX

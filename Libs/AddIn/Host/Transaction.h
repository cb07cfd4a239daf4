#pragma once

#include "DB/Database.h"

#include <optional>

namespace KW {

/// The transaction that an add-in opens through one of its links: one at a time, and a savepoint while the host has
/// a transaction open, so that its commit leaves the host's transaction open and its rollback undoes only its own
/// work. It changes its state only after the connection has done its part, except that a rollback ends it in any
/// case. What is still open when it ends is rolled back.
class CAddInTransaction {
public:
    /// False, and nothing happens, while one is open.
    bool Start(TUDAC_Database& connection);
    /// False without one open; a failed commit leaves it open. Both raise, and then end it, when the host's
    /// transaction around it has ended it already: neither can then do what it says.
    bool Commit();
    bool Rollback();
    /// Also false once the host has ended the transaction around it.
    bool IsOpen() const { return fOpen && fOpen->IsOpen(); }

private:
    void CheckNotEndedAround(const char* what);

    std::optional<DB::CTransaction> fOpen;
};

} // namespace KW

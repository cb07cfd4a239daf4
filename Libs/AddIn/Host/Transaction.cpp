#include "AddIn/Host/Transaction.h"

#include <QScopeGuard>

namespace KW {

bool CAddInTransaction::Start(TUDAC_Database& connection) {
    if (IsOpen())
        return false;
    fOpen.reset();
    fOpen.emplace(connection);
    return true;
}

bool CAddInTransaction::Commit() {
    if (!IsOpen())
        return false;
    fOpen->Commit();
    fOpen.reset();
    return true;
}

bool CAddInTransaction::Rollback() {
    if (!IsOpen())
        return false;
    const auto end = qScopeGuard([this] { fOpen.reset(); });
    fOpen->Rollback();
    return true;
}

} // namespace KW

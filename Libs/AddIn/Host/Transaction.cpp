#include "AddIn/Host/Transaction.h"

#include "Platform/Exception.h"

#include <QScopeGuard>

namespace KW {

bool CAddInTransaction::Start(TUDAC_Database& connection) {
    if (IsOpen())
        return false;
    fOpen.reset();
    fOpen.emplace(connection);
    return true;
}

void CAddInTransaction::CheckNotEndedAround(const char* what) {
    if (!fOpen || fOpen->IsOpen())
        return;
    fOpen.reset();
    throw Exception(QString("Die Transaktion lässt sich nicht mehr %1: Sie ist mit der Transaktion beendet worden, "
                            "in der sie lief. Ob ihre Änderungen gespeichert sind, hängt davon ab, wie diese endete.")
                        .arg(what));
}

bool CAddInTransaction::Commit() {
    CheckNotEndedAround("bestätigen");
    if (!IsOpen())
        return false;
    fOpen->Commit();
    fOpen.reset();
    return true;
}

bool CAddInTransaction::Rollback() {
    CheckNotEndedAround("zurücknehmen");
    if (!IsOpen())
        return false;
    const auto end = qScopeGuard([this] { fOpen.reset(); });
    fOpen->Rollback();
    return true;
}

} // namespace KW

#pragma once

#include "AddIn/Host/Link.h"
#include "AddIn/Host/Transaction.h"
#include "AddIn/Interface/Functions/Database.h"
#include "RO/Database.h"

#include <QPointer>

namespace DB {
class CTransaction;
}
namespace RO {
class ADatabase;
}

namespace KW {

/// A connection of the host for an add-in, with its definitions. An add-in's transaction nests inside the host's
/// as a savepoint, and what the add-in leaves open is rolled back when the link ends.
class ADatabase : public ALink {
public:
    /// Without a connection: what needs one raises.
    ADatabase(CAddIn* addIn, AW::AProxy* partner) : ADatabase(addIn, partner, nullptr, nullptr) {}
    ~ADatabase() override;

    static void RegisterExportFunktions(CFunctionExportMap& map);

    /// Raises when the link has no connection.
    TUDAC_Database& Connection() const;
    RO::ADatabase& Engine() const;

    bool StartTransaction();
    bool GetInTransaction() const { return fTransaction.IsOpen(); }
    bool Commit();
    bool Rollback();

protected:
    ADatabase(CAddIn* addIn, AW::AProxy* partner, TUDAC_Database* connection, RO::ADatabase* engine);

private:
    QPointer<TUDAC_Database> fConnection;
    QPointer<RO::ADatabase> fEngine;
    CAddInTransaction fTransaction;
};

/// The host's data database.
class CDatabase : public ADatabase {
public:
    CDatabase(CAddIn* addIn, AW::AProxy* partner);

    static void RegisterExportFunktions(CFunctionExportMap& map);

    QString GenObjectNo(const QString& generator, int step, const QString& prefix, const QString& format, int least);

private:
    /// The last numbers handed out.
    QString fLastInventoryNo;
    QString fLastTestReportNo;
    QString fLastObjectNo;
};

} // namespace KW

#pragma once

#include "AddIn/Host/Link.h"
#include "AddIn/Interface/Functions/Filter.h"

#include <QPointer>
#include <QStringList>

namespace DB {
class CFilterManager;
struct CFilterExpression;
} // namespace DB

namespace KW {

/// The filter of a host list for an add-in, which hears of every change of it while the link is bound.
class CFilter : public ALink {
public:
    CFilter(CAddIn* addIn, AW::AProxy* partner);
    ~CFilter() override;

    static void RegisterExportFunktions(CFunctionExportMap& map);

    /// A number without a data module leaves the link unbound, and deaf.
    void SetTableDialog(ETableDialog table);
    /// Raises while the link is unbound.
    DB::CFilterManager& Manager() const;
    /// Raises for a number that the filter does not have.
    const DB::CFilterExpression& ExpressionAt(int index) const;

    bool AddExpression(const QString& field, const QString& value, int compare, int type, int join, int groupId);
    int GetFilterCount();
    QString GetFilterNameAt(int index) const;
    bool LoadFilter(const QString& name, bool apply);

private:
    void Detach();

    QPointer<DB::CFilterManager> fManager;
    QMetaObject::Connection fOnChange;
    QStringList fFilterNames;
};

} // namespace KW

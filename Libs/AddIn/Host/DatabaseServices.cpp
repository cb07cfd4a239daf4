#include "AddIn/Host/DatabaseServices.h"

#include "Base/Options/Options.h"
#include "DB/Query.h"
#include "Model/Database.h"
#include "Model/Device.h"
#include "Model/TestReport.h"

namespace KW {

int ClassOfTableCode(int code) {
    static constexpr int kClasses[] = {-1,
                                       VXRO::kCustomer,
                                       VXRO::kCostCentre,
                                       VXRO::kLocation,
                                       VXRO::kManufacturer,
                                       VXRO::kDevType,
                                       VXRO::kDevice,
                                       VXRO::kTestReport};
    return code > 0 && code < std::ssize(kClasses) ? kClasses[code] : -1;
}

void RefreshClass(RO::ADatabase& database, int classNo) {
    database.InvalidateLookupDS(classNo);
    if (TCTL_Query* list = database.getMainDataSet(classNo))
        DB::RefreshDataSet(list, true);
}

TDateTime CalcNextDevTestDate(RO::ADatabase& database, TDateTime date, std::int64_t device, std::int64_t task) {
    if (!database.GetRecord(VXRO::kDevice, device))
        return {};
    return TDateTime(VXRO::CDeviceRules::CalcNextTestDate(database, device, date.Date(), task));
}

bool InsertSnapshot(RO::ADatabase& database, std::int64_t report) {
    return VXRO::CReportSnapshots::InsertSnapshot(database, report, VX::COptions::Values.SnapshotBlobMemLimit);
}

bool SaveSnapshot(RO::ADatabase& database, std::int64_t report) {
    return VXRO::CReportSnapshots::SaveSnapshot(database, report, VX::COptions::Values.SnapshotBlobMemLimit);
}

namespace {

/// Frees the query when `fill` fails.
template <class Query, class Fill>
Query* Made(Query* query, Fill&& fill) {
    std::unique_ptr<Query> made(query);
    fill(*made);
    return made.release();
}

void SetParts(TCTL_Query& query, const QString& selectList, const QString& table, const QString& filter,
              const QString& sorting) {
    query.BeginSQLChange();
    query.setSQL_Select(selectList);
    query.setSQL_Table(table);
    query.setSQL_PrimaryFilter1(filter);
    query.setSQL_Filtered(!filter.isEmpty());
    query.setSQL_Sorting(sorting);
    query.setSQL_Sorted(!sorting.isEmpty());
    query.EndSQLChange(false);
}

} // namespace

TCTL_Query* CreateQuery(TUDAC_Database& connection, const QString& sql, QObject* owner) {
    return Made(new TCTL_Query(owner ? owner : &connection, &connection), [&](TCTL_Query& query) {
        query.SetSQL(sql);
        query.CreateFields();
    });
}

TCTL_Query* CreateQuery2(TUDAC_Database& connection, const QString& selectList, const QString& table,
                         const QString& filter, const QString& sorting, QObject* owner) {
    return Made(new TCTL_Query(owner ? owner : &connection, &connection), [&](TCTL_Query& query) {
        SetParts(query, selectList, table, filter, sorting);
        query.CreateFields();
    });
}

TCTL_Query* CreateVirtualQuery(TUDAC_Database& connection, int limit, const QString& keyField,
                               const QString& selectList, const QString& table, const QString& filter,
                               const QString& sorting, QObject* owner) {
    return Made(new TCTL_Query(owner ? owner : &connection, &connection), [&](TCTL_Query& query) {
        query.FetchMode = TCTL_Query::kFM_ByKey;
        query.KeyField = keyField;
        query.setSQL_RowCountLimit(limit);
        SetParts(query, selectList, table, filter, sorting);
    });
}

} // namespace KW

#include "Model/TestReport.h"

#include "VXRO/Classes.h"

namespace VXRO {
namespace {

struct CSnapshotPart {
    EClass Snapshot;
    EClass Source;
};

constexpr CSnapshotPart kParts[] = {{kSnapshotDevice, kDevice},         {kSnapshotCustomer, kCustomer},
                                    {kSnapshotLocation, kLocation},     {kSnapshotCostCentre, kCostCentre},
                                    {kSnapshotDepartment, kDepartment}, {kSnapshotDeviceType, kDevType},
                                    {kSnapshotDeviceKind, kDevKind},    {kSnapshotManufacturer, kManufacturer}};

/// The keys of the sources, in the order of the parts.
constexpr char kSelectSources[] =
    "select D.DEV_ID, D.CUST_ID, D.LOCATION_ID, D.COST_CENTRE_ID, D.K_DEPARTMENT_ID, D.TYPE_ID, T.DEV_KIND_ID, "
    "T.MANUFACTURER_ID from TEST_REPORT R join DEVICE D on D.DEV_ID = R.DEV_ID join DEV_TYPE T on T.TYPE_ID = "
    "D.TYPE_ID "
    "where R.REPORT_ID = ?";

void Copy(RO::ADatabase& database, CSnapshotPart part, const Variant& sourceId, DB::TID reportId, int blobLimitKB) {
    const auto& snapshot = database.Def().getItem(part.Snapshot);
    const auto& source = database.Def().getItem(part.Source);
    QStringList names, values;
    std::vector<Variant> params{reportId};
    for (const auto& field : snapshot.Fields) {
        if (field.No == 0 || field.IsCustom)
            continue;
        names << field.Name;
        if (field.Type == kFT_Memo || field.Type == kFT_Blob) {
            values << QString("iif(octet_length(%1) > cast(? as bigint), null, %1)").arg(field.Name);
            params.emplace_back(std::int64_t{blobLimitKB} * 1024);
        } else {
            values << field.Name;
        }
    }
    params.push_back(sourceId);
    database.Connection().ExecuteWith(
        QString("insert into %1 (REPORT_ID, %2) select cast(? as bigint), %3 from %4 where %5 = ?")
            .arg(snapshot.TableName, names.join(", "), values.join(", "), source.TableName, source.KeyField().Name),
        params);
}

} // namespace

bool CReportSnapshots::InsertSnapshot(RO::ADatabase& database, DB::TID reportId, int blobLimitKB) {
    const auto existing =
        database.Connection().SelectValue("select 1 from SNAPSHOT_DEVICE where REPORT_ID = ?", reportId);
    return existing.IsNull() && SaveSnapshot(database, reportId, blobLimitKB);
}

bool CReportSnapshots::SaveSnapshot(RO::ADatabase& database, DB::TID reportId, int blobLimitKB) {
    RO::CTransaction transaction(database);
    auto sources = database.Connection().Select(kSelectSources, reportId);
    if (!sources.Next())
        return false;
    for (int column = 0; const auto part : kParts) {
        const auto& table = database.Def().getItem(part.Snapshot).TableName;
        database.Connection().Execute("delete from " + table + " where REPORT_ID = ?", reportId);
        Copy(database, part, sources[column++], reportId, blobLimitKB);
    }
    transaction.Commit();
    return true;
}

} // namespace VXRO

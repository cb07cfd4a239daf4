#include "Base/Tables/DocLinks.h"

#include "RO/Database.h"

namespace VX {

CDocLinks::CDocLinks(RO::ADatabase& database, int classNo) : fDatabase(database), fClassNo(classNo) {}

std::vector<CRow> CDocLinks::Of(DB::TID owner) const {
    const QString table = fDatabase.Def().getItem(fClassNo).TableName;
    std::vector<CRow> links;
    for (auto rows = fDatabase.Connection().Select(
             "select K_ID, F_DSCR, F_FILE from " + table + " where K_OWNER_ID = ? order by K_ID", owner);
         rows.Next();)
        links.push_back(rows.Row());
    return links;
}

DB::TID CDocLinks::NewID() const {
    return fDatabase.Connection().IncGenerator(fDatabase.Def().getItem(fClassNo).KeyGenerator);
}

void CDocLinks::Store(DB::TID owner, const std::vector<CRow>& links, const std::vector<DB::TID>& removed) const {
    RO::CTransaction transaction(fDatabase);
    const QString table = fDatabase.Def().getItem(fClassNo).TableName;
    for (const DB::TID id : removed)
        fDatabase.Connection().Execute("delete from " + table + " where K_ID = ?", id);
    for (const CRow& link : links)
        fDatabase.Connection().Execute("update or insert into " + table +
                                           " (K_ID, K_OWNER_ID, F_DSCR, F_FILE) values (?, ?, ?, ?) matching (K_ID)",
                                       link[0], owner, link[1], link[2]);
    transaction.Commit();
}

} // namespace VX

#pragma once

#include "RO/RecordManager.h"
#include "RO/Transfer/Export.h"

#include <deque>
#include <map>
#include <variant>

namespace RO::IE {

/// The records of an export: those that its filters name, and all that these refer to and own.
class CSelection {
public:
    using TKey = std::variant<TID, QString>;

    /// The chosen records of one table.
    struct CPart {
        const CRecordManager& Table;
        /// Each key with the record's number in the file.
        std::map<TKey, TID> Numbers = {};
        /// All its records are chosen, so that none needs to be looked for.
        bool IsWhole = false;
    };

    /// `poll` is called for each record.
    CSelection(ADatabase& database, const CIE_ExportFilters& filters, const std::function<void()>& poll);

    const CPart& PartOf(int classNo) const { return fParts.at(classNo); }
    qint64 Count() const { return fCount; }
    /// What the file says for the key in a reference.
    TID NumberOf(const CReferenceDef& reference, TID key) const;

    static Variant ValueOf(const TKey& key);

private:
    struct CVisit {
        CPart* Part;
        TKey Key;
        /// Named by a filter: it takes its containers along, also those whose items would outlive it.
        bool IsMain;
    };

    void AddMain(const CIE_ExportFilter& filter);
    void Add(CPart& part, const Variant& key, bool isMain);
    void Visit(const CVisit& visit);
    /// Adds the records of `to` whose fields equal those of the visited record.
    void Follow(const CVisit& visit, const CFieldNos& fields, CPart& to, const CFieldNos& toFields);
    void NumberRecords();

    ADatabase& fDatabase;
    std::map<int, CPart> fParts;
    std::deque<CVisit> fOpen;
    qint64 fCount = 0;
};

} // namespace RO::IE

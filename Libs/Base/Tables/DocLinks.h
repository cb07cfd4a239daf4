#pragma once

#include "Data/DataSetUtilities.h"

namespace RO {
class ADatabase;
}

namespace VX {

/// The files linked to the records of a class, in its table of document links. A link is its key, its description
/// and its file, in this order.
class CDocLinks {
public:
    CDocLinks(RO::ADatabase& database, int classNo);

    /// In the order in which they were made.
    std::vector<CRow> Of(DB::TID owner) const;
    /// The key for a new link.
    DB::TID NewID() const;
    /// Writes a record's links, new and changed, and deletes those removed: all or nothing.
    void Store(DB::TID owner, const std::vector<CRow>& links, const std::vector<DB::TID>& removed) const;

private:
    RO::ADatabase& fDatabase;
    const int fClassNo;
};

} // namespace VX

#pragma once

#include "AddIn/Host/Link.h"

#include <memory>

namespace RO {
class CRecordCursor;
}

namespace KW {

class _CRoDatabase;

/// Walks the records of one class for an add-in, which always makes it. The engine's cursor is made at the first
/// opening and used again by every later one.
class _CRoCursor : public ALink {
public:
    _CRoCursor(CAddIn* addIn, AW::AProxy* partner);
    ~_CRoCursor() override;

    static void RegisterExportFunktions(CFunctionExportMap& map);

    bool Init(ALink* database, int classNo);
    /// Raises before `Init`.
    _CRoDatabase& Database() const;
    RO::CRecordCursor& Cursor();
    /// Null before the first opening.
    RO::CRecordCursor* OpenedCursor() const { return fCursor.get(); }

private:
    _CRoDatabase* fDatabase = nullptr;
    int fClassNo = -1;
    std::unique_ptr<RO::CRecordCursor> fCursor;
};

} // namespace KW

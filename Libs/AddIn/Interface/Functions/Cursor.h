#pragma once

#include "AddIn/Interface/Function.h"
#include "BTL/ProgressShowFlags.h"

#include <QByteArray>
#include <QString>

namespace UTL {
class CVariant;
}

/// Walks the records of one class forward. The openings, "Next" and "Close" store a failure as a database error and
/// let it go on; every opening answers whether a record is current.
namespace Fn::CRoCursor {

inline constexpr KW::CLinkClass kClass{"_CRoCursor", "CRoCursor"};

/// The add-in's database object's link, and the class.
VX_HOST_FUNCTION(bool, Init, KW::ALink* database, int classNo);
/// Condition and sorting are SQL on the class's main view.
VX_HOST_FUNCTION(bool, Open0, const QString& condition, const QString& sorting);
/// Mode 1 walks what the class's list shows; `sorted` takes the list's order.
VX_HOST_FUNCTION(bool, Open1, int mode, bool sorted);
/// `count` values of these fields, in the order of the sort fields.
VX_HOST_FUNCTION(bool, Open2, int count, const QByteArray* values, const int* fields, int sortCount,
                 const int* sortFields);
VX_HOST_FUNCTION(bool, Open3, int count, const QString* values, const int* fields, int sortCount,
                 const int* sortFields);
VX_HOST_FUNCTION(bool, Open4, int count, const UTL::CVariant* values, const int* fields, int sortCount,
                 const int* sortFields);
VX_HOST_FUNCTION(void, Close);
VX_HOST_FUNCTION(bool, Next);
VX_HOST_FUNCTION(int, CountRecords);
VX_HOST_FUNCTION(AW::AProxy*, getDatabase);
/// True before the first opening, and after a failure.
VX_HOST_FUNCTION(bool, isEof);
/// Null at the end, and after a failure.
VX_HOST_FUNCTION(AW::AProxy*, getCurRecord);

} // namespace Fn::CRoCursor

/// A copy of records into another database, in which the add-in takes part step by step. Each step of the host calls
/// the add-in's hook of that name, whose default calls the host's function of that name, which does the standard work.
namespace Fn::CRoDbToDbDataCopier {

inline constexpr KW::CLinkClass kClass{"_CRoDbToDbDataCopier", "CRoDbToDbDataCopier"};

/// Once per link. Modes: 0 adds what the destination lacks, 1 also overwrites its twins, 2 only completes them, 3
/// and 4 archive (4 also removes what was archived from the source); any other makes nothing.
VX_HOST_FUNCTION(bool, Init, KW::ALink* source, KW::ALink* destination, int classNo, const QString& condition,
                 const QString& sorting, const BTL::CProgressShowFlags& flags, int mode);
/// One transaction in the destination: after a failure, stored as a database error, it is unchanged.
VX_HOST_FUNCTION(bool, Execute);
VX_HOST_FUNCTION(AW::AProxy*, DoCopyRecord, KW::ALink* source, bool main);
VX_HOST_FUNCTION(bool, DoAfterCopyRecord, KW::ALink* source, KW::ALink* destination);
VX_HOST_FUNCTION(bool, DoCopyFields, KW::ALink* source, KW::ALink* destination);
VX_HOST_FUNCTION(bool, DoCopyReferences, KW::ALink* source, KW::ALink* destination);
VX_HOST_FUNCTION(bool, DoCopyReference, KW::ALink* source, KW::ALink* destination, int reference);
VX_HOST_FUNCTION(AW::AProxy*, FindTwinDstRecord, KW::ALink* source);
VX_HOST_FUNCTION(void, BeforeCommit);

/// The add-in's hooks, under the same names. Records come as the add-in's objects of the source and the destination.
namespace Hook {
VX_ADDIN_FUNCTION(KW::ALink*, DoCopyRecord, AW::AProxy* source, bool main);
VX_ADDIN_FUNCTION(bool, DoAfterCopyRecord, AW::AProxy* source, AW::AProxy* destination);
VX_ADDIN_FUNCTION(bool, DoCopyFields, AW::AProxy* source, AW::AProxy* destination);
VX_ADDIN_FUNCTION(bool, DoCopyReferences, AW::AProxy* source, AW::AProxy* destination);
VX_ADDIN_FUNCTION(bool, DoCopyReference, AW::AProxy* source, AW::AProxy* destination, int reference);
VX_ADDIN_FUNCTION(void, BeforeCommit);
} // namespace Hook

} // namespace Fn::CRoDbToDbDataCopier

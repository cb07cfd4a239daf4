#include "AddIn/Framework/Cursor.h"

#include "AddIn/Framework/RoDatabase.h"
#include "Platform/Exception.h"

namespace AW {

CRoCursor::CRoCursor(CRoDatabase* database, int classNo) : AProxy(Fn::CRoCursor::kClass, nullptr) {
    CallRaising<Fn::CRoCursor::Init>(database ? database->Link() : nullptr, classNo);
}

bool CRoCursor::Open4(const CRoKey& values, const CIntVector& fields, const CIntVector& sorting) {
    if (std::ssize(fields) != values.Count())
        throw Exception("Jeder Wert braucht sein Feld.");
    return Call<Fn::CRoCursor::Open4>(values.Count(), values.Values(), fields.data(), int(sorting.size()),
                                      sorting.data());
}

CRoDatabase* CRoCursor::getDatabase() const {
    return static_cast<CRoDatabase*>(Call<Fn::CRoCursor::getDatabase>());
}

namespace {

namespace F = Fn::CRoDbToDbDataCopier;

KW::ALink* LinkOf(const ARoObject* record) {
    return record ? record->Link() : nullptr;
}

ARoObject* ObjectOf(AProxy* proxy) {
    return static_cast<ARoObject*>(proxy);
}

CRoDbToDbDataCopier& CopierOf(AProxy* proxy) {
    return *static_cast<CRoDbToDbDataCopier*>(proxy);
}

} // namespace

bool CRoDbToDbDataCopier::Init(CRoDatabase* source, CRoDatabase* destination, int classNo, const QString& condition,
                               const QString& sorting, const BTL::CProgressShowFlags& flags, int mode) {
    return Call<F::Init>(source ? source->Link() : nullptr, destination ? destination->Link() : nullptr, classNo,
                         condition, sorting, flags, mode);
}

ARoObject* CRoDbToDbDataCopier::DoCopyRecord(ARoObject* source, bool main) {
    return ObjectOf(Call<F::DoCopyRecord>(LinkOf(source), main));
}

bool CRoDbToDbDataCopier::DoAfterCopyRecord(ARoObject* source, ARoObject* destination) {
    return Call<F::DoAfterCopyRecord>(LinkOf(source), LinkOf(destination));
}

bool CRoDbToDbDataCopier::DoCopyFields(ARoObject* source, ARoObject* destination) {
    return Call<F::DoCopyFields>(LinkOf(source), LinkOf(destination));
}

bool CRoDbToDbDataCopier::DoCopyReferences(ARoObject* source, ARoObject* destination) {
    return Call<F::DoCopyReferences>(LinkOf(source), LinkOf(destination));
}

bool CRoDbToDbDataCopier::DoCopyReference(ARoObject* source, ARoObject* destination, int reference) {
    return Call<F::DoCopyReference>(LinkOf(source), LinkOf(destination), reference);
}

void CRoDbToDbDataCopier::BeforeCommit() {
    Call<F::BeforeCommit>();
}

void CRoDbToDbDataCopier::RegisterExportFunktions(KW::CFunctionExportMap& map) {
    AddNewObject<CRoDbToDbDataCopier>(map, F::kClass);
    map.Add(F::Hook::DoCopyRecord, [](AProxy* copier, AProxy* source, bool main) {
        return LinkOf(CopierOf(copier).DoCopyRecord(ObjectOf(source), main));
    });
    map.Add(F::Hook::DoAfterCopyRecord, [](AProxy* copier, AProxy* source, AProxy* destination) {
        return CopierOf(copier).DoAfterCopyRecord(ObjectOf(source), ObjectOf(destination));
    });
    map.Add(F::Hook::DoCopyFields, [](AProxy* copier, AProxy* source, AProxy* destination) {
        return CopierOf(copier).DoCopyFields(ObjectOf(source), ObjectOf(destination));
    });
    map.Add(F::Hook::DoCopyReferences, [](AProxy* copier, AProxy* source, AProxy* destination) {
        return CopierOf(copier).DoCopyReferences(ObjectOf(source), ObjectOf(destination));
    });
    map.Add(F::Hook::DoCopyReference, [](AProxy* copier, AProxy* source, AProxy* destination, int reference) {
        return CopierOf(copier).DoCopyReference(ObjectOf(source), ObjectOf(destination), reference);
    });
    map.Add(F::Hook::BeforeCommit, [](AProxy* copier) { CopierOf(copier).BeforeCommit(); });
}

} // namespace AW

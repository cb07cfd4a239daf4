#pragma once

#include "AddIn/Framework/Record.h"
#include "AddIn/Interface/Functions/Cursor.h"

namespace AW {

class CRoDatabase;

/// Walks the records of one class forward:
///
///     AW::CRoCursor cursor(database, VXRO::kDevice);
///     for (cursor.Open1(1, true); !cursor.isEof(); cursor.Next())
///         Use(cursor.getCurRecord());
class CRoCursor : public AProxy {
public:
    CRoCursor(CRoDatabase* database, int classNo);
    explicit CRoCursor(KW::ALink* link) : AProxy(Fn::CRoCursor::kClass, link) {}

    /// Mode 1 walks what the class's list shows, and `sorted` in its order. Each answers whether there is a record.
    bool Open1(int mode, bool sorted) { return Call<Fn::CRoCursor::Open1>(mode, sorted); }
    /// Condition and sorting are SQL on the class's main view.
    bool Open0(const QString& condition, const QString& sorting = {}) {
        return Call<Fn::CRoCursor::Open0>(condition, sorting);
    }
    bool Open4(const CRoKey& values, const CIntVector& fields, const CIntVector& sorting = {});
    bool Next() { return Call<Fn::CRoCursor::Next>(); }
    bool isEof() const { return Call<Fn::CRoCursor::isEof>(); }
    /// Null at the end.
    ARoObject* getCurRecord() const { return static_cast<ARoObject*>(Call<Fn::CRoCursor::getCurRecord>()); }
    CRoDatabase* getDatabase() const;
    int CountRecords() const { return Call<Fn::CRoCursor::CountRecords>(); }
    void Close() { Call<Fn::CRoCursor::Close>(); }
};

/// The add-in's part in a copy between two databases. Each hook's default has the host do its standard step; a
/// derived class overrides what it wants to do otherwise. An exception in a hook ends the copy, which then leaves
/// the destination unchanged.
class CRoDbToDbDataCopier : public AProxy {
public:
    explicit CRoDbToDbDataCopier(KW::ALink* link = nullptr) : AProxy(Fn::CRoDbToDbDataCopier::kClass, link) {}

    static void RegisterExportFunktions(KW::CFunctionExportMap& map);

    /// Modes as the host's "Init" has them. The flags say what the host shows while it copies.
    bool Init(CRoDatabase* source, CRoDatabase* destination, int classNo, const QString& condition = {},
              const QString& sorting = {}, const BTL::CProgressShowFlags& flags = {}, int mode = 0);
    /// False after a failure, which `AAddIn::GetLastError` then tells.
    bool Execute() { return Call<Fn::CRoDbToDbDataCopier::Execute>(); }

    /// The destination's record for the source record.
    virtual ARoObject* DoCopyRecord(ARoObject* source, bool main);
    virtual bool DoAfterCopyRecord(ARoObject* source, ARoObject* destination);
    virtual bool DoCopyFields(ARoObject* source, ARoObject* destination);
    virtual bool DoCopyReferences(ARoObject* source, ARoObject* destination);
    virtual bool DoCopyReference(ARoObject* source, ARoObject* destination, int reference);
    virtual void BeforeCommit();

    QString Text1, Text2;
};

} // namespace AW

#pragma once

#include "AddIn/Framework/Proxy.h"
#include "AddIn/Interface/Functions/ObjectDef.h"

#include <memory>

namespace BTL {
class AStream;
}

namespace AW {

class CRoDatabase;

/// The definition of a record class, or of its main view: copied whole when it is made, its fields fetched one by one
/// on first use. The host owns it.
class CRoObjectDef : public AProxy {
public:
    explicit CRoObjectDef(KW::ALink* link = nullptr);
    ~CRoObjectDef() override;

    /// -1 when there is no such field.
    int GetFieldNo(const QString& name) const { return Call<Fn::CRoObjectDef::GetFieldNo>(name); }
    /// Raises for a number outside the definition's fields.
    const CRoFieldDef& GetFieldDef(int field) const;
    /// The table's name, with ".S" for a set and ".L" for a list.
    void WriteName(BTL::AStream& stream) const;

    CRoDatabase* Database() const { return fDatabase; }
    bool IsMainView() const { return fInit.IsMainView; }
    int ClassNo() const { return fInit.ClassNo; }
    int RecordClassNo() const { return fInit.RecordClassNo; }
    int Kind() const { return fInit.Kind; }
    const QString& TableName() const { return fTableName; }
    const QString& MainViewName() const { return fMainViewName; }
    const QString& DisplayLabel() const { return fDisplayLabel; }
    int FieldCount() const { return fInit.FieldCount; }
    CIntVector KeyFieldNos() const;
    CIntVector SecondaryKeyFieldNos() const;
    /// Only of a main view.
    int LookupCount() const { return fInit.IsMainView ? fInit.LookupCount : 0; }
    int ReferenceCount() const { return fInit.ReferenceCount; }

private:
    CRoObjectDefInit fInit;
    CRoDatabase* fDatabase = nullptr;
    QString fTableName, fMainViewName, fDisplayLabel;
    /// Filled on first use; an entry without a name is not yet.
    mutable std::unique_ptr<CRoFieldDef[]> fFields;
};

} // namespace AW

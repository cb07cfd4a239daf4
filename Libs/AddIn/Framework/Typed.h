#pragma once

#include "AddIn/Framework/RoDatabase.h"
#include "BTL/Assert.h"

// What the generated record classes (VXRO/AwClasses.h) are built from.
namespace AW {

/// The number of a column, looked up by its name at the first call of the accessor that holds it, and kept: also -1,
/// which the host then refuses.
class CFieldNo {
public:
    int Of(const ARoObject& object, const char* column) {
        if (!fKnown) {
            fNo = object.GetFieldNoByName(QString::fromLatin1(column));
            fKnown = true;
        }
        return fNo;
    }

private:
    int fNo = -1;
    bool fKnown = false;
};

/// A record of the host as its generated class; null where the host has none, or hands out plain ones.
template <class Typed>
Typed* As(AProxy* object) {
    return dynamic_cast<Typed*>(object);
}

template <class Typed, class Id>
Typed* GetTypedRecord(CRoDatabase* database, int classNo, Id id) {
    UTL::Require(database != nullptr, "A database is needed");
    CRoKey key;
    if constexpr (sizeof(Id) == sizeof(int))
        key.AddInt(id);
    else
        key.AddInt64(id);
    return As<Typed>(database->GetRecord(classNo, key));
}

template <class Typed>
Typed* GetTypedContainer(CRoDatabase* database, int classNo, std::int64_t ownerId) {
    UTL::Require(database != nullptr, "A database is needed");
    CRoKey key;
    key.AddInt64(ownerId);
    return As<Typed>(database->GetContainer(classNo, key));
}

template <class Typed>
Typed* LoadTypedRecord(CRoDatabase* database, int classNo, int field, const QString& text) {
    UTL::Require(database != nullptr, "A database is needed");
    CRoKey values;
    values.AddString(text);
    return As<Typed>(database->LoadRecord(classNo, values, {field}));
}

template <class Typed>
Typed* CreateTypedRecord(CRoDatabase* database, int classNo) {
    UTL::Require(database != nullptr, "A database is needed");
    return As<Typed>(database->CreateRecord(classNo));
}

} // namespace AW

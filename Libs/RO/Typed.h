#pragma once

#include "RO/Database.h"

// What the generated typed record classes (VXRO/Records.h) are built from.
namespace RO {

/// The record as its typed class; null stays null. A record of another class, or a plain one from a database that has
/// no typed classes, raises.
template <class Typed>
UTL::GAutoPtr<Typed> As(const CRecordPtr& record) {
    if (!record)
        return nullptr;
    Typed* typed = dynamic_cast<Typed*>(record.get());
    if (!typed)
        throw EDatabaseError(QString("Der Datensatz der Tabelle %1 ist nicht von der erwarteten Klasse %2.")
                                 .arg(record->Def().TableName)
                                 .arg(Typed::kClassNo));
    return typed;
}

template <class Typed>
UTL::GAutoPtr<Typed> GetTypedRecord(ADatabase& database, const CKey& key) {
    return As<Typed>(database.GetRecord(Typed::kClassNo, key));
}

template <class Typed>
UTL::GAutoPtr<Typed> LoadTypedRecord(ADatabase& database, int field, const QString& text) {
    return As<Typed>(database.LoadRecord(Typed::kClassNo, CKey{Variant(text)}, {field}));
}

template <class Typed>
UTL::GAutoPtr<Typed> CreateTypedRecord(ADatabase& database) {
    return As<Typed>(database.CreateRecord(Typed::kClassNo));
}

} // namespace RO

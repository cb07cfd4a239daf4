#include "AddIn/Framework/RoDatabase.h"

#include "AddIn/Framework/Cursor.h"
#include "AddIn/Framework/Entry.h"
#include "AddIn/Framework/ObjectDef.h"
#include "AddIn/Interface/Handshake.h"
#include "VXRO/AwClasses.h"

namespace AW {

ARoObject* CRoDatabase::LoadRecord(int classNo, const CRoKey& values, const CIntVector& fields) {
    if (std::ssize(fields) != values.Count())
        return nullptr;
    return Object(Call<Fn::CRoDatabase::LoadRecord>(classNo, values.Count(), values.Values(), fields.data()));
}

CRoObjectDef* CRoDatabase::GetObjectDef(int classNo) {
    return classNo == -1 ? nullptr : static_cast<CRoObjectDef*>(Call<Fn::CRoDatabase::GetObjectDef>(classNo));
}

CRoObjectDef* CRoDatabase::GetMainViewDef(int classNo) {
    return classNo == -1 ? nullptr : static_cast<CRoObjectDef*>(Call<Fn::CRoDatabase::GetMainViewDef>(classNo));
}

CRoObjectDef* CRoDatabase::GetViewOrObjectDef(int classNo) {
    CRoObjectDef* view = GetMainViewDef(classNo);
    return view ? view : GetObjectDef(classNo);
}

void CRoDatabase::RegisterExportFunktions(KW::CFunctionExportMap& map) {
    namespace F = Fn::CRoDatabase;
    AddNewObject<CRoDatabase>(map, F::kClass);
    map.Add(F::GetVersion, [](AProxy*) { return F::kVersion; });
    map.Add(F::GetAddInDBDefNo, [](AProxy*) { return kDBDefNo; });
    map.Add(F::NewRoObject, [](AProxy* database, int classNo) -> KW::ALink* {
        const ARoObject* object = database ? static_cast<CRoDatabase*>(database)->NewRoObject(classNo) : nullptr;
        return object ? object->Link() : nullptr;
    });
    AddNewObject<CRoRecord>(map, Fn::CRoRecord::kClass);
    AddNewObject<CRoContainer>(map, Fn::CRoContainer::kClass);
    AddNewObject<CRoObjectDef>(map, Fn::CRoObjectDef::kClass);
    AddNewObject<CRoCursor>(map, Fn::CRoCursor::kClass);
    CRoDbToDbDataCopier::RegisterExportFunktions(map);

    RegisterClass<CRoDatabase>("AW::CRoDatabase");
    RegisterClass<VXRO::AwCDatabase>("VXRO::AwCDatabase");
    RegisterClass<CRoRecord>("AW::CRoRecord");
    RegisterClass<CRoContainer>("AW::CRoContainer");
    RegisterClass<CRoObjectDef>("AW::CRoObjectDef");
    RegisterClass<CRoCursor>("AW::CRoCursor");
    RegisterClass<CRoDbToDbDataCopier>("AW::CRoDbToDbDataCopier");
}

} // namespace AW

AW::ARoObject* VXRO::AwCDatabase::NewRoObject(int classNo) {
    return NewAwObject(classNo);
}

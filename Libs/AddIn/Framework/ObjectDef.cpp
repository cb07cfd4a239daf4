#include "AddIn/Framework/ObjectDef.h"

#include "AddIn/Framework/RoDatabase.h"
#include "BTL/Stream.h"
#include "Platform/Exception.h"

namespace AW {
namespace {

QString TextOf(const QString* text) {
    return text ? *text : QString();
}

} // namespace

CRoObjectDef::CRoObjectDef(KW::ALink* link) : AProxy(Fn::CRoObjectDef::kClass, link) {
    Call<Fn::CRoObjectDef::Init>(&fInit);
    fDatabase = dynamic_cast<CRoDatabase*>(fInit.Database);
    fTableName = TextOf(fInit.TableName);
    fMainViewName = TextOf(fInit.MainViewName);
    fDisplayLabel = TextOf(fInit.DisplayLabel);
    fFields = std::make_unique<CRoFieldDef[]>(std::max(fInit.FieldCount, 0));
}

CRoObjectDef::~CRoObjectDef() = default;

const CRoFieldDef& CRoObjectDef::GetFieldDef(int field) const {
    if (field < 0 || field >= fInit.FieldCount)
        throw Exception(QString("%1 hat kein Feld %2.").arg(fTableName).arg(field));
    CRoFieldDef& def = fFields[field];
    if (!def.Name)
        Call<Fn::CRoObjectDef::GetFieldDef>(field, &def);
    return def;
}

void CRoObjectDef::WriteName(BTL::AStream& stream) const {
    stream << fTableName;
    if (Kind() == 2)
        stream << ".S";
    else if (Kind() == 3)
        stream << ".L";
}

CIntVector CRoObjectDef::KeyFieldNos() const {
    return {fInit.KeyFieldNos, fInit.KeyFieldNos + std::clamp(fInit.KeyFieldCount, 0, 16)};
}

CIntVector CRoObjectDef::SecondaryKeyFieldNos() const {
    return {fInit.SecondaryKeyFieldNos, fInit.SecondaryKeyFieldNos + std::clamp(fInit.SecondaryKeyFieldCount, 0, 16)};
}

} // namespace AW

#include "AddIn/Host/RoObjectDef.h"

#include "AddIn/Host/RoDatabase.h"
#include "AddIn/Interface/Functions/ObjectDef.h"
#include "RO/Database.h"
#include "RO/Transfer/Format.h"

namespace KW {
namespace {

namespace F = Fn::CRoObjectDef;
using L = _CRoObjectDef;

static_assert(int(AW::kTA_LookupTable) == RO::CObjectDef::kTA_LookupTable &&
              int(AW::kTA_SecretFields) == RO::CObjectDef::kTA_SecretFields);

/// At most `capacity` of the numbers, and their count.
template <std::size_t N>
int Copy(const std::vector<int>& numbers, int (&target)[N]) {
    const int count = std::min<int>(int(numbers.size()), int(N));
    std::copy_n(numbers.begin(), count, target);
    return count;
}

void Fill(const L& link, AW::CRoObjectDefInit& record) {
    const RO::CObjectDef& def = link.Def();
    record.Database = link.DatabaseObject();
    record.IsMainView = link.IsMainView();
    record.RecordClassNo = def.RecordClassNo;
    record.ClassNo = def.ClassNo;
    record.Kind = def.Kind;
    record.IsLookupTable = def.IsLookupTable;
    record.MainViewName = &def.MainViewName;
    record.TableName = &def.TableName;
    record.DisplayLabel = &def.DisplayLabel;
    // Exchange files and report templates name a table as it is named in the database.
    record.XML_Name = &def.TableName;
    record.LL_Name = &def.TableName;
    record.FieldCount = link.IsMainView() ? int(def.Fields.size()) : def.TableFieldCount;
    record.IndexCount = int(def.Indexes.size());
    record.KeyFieldCount = Copy(def.KeyFieldNos, record.KeyFieldNos);
    record.SecondaryKeyFieldCount = Copy(def.SecondaryKeyFieldNos, record.SecondaryKeyFieldNos);
    record.LinkedName = def.DisplayLabelPlural.isEmpty() ? nullptr : &def.DisplayLabelPlural;
    record.ReferenceCount = std::min<int>(int(def.References.size()), AW::CRoObjectDefInit::kMaxReferences);
    record.ClassNoCount = 0;
    for (int i = 0; i < record.ReferenceCount; ++i) {
        const RO::CReferenceDef& reference = def.References[i];
        record.ReferenceKinds[i] = reference.Kind;
        record.ReferenceTargetClassNos[i] = reference.TargetClassNo;
        if (reference.Kind == RO::CReferenceDef::kRK_Container &&
            record.ClassNoCount < AW::CRoObjectDefInit::kMaxClassNos)
            record.ClassNos[record.ClassNoCount++] = reference.TargetClassNo;
    }
    record.LookupCount = std::min<int>(int(def.Lookups.size()), AW::CRoObjectDefInit::kMaxLookups);
    for (int i = 0; i < record.LookupCount; ++i)
        record.LookupKeyFieldNos[i] = def.Lookups[i].KeyFieldNo;
    record.HasDefaultRow = def.HasDefaultRow;
    record.Strings = def.DefaultSorting;
}

/// A field of the table's definition, or of the main view's for a link of the main view.
const RO::CFieldDef& FieldOf(const L& link, int field) {
    const RO::CObjectDef& def = link.Def();
    const int count = link.IsMainView() ? int(def.Fields.size()) : def.TableFieldCount;
    if (field < 0 || field >= count)
        throw Exception(QString("%1 hat kein Feld %2.").arg(def.TableName).arg(field));
    return def.Fields[field];
}

void Fill(const L& link, int field, AW::CRoFieldDef& record) {
    const RO::CFieldDef& def = FieldOf(link, field);
    record.FieldNo = def.No;
    record.Name = &def.Name;
    record.DialogDisplayLabel = &def.DialogDisplayLabel;
    record.XML_Name = &link.XML_NameOf(def);
    record.DisplayLabel = &def.DisplayLabel;
    record.DisplayHint = &def.DisplayHint;
    record.DataType = def.Type;
    record.Size = def.Size;
    record.DefaultNull = def.Default.IsNull();
    record.Domain = &def.Domain;
    record.ReferenceNo = def.ReferenceNo;
    using D = AW::CRoFieldDef;
    const std::pair<bool, unsigned> flags[] = {{def.IsHiddenCol, D::kHidden},
                                               {def.IsRequired, D::kRequired},
                                               {def.IsReadonly, D::kReadonly},
                                               {def.IsFlag, D::kFlag},
                                               {def.IsBookkeeping, D::kBookkeeping},
                                               {def.IsCustom, D::kCustom},
                                               {def.IsComputed, D::kComputed},
                                               {def.IsSecret, D::kSecret},
                                               {def.IsCounter, D::kCounter},
                                               {def.Protects, D::kProtects},
                                               {def.DefaultsToToday, D::kDefaultsToToday},
                                               {!def.AllowExport, D::kNoExport},
                                               {!def.AllowImportUpdate, D::kNoImportUpdate},
                                               {def.IsViewOnly, D::kViewOnly},
                                               {def.ReferenceNo >= 0, D::kHasReference}};
    record.Flags = 0;
    for (const auto& [set, flag] : flags)
        if (set)
            record.Flags |= flag;
    if (record.Version >= 2)
        record.Default = UTL::CVariant(def.Default);
}

const RO::CReferenceDef& ReferenceOf(const L& link, int reference) {
    const auto& references = link.Def().References;
    if (reference < 0 || reference >= std::ssize(references))
        throw Exception(QString("%1 hat keinen Verweis %2.").arg(link.Def().TableName).arg(reference));
    return references[reference];
}

const RO::CLookupDef& LookupOf(const L& link, int lookup) {
    const auto& lookups = link.Def().Lookups;
    if (lookup < 0 || lookup >= std::ssize(lookups))
        throw Exception(QString("%1 hat keine Nachschlagespalte %2.").arg(link.Def().TableName).arg(lookup));
    return lookups[lookup];
}

/// Fields of the main view are found only through its own definition.
int FieldNoOf(const L& link, const RO::CFieldDef* field) {
    if (!field)
        return -1;
    return !field->IsViewOnly || link.IsMainView() ? field->No : -1;
}

template <class T>
T& Required(T* record) {
    if (!record)
        throw Exception("Das AddIn hat keinen Platz für die Antwort übergeben.");
    return *record;
}

} // namespace

_CRoObjectDef::_CRoObjectDef(_CRoDatabase* database, int classNo, bool mainView)
    : ALink(database->GetKW_AddIn(), nullptr),
      fDatabase(database),
      fDef(&database->Database().Def().getItem(classNo)),
      fMainView(mainView) {
    CreatePartner(F::kClass);
}

const QString& _CRoObjectDef::XML_NameOf(const RO::CFieldDef& field) const {
    if (fXML_Names.empty())
        for (const RO::CFieldDef& each : Def().Fields)
            fXML_Names.push_back(RO::IE::AttributeName(each));
    return fXML_Names.at(field.No);
}

const RO::CObjectDef& _CRoObjectDef::Def() const {
    if (!fDef)
        throw Exception("Diese Definition des AddIns gehört zu keiner Datenbank.");
    return *fDef;
}

AW::AProxy* _CRoObjectDef::DatabaseObject() const {
    return fDatabase ? fDatabase->GetAW_Object() : nullptr;
}

void _CRoObjectDef::RegisterExportFunktions(CFunctionExportMap& map) {
    AddLinkPair<L>(map, F::kClass);
    map.Add(F::Init, Unguarded<[](L& l, AW::CRoObjectDefInit* record) { Fill(l, Required(record)); }>);
    map.Add(F::ContainsAttribute, Unguarded<[](L& l, int attribute) { return l.Def().ContainsAttribute(attribute); }>);
    map.Add(F::GetFieldNo,
            Unguarded<[](L& l, const QString& name) { return FieldNoOf(l, l.Def().Fields.Find(name)); }>);
    map.Add(F::GetFieldNoByXML_Name, Unguarded<[](L& l, const QString& name) {
                const auto& fields = l.Def().Fields;
                const auto found = std::ranges::find_if(fields, [&](const auto& f) { return l.XML_NameOf(f) == name; });
                return FieldNoOf(l, found == fields.end() ? nullptr : &*found);
            }>);
    map.Add(F::GetFieldDef,
            GuardedDb<[](L& l, int field, AW::CRoFieldDef* record) { Fill(l, field, Required(record)); }>);
    map.Add(F::GetIndexDef, GuardedDb<[](L& l, int index, AW::CRoIndexDef* record) {
                const auto& indexes = l.Def().Indexes;
                if (index < 0 || index >= std::ssize(indexes))
                    throw Exception(QString("%1 hat keinen Index %2.").arg(l.Def().TableName).arg(index));
                const RO::CIndexDef& def = indexes[index];
                Required(record) = {.IndexNo = index,
                                    .Name = &def.Name,
                                    .IsUnique = def.IsUnique,
                                    .IsDescending = def.IsDescending,
                                    .FieldNos = def.FieldNos};
            }>);
    map.Add(F::GetForeignKeyFieldNos, GuardedDb<[](L& l, int reference, AW::CIntVector* fields) {
                Required(fields) = ReferenceOf(l, reference).KeyFieldNos;
            }>);
    map.Add(F::GetLookupKeyFieldNos, GuardedDb<[](L& l, int lookup, AW::CIntVector* fields) {
                Required(fields) = {LookupOf(l, lookup).KeyFieldNo};
            }>);
    map.Add(F::GetResultFieldNos, GuardedDb<[](L& l, int lookup, AW::CIntVector* fields) {
                Required(fields) = LookupOf(l, lookup).ResultFieldNos;
            }>);
    map.Add(F::GetLookupResultFieldNos, GuardedDb<[](L& l, int lookup, AW::CIntVector* fields) {
                Required(fields) = LookupOf(l, lookup).LookupResultFieldNos;
            }>);
    map.Add(F::GetReferenceDef, GuardedDb<[](L& l, int reference, AW::CRoReferenceDef* record) {
                const RO::CReferenceDef& def = ReferenceOf(l, reference);
                AW::CRoReferenceDef& filled = Required(record);
                filled.ReferenceNo = def.No;
                filled.Kind = def.Kind;
                filled.TargetClassNo = def.TargetClassNo;
                filled.AlternativeClassNo = def.AlternativeClassNo;
            }>);
}

} // namespace KW

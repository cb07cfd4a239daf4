#include "RO/ObjectDef.h"

#include "DB/Filter/FilterColumns.h"
#include "DB/Query.h"
#include "RO/Definitions/DefLinker.h"

#include <ranges>

namespace RO {

QString CFieldDef::SqlName() const {
    const auto isPlain = [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'$';
    };
    if (!IsCustom || std::ranges::all_of(Name, isPlain))
        return Name;
    return '"' + QString(Name).replace("\"", "\"\"") + '"';
}

QString CFieldDef::SqlType() const {
    switch (Type) {
    case kFT_String:
        return QString("varchar(%1)").arg(Size);
    case kFT_SmallInt:
        return "smallint";
    case kFT_Integer:
        return "integer";
    case kFT_Largeint:
        return "bigint";
    case kFT_Float:
        return "double precision";
    case kFT_Currency:
        return "numeric(18,4)";
    case kFT_Date:
        return "date";
    case kFT_Time:
        return "time";
    case kFT_DateTime:
        return "timestamp";
    case kFT_Memo:
        return "blob sub_type text";
    case kFT_Blob:
        return "blob";
    }
    throw Exception(QString("Das Feld %1 hat einen unbekannten Typ.").arg(Name));
}

const CFieldDef* CFieldDefs::Find(const QString& name) const {
    const auto found = std::ranges::find_if(*this, [&](const CFieldDef& field) {
        return field.Name.size() == name.size() && field.Name.compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == end() ? nullptr : &*found;
}

int CFieldDefs::GetFieldNo(const QString& name) const {
    const auto* field = Find(name);
    return field ? field->No : -1;
}

std::vector<int> CObjectDef::GetListFieldNos() const {
    std::vector<int> shown;
    for (const auto& field : Fields)
        if (!field.IsHiddenCol)
            shown.push_back(field.No);
    // As an unsigned number, -1 comes last.
    std::ranges::stable_sort(shown, {}, [this](int no) { return static_cast<unsigned>(Fields[no].GridIndex); });
    return shown;
}

int ADatabaseDef::GetClassNo(int classId) const {
    return getItem(classId).ClassNo;
}

int ADatabaseDef::GetClassID(int classNo) const {
    return getItem(classNo).ClassNo;
}

bool CObjectDef::ContainsAttribute(int attribute) const {
    const auto fieldsAre = [this](bool CFieldDef::*property) {
        return std::ranges::any_of(Fields | std::views::take(TableFieldCount), property);
    };
    switch (attribute) {
    case kTA_LookupTable:
        return IsLookupTable;
    case kTA_Internal:
        return IsInternal;
    case kTA_DefaultRow:
        return HasDefaultRow;
    case kTA_View:
        return HasView();
    case kTA_DrawnKeys:
        return !KeyGenerator.isEmpty();
    case kTA_NumberedItems:
        return ItemNoFieldNo >= 0;
    case kTA_ComputedFields:
        return fieldsAre(&CFieldDef::IsComputed);
    case kTA_SecretFields:
        return fieldsAre(&CFieldDef::IsSecret);
    default:
        return false;
    }
}

ADatabaseDef::ADatabaseDef(const QString& folder) : fFolder(folder) {
    CDefReader reader(*this);
    reader.ReadFile("Database.def");
    CDefLinker(*this, reader).Link();
}

ADatabaseDef::~ADatabaseDef() = default;

int ADatabaseDef::getDefNo() const {
    return fDefNo;
}

const QString& ADatabaseDef::getInfoTable() const {
    return fInfoTable;
}

CObjectDefs::~CObjectDefs() = default;

int CObjectDefs::getCount() const {
    return static_cast<int>(fDefs.size());
}

const CObjectDef* CObjectDefs::Find(int classNo) const {
    return classNo >= 0 && classNo < getCount() ? fDefs[classNo].get() : nullptr;
}

const CObjectDef& CObjectDefs::getItem(int classNo) const {
    if (const auto* def = Find(classNo))
        return *def;
    throw EListError(QString("Zur Datensatzklasse %1 gibt es keine Tabelle.").arg(classNo));
}

CObjectDef& CObjectDefs::Edit(int classNo) {
    return *fDefs[getItem(classNo).RecordClassNo];
}

const CObjectDef* CObjectDefs::FindDef(const QString& table, CObjectDef::EKind kind) const {
    for (const auto& def : fDefs)
        if (def && def->Kind == kind && def->TableName.compare(table, Qt::CaseInsensitive) == 0)
            return def.get();
    return nullptr;
}

const CObjectDef* CObjectDefs::FindRecordDef(const QString& table) const {
    return FindDef(table, CObjectDef::kOK_Record);
}

const CObjectDef* CObjectDefs::FindSetDef(const QString& table) const {
    return FindDef(table, CObjectDef::kOK_Set);
}

const CObjectDef* CObjectDefs::FindListDef(const QString& table) const {
    return FindDef(table, CObjectDef::kOK_List);
}

const CObjectDef* CObjectDefs::FindRecordDefOfMainView(const QString& view) const {
    for (const auto& def : fDefs)
        if (def && def->Kind == CObjectDef::kOK_Record && def->MainViewName.compare(view, Qt::CaseInsensitive) == 0)
            return def.get();
    return nullptr;
}

const std::vector<const CObjectDef*>& ADatabaseDef::GetPrioritySequence() const {
    return fPrioritySequence;
}

const QStringList& ADatabaseDef::Generators() const {
    return fGenerators;
}

namespace {

void CopyPresentation(const CFieldDef& from, CFieldDef& to) {
    to.DisplayLabel = from.DisplayLabel.isEmpty() ? to.Name : from.DisplayLabel;
    to.DialogDisplayLabel = from.DialogDisplayLabel.isEmpty() ? to.DisplayLabel : from.DialogDisplayLabel;
    to.DisplayHint = from.DisplayHint;
    to.LL_Name = from.LL_Name;
    to.GridIndex = from.GridIndex;
    to.IsHiddenCol = from.IsHiddenCol;
    to.AllowExport = from.AllowExport;
    to.AllowImportUpdate = from.AllowImportUpdate;
}

} // namespace

void ADatabaseDef::SetCustomFields(int classNo, const std::vector<CFieldDef>& fields) {
    auto& def = Edit(classNo);
    std::vector<CFieldDef> custom;
    for (const auto& wanted : fields) {
        auto& field = custom.emplace_back();
        field.Name = wanted.Name;
        field.Type = wanted.Type;
        field.Size = wanted.Type == kFT_String ? wanted.Size : 0;
        field.IsCustom = true;
        const auto* before = def.Fields.Find(wanted.Name);
        CopyPresentation(before ? *before : wanted, field);
    }

    const int firstViewField = def.TableFieldCount;
    const int removed = static_cast<int>(std::erase_if(def.Fields, [](const auto& field) { return field.IsCustom; }));
    def.Fields.insert(def.Fields.begin() + firstViewField - removed, custom.begin(), custom.end());
    const int shift = static_cast<int>(custom.size()) - removed;
    def.TableFieldCount += shift;
    for (int no = 0; auto& field : def.Fields)
        field.No = no++;

    const auto follow = [&](int& no) { no += no >= firstViewField ? shift : 0; };
    follow(def.DisplayFieldNo);
    for (auto& lookup : def.Lookups)
        std::ranges::for_each(lookup.ResultFieldNos, follow);
    UpdateContainersOf(def);
}

void ADatabaseDef::SetPresentation(int classNo, const CFieldDef& presentation) {
    auto& def = Edit(classNo);
    if (const int no = def.Fields.GetFieldNo(presentation.Name); no >= 0) {
        CopyPresentation(presentation, def.Fields[no]);
        UpdateContainersOf(def);
    }
}

void ADatabaseDef::UpdateContainersOf(const CObjectDef& record) {
    for (const auto& def : fDefs) {
        if (!def || def->Kind == CObjectDef::kOK_Record || def->RecordClassNo != record.ClassNo)
            continue;
        def->Fields = record.Fields;
        def->TableFieldCount = record.TableFieldCount;
        def->DisplayFieldNo = record.DisplayFieldNo;
    }
}

namespace {

std::shared_ptr<const DB::CLookupPath> LookupPathOf(const CObjectDefs& defs, const CObjectDef& def, int fieldNo,
                                                    int depth = 0) {
    constexpr int kMaxDepth = 4;
    for (const CLookupDef& lookup : def.Lookups) {
        const auto result = std::ranges::find(lookup.ResultFieldNos, fieldNo);
        if (result == lookup.ResultFieldNos.end() || lookup.TargetClassNo == kNoClass || depth > kMaxDepth)
            continue;
        const int targetFieldNo = lookup.LookupResultFieldNos[result - lookup.ResultFieldNos.begin()];
        const CObjectDef* target = defs.Find(lookup.TargetClassNo);
        if (targetFieldNo < 0 || !target || target->KeyFieldNos.size() != 1)
            return nullptr;
        const CFieldDef& shown = target->Fields[targetFieldNo];
        return std::make_shared<const DB::CLookupPath>(DB::CLookupPath{
            def.Fields[lookup.KeyFieldNo].Name, shown.IsStored() ? target->TableName : target->MainViewName,
            target->KeyField().Name, shown.Name, LookupPathOf(defs, *target, targetFieldNo, depth + 1)});
    }
    return nullptr;
}

} // namespace

void SetLookupPaths(TCTL_Query& query, const CObjectDefs& defs, const CObjectDef& def) {
    for (const CLookupDef& lookup : def.Lookups)
        for (const int fieldNo : lookup.ResultFieldNos)
            if (auto path = LookupPathOf(defs, def, fieldNo))
                query.SetLookupPath(def.Fields[fieldNo].Name, std::move(path));
}

} // namespace RO

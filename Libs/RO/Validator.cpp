#include "RO/Validator.h"

#include "RO/Engine.h"

#include <ranges>

namespace RO {
namespace {

/// Owners do not nest deeper; this only ends the walk through a table that owns itself.
constexpr int kMaxOwnerDepth = 6;

[[noreturn]] void Raise(const DB::XDatabase& error, const QString& message, const QString& field) {
    throw DB::XDatabase(message, error.Code(), error.Arguments(), field);
}

/// 0, -1 and -2 stand for "none" where no constraint asks for a row.
bool MeansNone(const CKey& key) {
    const Variant& value = key.front();
    return value.IsText() ? value.ToString().isEmpty() : value.ToInt64() <= 0 && value.ToInt64() >= -2;
}

std::vector<std::pair<int, TID>> FindRecords(CEngine& engine, const CRecordManager& table,
                                             const CCondition& condition) {
    std::vector<std::pair<int, TID>> records;
    const QString key = table.NamesOf({table.Def.KeyFieldNos.front()});
    auto rows = engine.Connection().SelectWith("select " + key + " from " + table.Name + " where " + condition.Text,
                                               condition.Params);
    while (rows.Next())
        records.emplace_back(table.Def.ClassNo, rows[0].IsText() ? 0 : rows[0].ToInt64());
    return records;
}

CCondition Except(CCondition condition, const CCondition& excluded) {
    condition.Text += " and not (" + excluded.Text + ")";
    std::ranges::copy(excluded.Params, std::back_inserter(condition.Params));
    return condition;
}

/// Gathers the referring records into one finding for each class.
void Note(const std::vector<std::pair<int, TID>>& records, const CReferenceDef& reference, CValidations& found) {
    if (records.empty())
        return;
    auto finding =
        std::ranges::find(found, records.front().first, [](const CValidation& v) { return v.Records.front().first; });
    if (finding == found.end())
        finding = found.insert(finding, {.Kind = CValidation::kVK_StillReferenced, .No = reference.No});
    std::ranges::copy(records, std::back_inserter(finding->Records));
}

} // namespace

CValidator::CValidator(CEngine& engine, CRecordManager& table, CRow row)
    : fEngine(engine), fTable(table), fDef(table.Def), fRow(std::move(row)) {}

QString CValidator::LabelOf(int field) const {
    const CFieldDef& def = fDef.Fields[field];
    return "„" + def.DialogDisplayLabel + "“";
}

CValidations CValidator::Required() const {
    CValidations found;
    for (const CFieldDef& field : fDef.Fields | std::views::take(fDef.TableFieldCount))
        if (field.IsRequired && field.IsStored() && fRow[field.No].IsNull())
            found.push_back({.Kind = CValidation::kVK_Required,
                             .Message = QString("Das Feld %1 muss ausgefüllt werden.").arg(LabelOf(field.No)),
                             .FieldNos = {field.No}});
    return found;
}

bool CValidator::TargetExists(const CReferenceDef& reference, const CKey& key) const {
    for (const int classNo : {reference.TargetClassNo, reference.AlternativeClassNo}) {
        if (classNo == kNoClass)
            continue;
        // A new record is saved before the one that refers to it.
        if (const ARecord* held = fEngine.HeldRecord(classNo, key); held && held->getIsNew())
            return true;
        const CRecordManager& target = fEngine.RecordManagerOf(classNo);
        if (!FindRecords(fEngine, target, target.Matching(TargetFieldsOf(fEngine.Def(), reference), key)).empty())
            return true;
    }
    return false;
}

CValidations CValidator::References() const {
    CValidations found;
    for (const CReferenceDef& reference : fDef.References | std::views::filter(IsOutgoing)) {
        const CObjectDef* target = fEngine.Def().Find(reference.TargetClassNo);
        const CKey key = ValuesOf(fRow, reference.KeyFieldNos);
        if (!target || HasNull(key) || (reference.Kind == CReferenceDef::kRK_Loose && MeansNone(key)) ||
            TargetExists(reference, key))
            continue;
        found.push_back({.Kind = CValidation::kVK_Reference,
                         .Message = QString("Der im Feld %1 gewählte Eintrag ist in „%2“ nicht (mehr) vorhanden.")
                                        .arg(LabelOf(reference.KeyFieldNos.front()), target->DisplayLabelPlural),
                         .FieldNos = reference.KeyFieldNos,
                         .No = reference.No});
    }
    return found;
}

CValidation CValidator::Duplicate(const CFieldNos& fields, int indexNo) const {
    // The user knows the values that were typed, but not the keys of what was chosen.
    CFieldNos ordered = fields;
    std::ranges::stable_partition(ordered, [&](int field) { return fDef.Fields[field].ReferenceNo < 0; });
    QStringList terms;
    for (const int field : ordered)
        terms << (fDef.Fields[field].ReferenceNo < 0
                      ? "dem Wert „" + fRow[field].ToString() + "“ im Feld " + LabelOf(field)
                      : "demselben Eintrag im Feld " + LabelOf(field));
    return {.Kind = CValidation::kVK_Unique,
            .Message = QString("In „%1“ gibt es bereits einen Datensatz mit %2.")
                           .arg(fDef.DisplayLabelPlural, terms.join(" und ")),
            .FieldNos = ordered,
            .No = indexNo};
}

CValidations CValidator::Unique() const {
    CValidations found;
    const CCondition self = fTable.Matching(fDef.KeyFieldNos, ValuesOf(fRow, fDef.KeyFieldNos));
    for (int indexNo = 0; indexNo < std::ssize(fDef.Indexes); ++indexNo) {
        const CIndexDef& index = fDef.Indexes[indexNo];
        const CKey values = ValuesOf(fRow, index.FieldNos);
        // As the database sees it: rows that are null throughout never collide.
        if (!index.IsUnique || std::ranges::all_of(values, &Variant::IsNull))
            continue;
        auto others = FindRecords(fEngine, fTable, Except(fTable.Matching(index.FieldNos, values), self));
        if (!others.empty()) {
            found.push_back(Duplicate(index.FieldNos, indexNo));
            found.back().Records = std::move(others);
        }
    }
    return found;
}

CValidations CValidator::Unreferenced(bool includeOwned) const {
    CValidations found;
    FindReferrers(fTable, fRow, includeOwned, 0, found);
    for (CValidation& validation : found)
        validation.Message = QString("Der Datensatz wird noch verwendet von: %1 (%2).")
                                 .arg(fEngine.Def().getItem(validation.Records.front().first).DisplayLabelPlural)
                                 .arg(validation.Records.size());
    return found;
}

void CValidator::FindReferrers(const CRecordManager& table, const CRow& row, bool includeOwned, int depth,
                               CValidations& found) const {
    for (const auto& [def, reference] : table.Referrers) {
        const bool isOwned = reference->Kind == CReferenceDef::kRK_Owner;
        const CKey values = ValuesOf(row, TargetFieldsOf(fEngine.Def(), *reference));
        if (reference->Kind == CReferenceDef::kRK_Loose || HasNull(values))
            continue;
        const CRecordManager& referrer = fEngine.RecordManagerOf(def->ClassNo);
        const CCondition referring = referrer.Matching(reference->KeyFieldNos, values);
        if (!isOwned || includeOwned)
            Note(FindRecords(fEngine, referrer, referring), *reference, found);
        if (!isOwned || referrer.Referrers.empty() || depth == kMaxOwnerDepth)
            continue;
        std::vector<CRow> owned;
        for (auto rows = fEngine.Connection().SelectWith(referrer.Select(referring.Text), referring.Params);
             rows.Next();)
            owned.push_back(rows.Row());
        for (const CRow& ownedRow : owned)
            FindReferrers(referrer, ownedRow, includeOwned, depth + 1, found);
    }
}

void CValidator::ExplainWriteError(const DB::XDatabase& error) const {
    CValidations found;
    if (error.IsUniqueViolation()) {
        // By name, since the other row may be one that a second workstation has not committed yet.
        for (int indexNo = 0; indexNo < std::ssize(fDef.Indexes); ++indexNo)
            if (error.Arguments().contains(fDef.Indexes[indexNo].Name))
                found.push_back(Duplicate(fDef.Indexes[indexNo].FieldNos, indexNo));
        if (found.empty())
            found = Unique();
        if (found.empty())
            found.push_back(Duplicate(fDef.KeyFieldNos, -1));
    } else if (error.Code() == DB::kErr_NotValid) {
        found = Required();
    } else if (error.Code() == DB::kErr_ForeignKey) {
        found = References();
        std::erase_if(found,
                      [&](const CValidation& v) { return fDef.References[v.No].Kind == CReferenceDef::kRK_Loose; });
    }
    if (!found.empty())
        Raise(error, found.GetMessage(), fDef.Fields[found.front().FieldNos.front()].Name);
}

void RaiseDeleted(const CObjectDef& def) {
    throw EDatabaseError(QString("Der Datensatz (%1) kann nicht gespeichert werden, weil er inzwischen gelöscht wurde.")
                             .arg(def.DisplayLabel));
}

void CheckDeletable(const CObjectDef& def, const CKey& key) {
    if (def.HasDefaultRow && key.size() == 1 && key.front().ToInt64() == -1)
        throw EDatabaseError(
            QString("Der Standardeintrag in „%1“ kann nicht gelöscht werden.").arg(def.DisplayLabelPlural));
}

void ExplainDeleteError(CEngine& engine, CRecordManager& table, const CKey& key, const DB::XDatabase& error) {
    const CRecordPtr record = error.Code() == DB::kErr_ForeignKey ? engine.ReadRecord(table, key) : nullptr;
    if (!record)
        return;
    if (const CValidations users = record->ValidateUnreferenced(false); !users.empty())
        Raise(error,
              QString("%1 „%2“ kann nicht gelöscht werden.\n%3")
                  .arg(table.Def.DisplayLabel, record->GetDisplayText(), users.GetMessage()),
              {});
}

} // namespace RO

#include "RO/Transfer/Selection.h"

#include "RO/Database.h"
#include "RO/Transfer/Format.h"

namespace RO::IE {
namespace {

bool IsDefaultRow(const CObjectDef& def, const CSelection::TKey& key) {
    return def.HasDefaultRow && key == CSelection::TKey(kDefaultKey);
}

bool MakesContainer(const CRecordManager& items, const CReferenceDef& reference) {
    return std::ranges::any_of(
        items.Containers, [&](const CObjectDef* container) { return container->KeyFieldNos == reference.KeyFieldNos; });
}

} // namespace

CSelection::CSelection(ADatabase& database, const CIE_ExportFilters& filters, const std::function<void()>& poll)
    : fDatabase(database) {
    for (const CObjectDef* def : database.Def().GetPrioritySequence())
        fParts.emplace(def->ClassNo, CPart{*database.GetRecordManager(def->ClassNo)});
    for (const CIE_ExportFilter& filter : filters)
        AddMain(filter);
    for (; !fOpen.empty(); fOpen.pop_front()) {
        poll();
        Visit(fOpen.front());
    }
    NumberRecords();
}

Variant CSelection::ValueOf(const TKey& key) {
    return std::visit([](const auto& value) { return Variant(value); }, key);
}

TID CSelection::NumberOf(const CReferenceDef& reference, TID key) const {
    for (const int classNo : {reference.TargetClassNo, reference.AlternativeClassNo}) {
        if (classNo == kNoClass)
            continue;
        const auto& numbers = PartOf(classNo).Numbers;
        if (const auto found = numbers.find(key); found != numbers.end())
            return found->second;
    }
    return IsSpecialKey(key) ? key : kDefaultKey;
}

void CSelection::AddMain(const CIE_ExportFilter& filter) {
    const CObjectDef* named = fDatabase.Def().Find(filter.ClassNo);
    if (!named)
        return;
    CPart& part = fParts.at(named->RecordClassNo);
    const CObjectDef& def = part.Table.Def;
    if (!Travels(def))
        throw Exception(QString("%1 können nicht exportiert werden.").arg(def.DisplayLabelPlural));

    const bool takesAll = filter.Condition.trimmed().isEmpty();
    const QString source = takesAll ? part.Table.Name : DB::QuoteName(def.MainViewName) + " where " + filter.Condition;
    for (auto rows = fDatabase.Connection().Select("select " + def.KeyField().SqlName() + " from " + source);
         rows.Next();)
        Add(part, rows[0], true);
    part.IsWhole |= takesAll;
}

void CSelection::Add(CPart& part, const Variant& key, bool isMain) {
    const TKey id = key.IsText() ? TKey(key.ToString()) : TKey(key.ToInt64());
    if (part.Numbers.emplace(id, 0).second)
        fOpen.push_back({&part, id, isMain});
}

void CSelection::Visit(const CVisit& visit) {
    const ADatabaseDef& definitions = fDatabase.Def();
    const CObjectDef& def = visit.Part->Table.Def;
    for (const CReferenceDef& reference : def.References) {
        if (!IsOutgoing(reference))
            continue;
        Follow(visit, reference.KeyFieldNos, fParts.at(reference.TargetClassNo),
               TargetFieldsOf(definitions, reference));
        if (reference.AlternativeClassNo != kNoClass) {
            CPart& other = fParts.at(reference.AlternativeClassNo);
            Follow(visit, reference.KeyFieldNos, other, other.Table.Def.KeyFieldNos);
        }
    }
    for (const auto& [referrer, reference] : visit.Part->Table.Referrers) {
        CPart& items = fParts.at(referrer->ClassNo);
        const bool isOwned = (reference->Kind == CReferenceDef::kRK_Owner && !IsDefaultRow(def, visit.Key)) ||
                             (visit.IsMain && MakesContainer(items.Table, *reference));
        const bool isExtension = reference->KeyFieldNos == referrer->KeyFieldNos;
        if (isOwned || isExtension)
            Follow(visit, TargetFieldsOf(definitions, *reference), items, reference->KeyFieldNos);
    }
}

void CSelection::Follow(const CVisit& visit, const CFieldNos& fields, CPart& to, const CFieldNos& toFields) {
    const CRecordManager& from = visit.Part->Table;
    if (to.IsWhole || !Travels(to.Table.Def))
        return;
    QStringList terms;
    for (std::size_t i = 0; i < fields.size(); ++i)
        terms << "T." + to.Table.NamesOf({toFields[i]}) + " = F." + from.NamesOf({fields[i]});
    // An outer join fixes the order in which the tables are read, whatever the statistics of their indexes say.
    const QString sql = QString("select T.%1 from %2 F left join %3 T on %4 where F.%5 = ?")
                            .arg(to.Table.Def.KeyField().SqlName(), from.Name, to.Table.Name, terms.join(" and "),
                                 from.Def.KeyField().SqlName());
    for (auto rows = fDatabase.Connection().Select(sql, ValueOf(visit.Key)); rows.Next();)
        if (const Variant key = rows[0]; !key.IsNull())
            Add(to, key, false);
}

void CSelection::NumberRecords() {
    TID last = 0;
    for (const CObjectDef* def : fDatabase.Def().GetPrioritySequence()) {
        auto& numbers = fParts.at(def->ClassNo).Numbers;
        if (def->HasDefaultRow)
            numbers.erase(kDefaultKey);
        fCount += std::ssize(numbers);
        if (HasLocalKeys(*def))
            for (auto& [key, number] : numbers)
                number = ++last;
    }
}

} // namespace RO::IE

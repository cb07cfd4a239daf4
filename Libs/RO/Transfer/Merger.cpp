#include "RO/Transfer/Merger.h"

#include "Platform/Secrets.h"
#include "RO/Database.h"
#include "RO/Transfer/Format.h"

#include <ranges>

namespace RO::IE {
namespace {

constexpr int kKeysPerDraw = 200;

bool IsGiven(const Variant& value) {
    return value.Type() != kVar_Empty;
}

/// The values to write, where a password that a file names as typed becomes its hash: the database holds only that.
CKey WrittenValues(const CObjectDef& def, const CRow& row, const CFieldNos& fields) {
    CKey values = ValuesOf(row, fields);
    for (std::size_t at = 0; at < fields.size(); ++at)
        if (def.Fields[fields[at]].IsHashed && !values[at].IsNull())
            values[at] = Platform::HashedPassword(values[at].ToString());
    return values;
}

/// The stored value and the file's.
bool IsSame(const CFieldDef& field, const Variant& left, const Variant& right) {
    if (left == right)
        return true;
    // A file may name a password as typed, which the stored hash is then of; a hash of its own has another salt.
    if (field.IsHashed)
        return !left.IsNull() && !right.IsNull() && Platform::VerifyPassword(right.ToString(), left.ToString());
    // The database holds amounts and times more coarsely than a double does.
    const bool isRounded = field.Type == kFT_Currency || field.Type == kFT_DateTime;
    return isRounded && !left.IsNull() && !right.IsNull() && ToText(field, left) == ToText(field, right);
}

bool IsProtected(const CObjectDef& def, const CRow& row) {
    return std::ranges::any_of(def.Fields,
                               [&](const CFieldDef& field) { return field.Protects && row[field.No].ToBool(); });
}

QString LabelsOf(const CObjectDef& def, const CFieldNos& fields) {
    QStringList labels;
    for (const int field : fields)
        labels << def.Fields[field].DialogDisplayLabel;
    return labels.join(", ");
}

QString Describe(const CObjectDef& def, const CRow& row) {
    if (def.DisplayFieldNo >= def.TableFieldCount)
        return def.DisplayLabel;
    return QString("%1 „%2“").arg(def.DisplayLabel, row[def.DisplayFieldNo].ToString());
}

} // namespace

CMerger::CMerger(ADatabase& database, bool keepExisting)
    : fDatabase(database), fConnection(database.Connection()), fKeepExisting(keepExisting) {}

CMerger::CTarget& CMerger::TargetOf(const CObjectDef& def) {
    if (const auto found = fTargets.find(def.ClassNo); found != fTargets.end())
        return found->second;

    CTarget& target = fTargets.emplace(def.ClassNo, CTarget{*fDatabase.GetRecordManager(def.ClassNo)}).first->second;
    for (int field = 0; field < def.TableFieldCount; ++field)
        if (const CReferenceDef* reference = LocalReferenceOf(fDatabase.Def(), def, field))
            target.Links.emplace_back(field, reference);
    target.MatchFields = HasLocalKeys(def) ? def.SecondaryKeyFieldNos : def.KeyFieldNos;
    target.WasEmpty = HasLocalKeys(def) && !fConnection.Select("select first 1 1 from " + target.Table.Name).Next();
    target.Table.Stamp(
        true, fDatabase.AuditInfo, [](int) { return false; },
        [&](int field, const Variant& value) { target.InsertStamps.emplace_back(field, value); });
    return target;
}

void CMerger::Merge(const CObjectDef& def, CRow& row, qint64 line) {
    CTarget& target = TargetOf(def);
    // A row that nothing refers to needs no key; its place in the file then stands for one.
    TID fileKey = std::numeric_limits<TID>::min() + std::ssize(target.Outcomes);
    if (const Variant& key = row[def.KeyField().No]; HasLocalKeys(def) && !key.IsNull())
        fileKey = key.ToInt64();
    // The row -1 is matched with the stored one and brings its changes like any other.
    const bool isDefaultRow = def.HasDefaultRow && fileKey == kDefaultKey;
    if ((IsSpecialKey(fileKey) && !isDefaultRow) || target.Outcomes.contains(fileKey))
        throw Exception(QString("Der Schlüssel %1 ist in %2 schon vergeben.").arg(fileKey).arg(def.TableName));

    for (const CFieldDef& field : def.Fields | std::views::take(def.TableFieldCount))
        if (field.IsCaseless && IsGiven(row[field.No]) && !row[field.No].IsNull())
            row[field.No] = Variant(CFieldDef::CaselessName(row[field.No].ToString()));
    CContext context = Translate(target, row, fileKey, line);
    context.IsDefaultRow = isDefaultRow;
    const COutcome outcome = Store(target, row, context, line);
    target.Outcomes.emplace(fileKey, outcome);
    ++(outcome.State == kInserted  ? target.Counts.Inserted
       : outcome.State == kUpdated ? target.Counts.Updated
                                   : target.Counts.Unchanged);
}

const CMerger::COutcome* CMerger::Resolve(const CReferenceDef& reference, TID fileKey) const {
    for (const int classNo : {reference.TargetClassNo, reference.AlternativeClassNo}) {
        const auto target = fTargets.find(classNo);
        if (target == fTargets.end())
            continue;
        if (const auto found = target->second.Outcomes.find(fileKey); found != target->second.Outcomes.end())
            return &found->second;
    }
    return nullptr;
}

CMerger::CContext CMerger::Translate(CTarget& target, CRow& row, TID fileKey, qint64 line) {
    CContext context{.CannotExist = target.WasEmpty};
    for (const auto& [fieldNo, reference] : target.Links) {
        Variant& value = row[fieldNo];
        if (value.IsNull() || IsSpecialKey(value.ToInt64()))
            continue;
        const CFieldDef& field = target.Table.Def.Fields[fieldNo];
        const bool matches = std::ranges::count(target.MatchFields, fieldNo) > 0;
        if (const COutcome* referred = Resolve(*reference, value.ToInt64())) {
            value = referred->Key;
            context.CannotExist |= matches && referred->State == kInserted && HasLocalKeys(target.Table.Def);
            context.HasProtectedOwner |= reference->Kind == CReferenceDef::kRK_Owner && referred->State == kProtected;
        } else if (matches || field.IsRequired || reference->Kind == CReferenceDef::kRK_Owner) {
            throw Exception(QString("%1 verweist auf den Datensatz %2, der in der Datei vorher stehen muss.")
                                .arg(NameOf(field), value.ToString()));
        } else {
            fForwards.push_back({&target, fileKey, fieldNo, reference, value.ToInt64(), line});
            value = Variant();
        }
    }
    return context;
}

CMerger::COutcome CMerger::Store(CTarget& target, CRow& row, const CContext& context, qint64 line) {
    const CObjectDef& def = target.Table.Def;
    std::optional<CRow> twin;
    if (context.IsDefaultRow) {
        auto rows = fConnection.Select(target.Table.SelectByKey, kDefaultKey);
        if (!rows.Next()) {
            ++fFixedCount;
            Log(QString("Zeile %1: %2: Der Standardeintrag fehlt in der Datenbank; die Zeile wurde nicht übernommen.")
                    .arg(line)
                    .arg(def.DisplayLabelPlural));
            return {.Key = kDefaultKey, .State = kUnchanged};
        }
        twin = rows.Row();
    } else if (!context.CannotExist) {
        twin = FindTwin(target, row);
    }
    const auto keyOf = [&](const CRow& values) { return def.IsLookupTable ? 0 : values[def.KeyField().No].ToInt64(); };

    COutcome outcome{.Key = twin ? keyOf(*twin) : kDefaultKey};
    if (context.HasProtectedOwner || (twin && IsProtected(def, *twin))) {
        outcome.State = kProtected;
        if (!twin || !Differences(target, *twin, row).empty()) {
            ++fRefusedCount;
            Log(QString("Zeile %1: %2 weicht ab, ist aber geschützt und wurde nicht übernommen.")
                    .arg(line)
                    .arg(Describe(def, row)));
        }
    } else if (twin) {
        outcome.State = Reconcile(target, *twin, row, line);
    } else {
        Insert(target, row);
        outcome.Key = keyOf(row);
    }
    if (HasLocalKeys(def))
        target.Claimed.insert(outcome.Key);
    return outcome;
}

std::optional<CRow> CMerger::FindTwin(CTarget& target, const CRow& row) {
    if (target.MatchFields.empty())
        return {};
    const CObjectDef& def = target.Table.Def;
    const CCondition condition = MatchCondition(target, row);
    // Keys only, and sorted here: the database would sort whole rows.
    std::vector<Variant> keys;
    const QString sql =
        "select " + def.KeyField().SqlName() + " from " + target.Table.Name + " where " + condition.Text;
    for (auto rows = fConnection.SelectWith(sql, condition.Params); rows.Next();)
        if (!HasLocalKeys(def) || !target.Claimed.contains(rows[0].ToInt64()))
            keys.push_back(rows[0]);
    std::ranges::sort(keys, {}, &Variant::ToInt64);

    // Of several that share the match columns, the first of those that differ least.
    std::optional<CRow> best;
    std::size_t fewest = row.size();
    for (const Variant& key : keys) {
        auto rows = fConnection.Select(target.Table.SelectByKey, key);
        if (!rows.Next())
            continue;
        CRow stored = rows.Row();
        if (const auto count = keys.size() > 1 ? Differences(target, stored, row).size() : 0; count < fewest) {
            best = std::move(stored);
            fewest = count;
        }
        if (fewest == 0)
            break;
    }
    return best;
}

CCondition CMerger::MatchCondition(const CTarget& target, const CRow& row) const {
    CCondition condition;
    QStringList terms;
    for (const int fieldNo : target.MatchFields) {
        const CFieldDef& field = target.Table.Def.Fields[fieldNo];
        const Variant value = IsGiven(row[fieldNo]) ? row[fieldNo] : DefaultOf(field);
        if (value.IsNull()) {
            terms << field.SqlName() + " is null";
            continue;
        }
        // Thousands of records share a day, so its index would only slow the search.
        // A caseless name stored by an earlier version may still be in small letters.
        const QString term = field.IsCaseless         ? "upper(" + field.SqlName() + ") = ?"
                             : field.Type == kFT_Date ? field.SqlName() + " + 0 = ?"
                                                      : field.SqlName() + " = ?";
        const QString dangling = value == Variant(kDefaultKey) ? DanglingCondition(target, fieldNo) : QString();
        terms << (dangling.isEmpty() ? term : "(" + term + " or " + dangling + ")");
        condition.Params.push_back(value);
    }
    condition.Text = terms.join(" and ");
    return condition;
}

QString CMerger::DanglingCondition(const CTarget& target, int fieldNo) const {
    const auto link = std::ranges::find_if(target.Links, [&](const auto& link) { return link.first == fieldNo; });
    if (link == target.Links.end() || link->second->Kind != CReferenceDef::kRK_Loose || !HasLocalKeys(target.Table.Def))
        return {};
    const QString column = target.Table.Name + "." + target.Table.NamesOf({fieldNo});
    QString condition = column + " not between -2 and 0";
    for (const int classNo : {link->second->TargetClassNo, link->second->AlternativeClassNo})
        if (const CObjectDef* other = fDatabase.Def().Find(classNo))
            condition += QString(" and not exists (select 1 from %1 O where O.%2 = %3)")
                             .arg(DB::QuoteName(other->TableName), other->KeyField().SqlName(), column);
    return condition;
}

CFieldNos CMerger::Differences(const CTarget& target, const CRow& stored, const CRow& row) const {
    const CRecordManager& table = target.Table;
    const int keyField = table.Def.KeyField().No;
    // An export says -1 for the key of a deleted record.
    const auto dangles = [&](int field) {
        const QString condition = DanglingCondition(target, field);
        return !condition.isEmpty() &&
               fConnection.Select(table.Select(table.KeyCondition + " and " + condition), stored[keyField]).Next();
    };
    CFieldNos fields;
    for (int no = 0; no < table.Def.TableFieldCount; ++no) {
        const CFieldDef& field = table.Def.Fields[no];
        if (no == keyField || !IsGiven(row[no]) || !field.AllowImportUpdate || IsSame(field, stored[no], row[no]))
            continue;
        if (field.IsCounter && row[no].ToInt64() <= stored[no].ToInt64())
            continue;
        if (row[no] != Variant(kDefaultKey) || !dangles(no))
            fields.push_back(no);
    }
    return fields;
}

CMerger::EState CMerger::Reconcile(CTarget& target, const CRow& stored, CRow& row, qint64 line) {
    const CObjectDef& def = target.Table.Def;
    const bool keeps = fKeepExisting || def.IsLookupTable;
    CFieldNos fields = Differences(target, stored, row);
    const Variant& key = stored[def.KeyField().No];
    if (def.HasDefaultRow && key == Variant(kDefaultKey)) {
        const auto isFixed = [&](int field) { return std::ranges::count(def.DefaultRowFieldNos, field) > 0; };
        CFieldNos fixed;
        std::ranges::copy_if(fields, std::back_inserter(fixed), isFixed);
        std::erase_if(fields, isFixed);
        if (!fixed.empty()) {
            fFixedCount += int(fixed.size());
            Log(QString("Zeile %1: %2: %3 bleibt, wie der Standardeintrag es festlegt, und wurde nicht übernommen.")
                    .arg(line)
                    .arg(Describe(def, stored), LabelsOf(def, fixed)));
        }
    }
    if (keeps)
        std::erase_if(fields, [&](int field) { return !def.Fields[field].IsCounter; });
    if (fields.empty())
        return keeps ? kKept : kUnchanged;

    if (!def.IsInternal)
        Log(QString("Zeile %1: %2 geändert: %3").arg(line).arg(Describe(def, stored), LabelsOf(def, fields)));
    for (const int field : fields) {
        if (def.Fields[field].Protects && row[field].ToBool()) {
            fProtections.push_back({&target, key, field});
            row[field] = 0;
        }
    }
    Update(target, key, fields, row, true);
    return keeps ? kKept : kUpdated;
}

void CMerger::Insert(CTarget& target, CRow& row) {
    const CObjectDef& def = target.Table.Def;
    if (HasLocalKeys(def))
        row[def.KeyField().No] = DrawKey(def);
    for (const auto& [field, value] : target.InsertStamps)
        row[field] = value;

    // Most columns are null, and cost nothing when the statement leaves them out.
    CFieldNos fields;
    for (int no = 0; no < def.TableFieldCount; ++no) {
        const CFieldDef& field = def.Fields[no];
        const bool hasDefault = field.DefaultsToToday || !field.Default.IsNull();
        if (!row[no].IsNull() || (hasDefault && IsGiven(row[no]) && !field.IsRequired))
            fields.push_back(no);
        else if (field.IsRequired && !hasDefault)
            throw Exception(QString("%1 braucht einen Wert.").arg(NameOf(field)));
    }
    QString& sql = target.InsertStatements[fields];
    if (sql.isEmpty())
        sql = QString("insert into %1 (%2) values (%3)")
                  .arg(target.Table.Name, target.Table.NamesOf(fields), QStringList(fields.size(), "?").join(", "));
    Write(target, sql, WrittenValues(def, row, fields));
}

void CMerger::Update(CTarget& target, const Variant& key, CFieldNos fields, CRow& row, bool stamp) {
    const CRecordManager& table = target.Table;
    const auto set = [&](int field, const Variant& value) {
        fields.push_back(field);
        row[field] = value;
    };
    if (stamp)
        table.Stamp(
            false, fDatabase.AuditInfo, [](int) { return false; }, set);
    QStringList terms;
    for (const int field : fields)
        terms << table.NamesOf({field}) + " = ?";
    CKey values = WrittenValues(table.Def, row, fields);
    values.push_back(key);
    Write(target, "update " + table.Name + " set " + terms.join(", ") + " where " + table.KeyCondition, values);
}

void CMerger::Write(CTarget& target, const QString& sql, const CKey& values) {
    const CObjectDef& def = target.Table.Def;
    if (!std::exchange(target.MayWrite, true) && BeforeWrite && !def.IsInternal)
        BeforeWrite(def.ClassNo);
    try {
        fConnection.ExecuteWith(sql, values);
    } catch (const DB::XDatabase& error) {
        for (const CIndexDef& index : def.Indexes)
            if (error.IsUniqueViolation() && error.Arguments().contains(index.Name))
                throw Exception(QString("%1: Ein anderer Datensatz hat schon denselben Wert in %2.")
                                    .arg(def.DisplayLabel, LabelsOf(def, index.FieldNos)));
        throw;
    }
}

void CMerger::Finish(qint64& line) {
    for (const CForward& forward : fForwards) {
        line = forward.Line;
        Complete(forward);
    }
    for (const auto& [target, key, field] : fProtections) {
        CRow row(target->Table.Def.TableFieldCount);
        row[field] = 1;
        Update(*target, key, {field}, row, false);
    }
}

void CMerger::Complete(const CForward& forward) {
    CTarget& target = *forward.Target;
    const CObjectDef& def = target.Table.Def;
    const COutcome* referred = Resolve(*forward.Reference, forward.Value);
    if (!referred)
        throw Exception(QString("%1 verweist auf den Datensatz %2, den die Datei nicht enthält.")
                            .arg(NameOf(def.Fields[forward.FieldNo]))
                            .arg(forward.Value));
    COutcome& outcome = target.Outcomes.at(forward.FileKey);
    if (outcome.State == kKept || outcome.State == kProtected)
        return;

    CRow row(def.TableFieldCount);
    row[forward.FieldNo] = referred->Key;
    if (outcome.State == kInserted)
        return Update(target, outcome.Key, {forward.FieldNo}, row, false);
    auto rows = fConnection.Select(target.Table.SelectByKey, outcome.Key);
    if (rows.Next() && Reconcile(target, rows.Row(), row, forward.Line) == kUpdated && outcome.State == kUnchanged) {
        outcome.State = kUpdated;
        --target.Counts.Unchanged;
        ++target.Counts.Updated;
    }
}

TID CMerger::DrawKey(const CObjectDef& def) {
    if (fNextKey > fLastKey) {
        fLastKey = fConnection.IncGenerator(def.KeyGenerator, kKeysPerDraw);
        fNextKey = fLastKey - kKeysPerDraw + 1;
    }
    return fNextKey++;
}

std::map<int, CIE_Counts> CMerger::Counts() const {
    std::map<int, CIE_Counts> counts;
    for (const auto& [classNo, target] : fTargets)
        if (!target.Table.Def.IsInternal)
            counts[classNo] = target.Counts;
    return counts;
}

} // namespace RO::IE

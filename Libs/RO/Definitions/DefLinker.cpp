#include "RO/Definitions/DefLinker.h"

namespace RO {
namespace {

constexpr int kUnnumbered = -1;
/// No sound path is as long; a circle is.
constexpr int kMaxDepth = 12;
constexpr int kFlagTextSize = 10;

std::vector<int> FieldNos(const CTableDraft& table, const QStringList& names, const CDefLine& line) {
    if (names.isEmpty())
        line.Fail("Die Zeile nennt keine Spalte.");
    std::vector<int> nos;
    for (const auto& name : names)
        nos.push_back(table.FieldNo(name, line));
    return nos;
}

/// The number of a closing "@n".
int FixedNo(const CDefLine& line) {
    return line.Words.back().startsWith(u'@') ? line.Number(static_cast<int>(line.Words.size()) - 1) : kUnnumbered;
}

CReferenceDef& AddReference(CObjectDef& def, CReferenceDef::EKind kind, const QString& name, int target,
                            std::vector<int> keyFields, int no, const CDefLine& line) {
    if (no != kUnnumbered && std::ranges::count(def.References, no, &CReferenceDef::No) > 0)
        line.Fail(QString("%1 hat schon einen Verweis @%2.").arg(def.TableName).arg(no));
    auto& reference = def.References.emplace_back();
    reference.No = no;
    reference.Kind = kind;
    reference.Name = name;
    reference.TargetClassNo = target;
    reference.KeyFieldNos = std::move(keyFields);
    if (kind == CReferenceDef::kRK_Restrict || kind == CReferenceDef::kRK_Owner)
        reference.ConstraintName = QString("FK_%1_%2").arg(def.ClassNo).arg(def.References.size());
    return reference;
}

/// Puts the references with fixed numbers in their places, and the others into the gaps.
void NumberReferences(CObjectDef& def) {
    auto pending = std::exchange(def.References, {});
    std::ranges::stable_partition(pending, [](const auto& reference) { return reference.No != kUnnumbered; });
    auto& placed = def.References;
    for (auto& reference : pending) {
        const auto gap = std::ranges::find(placed, CReferenceDef::kRK_None, &CReferenceDef::Kind);
        const std::size_t no = reference.No == kUnnumbered ? gap - placed.begin() : reference.No;
        placed.resize(std::max(placed.size(), no + 1));
        placed[no] = std::move(reference);
    }
    for (int no = 0; auto& reference : placed) {
        reference.No = no++;
        const bool leadsDown =
            reference.Kind == CReferenceDef::kRK_Container || reference.Kind == CReferenceDef::kRK_Twin;
        if (!leadsDown && reference.KeyFieldNos.size() == 1)
            def.Fields[reference.KeyFieldNos.front()].ReferenceNo = reference.No;
    }
}

/// The names that a table's indexes take by their order, so that an index added by a name of its own leaves the
/// others' names as databases already hold them.
bool HasNumberedName(const CObjectDef& def, const CIndexDef& index) {
    const auto number = QString("_%1_").arg(def.ClassNo);
    return index.Name.mid(2, number.size()) == number && (index.Name.startsWith(u"IX") || index.Name.startsWith(u"UX"));
}

CIndexDef& AddIndex(CObjectDef& def, std::vector<int> fieldNos, bool isUnique, const QString& name = {}) {
    const auto numbered =
        std::ranges::count_if(def.Indexes, [&](const CIndexDef& index) { return HasNumberedName(def, index); });
    auto& index = def.Indexes.emplace_back();
    index.Name =
        name.isEmpty() ? QString("%1_%2_%3").arg(isUnique ? "UX" : "IX").arg(def.ClassNo).arg(numbered + 1) : name;
    index.FieldNos = std::move(fieldNos);
    index.IsUnique = isUnique;
    return index;
}

bool HasIndexStartingWith(const CObjectDef& def, const std::vector<int>& fieldNos) {
    const auto fits = [&](const std::vector<int>& indexed) {
        return std::ranges::mismatch(fieldNos, indexed).in1 == fieldNos.end();
    };
    return fits(def.KeyFieldNos) || std::ranges::any_of(def.Indexes, [&](const CIndexDef& index) {
               return !index.IsModelOnly && fits(index.FieldNos);
           });
}

void SetSorting(CTableDraft& table, const CDefLine& line) {
    auto& def = *table.Def;
    auto names = line.Words.mid(1);
    const bool isDescending = names.removeAll("desc") > 0;
    const bool wantsIndex = names.removeAll("unindexed") == 0;
    auto fieldNos = FieldNos(table, names, line);
    const QString direction = isDescending ? " desc" : "";
    def.DefaultSorting = names.join(direction + ", ") + direction;
    if (!wantsIndex || (!isDescending && HasIndexStartingWith(def, fieldNos)))
        return;
    // With the key, the index also serves an order that breaks ties by it.
    fieldNos.push_back(def.KeyFieldNos.front());
    AddIndex(def, std::move(fieldNos), false).IsDescending = isDescending;
}

void AddRow(CTableDraft& table, const CDefLine& line) {
    if (line.Words.size() - 1 > table.Def->TableFieldCount)
        line.Fail("Die Zeile hat mehr Werte als die Tabelle Spalten.");
    auto& row = table.Def->FirstRows.emplace_back();
    for (int at = 1; at < line.Words.size(); ++at)
        row.emplace_back(at - 1, CDefReader::ToValue(line.Word(at), line));
}

void AddDefaultRow(CTableDraft& table, const CDefLine& line) {
    std::map<int, Variant> values;
    for (const auto& field : table.Def->Fields)
        if (field.IsRequired && field.Default.IsNull() && !field.DefaultsToToday)
            values[field.No] = field.Type == kFT_String ? Variant("-") : Variant(-1);
    for (int at = 1; at < line.Words.size(); at += 2) {
        const int fieldNo = table.FieldNo(line.Word(at), line);
        values[fieldNo] = CDefReader::ToValue(line.Word(at + 1), line);
        table.Def->DefaultRowFieldNos.push_back(fieldNo);
    }
    table.Def->HasDefaultRow = true;
    table.Def->FirstRows.emplace_back(values.begin(), values.end());
}

/// The first field of each path that a view column reads.
QSet<QString> RootsOf(const CFieldDraft& draft) {
    if (!draft.Path.isEmpty())
        return {draft.Path.section(u'.', 0, 0)};
    QSet<QString> roots;
    for (const auto& piece : draft.Formula.split(u'{').mid(1))
        roots << piece.section(u'}', 0, 0).section(u'.', 0, 0);
    return roots;
}

void CompletePresentation(CObjectDef& def) {
    const bool hasOwnColumns = std::ranges::any_of(def.Fields, [](const auto& field) { return field.GridIndex >= 0; });
    QSet<QString> derivedLabels;
    for (const auto& field : def.Fields)
        if (!field.IsStored())
            derivedLabels << field.DisplayLabel;

    for (auto& field : def.Fields) {
        if (field.DisplayLabel.isEmpty())
            field.DisplayLabel = field.No == 0 ? "ID" : field.Name;
        field.DialogDisplayLabel = field.DisplayLabel;
        const bool hasText =
            field.IsStored() && (field.IsFlag || field.ReferenceNo >= 0) && derivedLabels.contains(field.DisplayLabel);
        if (hasText)
            field.DisplayLabel += field.IsFlag ? " (0/1)" : " (ID)";
        const bool isTechnical = hasText || field.IsBookkeeping || field.IsSecret || field.Type == kFT_Largeint ||
                                 field.Type == kFT_Memo || field.Type == kFT_Blob;
        field.IsHiddenCol = hasOwnColumns ? field.GridIndex < 0 : isTechnical;
    }
}

} // namespace

void CDefLinker::Link() {
    for (auto& table : fReader.Tables)
        AddColumnReferences(table);
    for (auto& table : fReader.Tables)
        for (const auto* line : table.Directives)
            Apply(table, *line);
    for (auto& table : fReader.Tables) {
        NumberReferences(*table.Def);
        CompleteIndexes(*table.Def);
        AddViewColumns(table);
    }
    for (auto& table : fReader.Tables) {
        CompletePresentation(*table.Def);
        AddToSequence(*table.Def);
    }
    CompleteContainers();
}

void CDefLinker::AddColumnReferences(CTableDraft& table) {
    auto& def = *table.Def;
    if (def.KeyFieldNos.empty())
        table.Directives.front()->Fail("Die Tabelle hat keinen Schlüssel.");
    const auto firstText = std::ranges::find_if(def.Fields, [&](const CFieldDef& field) {
        return field.Type == kFT_String && !field.IsBookkeeping && table.Fields[field.No].Path.isEmpty();
    });
    def.DisplayFieldNo = firstText == def.Fields.end() ? 0 : firstText->No;

    for (auto& field : def.Fields) {
        const auto& draft = table.Fields[field.No];
        if (draft.Target.isEmpty())
            continue;
        const auto& target = *TargetOf(table, field.No, *draft.Line).Def;
        auto& reference = AddReference(def, draft.ReferenceKind, field.Name, target.ClassNo, {field.No},
                                       draft.ReferenceNo, *draft.Line);
        if (draft.Target.contains(u'|'))
            reference.AlternativeClassNo = fReader.Table(draft.Target.section(u'|', 1), *draft.Line).Def->ClassNo;
        if (field.DisplayLabel.isEmpty())
            field.DisplayLabel = target.DisplayLabel;
    }
}

void CDefLinker::Apply(CTableDraft& table, const CDefLine& line) {
    auto& def = *table.Def;
    const auto& keyword = line.Word(0);
    const auto fields = [&] { return FieldNos(table, line.Words.mid(1), line); };
    if (keyword == u"row") {
        AddRow(table, line);
    } else if (keyword == u"defaultrow") {
        AddDefaultRow(table, line);
    } else if (keyword == u"index" && line.Words.size() > 3 && line.Words[line.Words.size() - 2] == u"named") {
        AddIndex(def, FieldNos(table, line.Words.mid(1, line.Words.size() - 3), line), false, line.Words.back());
    } else if (keyword == u"unique" || keyword == u"index") {
        AddIndex(def, fields(), keyword == u"unique");
    } else if (keyword == u"modelunique") {
        AddIndex(def, fields(), true).IsModelOnly = true;
    } else if (keyword == u"match") {
        def.SecondaryKeyFieldNos = fields();
    } else if (keyword == u"display") {
        def.DisplayFieldNo = fields().front();
    } else if (keyword == u"sort") {
        SetSorting(table, line);
    } else if (keyword == u"show") {
        auto place = std::ranges::max(def.Fields, {}, &CFieldDef::GridIndex).GridIndex;
        for (const int no : fields())
            def.Fields[no].GridIndex = ++place;
    } else if (keyword == u"set" || keyword == u"list") {
        AddContainer(table, line);
    } else if (keyword == u"twin") {
        AddTwin(table, line);
    } else if (keyword == u"reference") {
        AddCompoundReference(table, line);
    } else if (keyword == u"lookup") {
        def.IsLookupTable = true;
    } else if (keyword == u"internal") {
        def.IsInternal = true;
    } else if (keyword != u"table") {
        line.Fail(keyword + " ist unbekannt.");
    }
}

void CDefLinker::AddCompoundReference(CTableDraft& table, const CDefLine& line) {
    const auto& target = fReader.Table(line.Word(3), line);
    const auto targetFields = FieldNos(target, line.Word(4).split(u','), line);
    const auto index = std::ranges::find(target.Def->Indexes, targetFields, &CIndexDef::FieldNos);
    if (index == target.Def->Indexes.end() || !index->IsUnique)
        line.Fail("Das Ziel muss weiter oben als unique stehen.");
    index->IsConstraint = true;
    AddReference(*table.Def, CDefReader::ToReferenceKind(line.Word(2)), target.Def->TableName, target.Def->ClassNo,
                 FieldNos(table, line.Word(1).split(u','), line), FixedNo(line), line)
        .TargetFieldNos = targetFields;
}

void CDefLinker::AddContainer(CTableDraft& table, const CDefLine& line) {
    auto& container = fReader.AddDef(line.Number(1), line);
    container.Kind = line.Word(0) == u"list" ? CObjectDef::kOK_List : CObjectDef::kOK_Set;
    container.RecordClassNo = table.Def->ClassNo;
    container.KeyFieldNos = FieldNos(table, line.Word(2).split(u','), line);
    if (container.Kind == CObjectDef::kOK_List)
        table.Def->ItemNoFieldNo = container.ItemNoFieldNo = table.FieldNo(line.Word(3), line);

    const auto up = std::ranges::find(table.Def->References, container.KeyFieldNos, &CReferenceDef::KeyFieldNos);
    if (up == table.Def->References.end())
        line.Fail(line.Word(2) + " ist kein Verweis.");
    auto& owner = fDatabase.Edit(up->TargetClassNo);
    AddReference(owner, CReferenceDef::kRK_Container, table.Def->TableName, container.ClassNo,
                 up->TargetFieldNos.empty() ? owner.KeyFieldNos : up->TargetFieldNos, FixedNo(line), line);
}

void CDefLinker::AddTwin(CTableDraft& table, const CDefLine& line) {
    auto& owner = *TargetOf(table, table.Def->KeyFieldNos.front(), line).Def;
    AddReference(owner, CReferenceDef::kRK_Twin, table.Def->TableName, table.Def->ClassNo, owner.KeyFieldNos,
                 FixedNo(line), line);
}

void CDefLinker::CompleteIndexes(CObjectDef& def) {
    const auto firstUnique = std::ranges::find(def.Indexes, true, &CIndexDef::IsUnique);
    if (def.SecondaryKeyFieldNos.empty() && firstUnique != def.Indexes.end())
        def.SecondaryKeyFieldNos = firstUnique->FieldNos;
    // An index on a code with a handful of values would only slow inserts and mislead the optimizer.
    for (const auto& reference : def.References)
        if (reference.Kind == CReferenceDef::kRK_Loose && !fDatabase.getItem(reference.TargetClassNo).IsLookupTable &&
            !HasIndexStartingWith(def, reference.KeyFieldNos))
            AddIndex(def, reference.KeyFieldNos, false);
}

void CDefLinker::AddViewColumns(CTableDraft& table) {
    auto& def = *table.Def;
    std::map<int, std::vector<int>> resultsByKey;
    std::map<int, std::vector<int>> targetFieldsByKey;
    for (auto& field : def.Fields) {
        if (field.IsStored())
            continue;
        const auto& draft = table.Fields[field.No];
        Describe(table, field.No);
        field.Expression = FieldSql(table, field.No, def.TableName, 0);
        if (const auto roots = RootsOf(draft); roots.size() == 1) {
            const int keyNo = table.FieldNo(*roots.begin(), *draft.Line);
            resultsByKey[keyNo].push_back(field.No);
            targetFieldsByKey[keyNo].push_back(TargetFieldOf(table, draft));
        }
    }

    for (const auto& [keyNo, resultNos] : resultsByKey) {
        const auto& key = def.Fields[keyNo];
        QStringList expressions;
        for (const int no : resultNos)
            expressions << def.Fields[no].Expression;
        // The view's own expressions, over one row that has only the key.
        const auto select = QString("select %1 from (select cast(? as %2) %3 from RDB$DATABASE) %4")
                                .arg(expressions.join(", "), key.SqlType(), key.Name, def.TableName);
        const int target = key.ReferenceNo < 0 ? kNoClass : def.References[key.ReferenceNo].TargetClassNo;
        def.Lookups.push_back({keyNo, target, resultNos, targetFieldsByKey[keyNo], select});
    }
}

int CDefLinker::TargetFieldOf(const CTableDraft& table, const CFieldDraft& draft) {
    const auto steps = draft.Path.split(u'.');
    if (steps.size() != 2)
        return -1; // A formula, the text of a flag, or a field further away.
    const int keyNo = table.FieldNo(steps.front(), *draft.Line);
    return TargetOf(table, keyNo, *draft.Line).FieldNo(steps.back(), *draft.Line);
}

CTableDraft& CDefLinker::TargetOf(const CTableDraft& table, int fieldNo, const CDefLine& line) {
    const auto& target = table.Fields[fieldNo].Target;
    if (target.isEmpty())
        line.Fail(table.Def->Fields[fieldNo].Name + " ist kein Verweis.");
    return fReader.Table(target.left(target.indexOf(u'|')), line);
}

void CDefLinker::Describe(CTableDraft& table, int fieldNo, int depth) {
    const auto& draft = table.Fields[fieldNo];
    if (draft.Path.isEmpty())
        return;
    if (depth > kMaxDepth)
        draft.Line->Fail("Die Spalte folgt aus sich selbst.");
    auto* end = &table;
    const CFieldDef* lastKey = nullptr;
    const auto steps = draft.Path.split(u'.');
    for (const auto& step : steps.first(steps.size() - 1)) {
        lastKey = &end->Def->Fields[end->FieldNo(step, *draft.Line)];
        end = &TargetOf(*end, lastKey->No, *draft.Line);
    }
    const auto& source = end->Def->Fields[end->FieldNo(steps.back(), *draft.Line)];
    Describe(*end, source.No, depth + 1);

    auto& field = table.Def->Fields[fieldNo];
    const bool isFlagText = !lastKey && source.IsFlag;
    if (!draft.HasType) {
        field.Type = isFlagText ? kFT_String : source.Type;
        field.Size = isFlagText ? kFlagTextSize : source.Size;
    }
    if (field.DisplayLabel.isEmpty())
        field.DisplayLabel =
            lastKey && source.No == end->Def->DisplayFieldNo ? lastKey->DisplayLabel : source.DisplayLabel;
}

QString CDefLinker::FieldSql(CTableDraft& table, int fieldNo, const QString& alias, int depth) {
    const auto& field = table.Def->Fields[fieldNo];
    const auto& draft = table.Fields[fieldNo];
    if (field.IsStored())
        return alias + '.' + field.Name;
    if (depth > kMaxDepth)
        draft.Line->Fail("Die Spalte folgt aus sich selbst.");

    QString sql;
    if (draft.Path.isEmpty()) {
        const auto pieces = draft.Formula.split(u'{');
        sql = pieces.front();
        for (const auto& piece : pieces.mid(1))
            sql += PathSql(table, piece.section(u'}', 0, 0), alias, depth + 1, *draft.Line) + piece.section(u'}', 1);
        if (field.Type == kFT_String)
            sql = QString("left(%1, %2)").arg(sql, QString::number(field.Size));
    } else {
        sql = PathSql(table, draft.Path, alias, depth + 1, *draft.Line);
        if (!draft.Path.contains(u'.'))
            sql = fReader.FlagText.arg(sql);
        else if (!draft.HasType)
            return sql;
    }
    Describe(table, fieldNo);
    return QString("cast(%1 as %2)").arg(sql, field.SqlType());
}

QString CDefLinker::PathSql(CTableDraft& table, const QString& path, const QString& alias, int depth,
                            const CDefLine& line) {
    const auto dot = path.indexOf(u'.');
    const int fieldNo = table.FieldNo(path.left(dot), line);
    const auto value = FieldSql(table, fieldNo, alias, depth);
    if (dot < 0)
        return value;
    // A subselect, not a join: the engine runs it only for statements that use the column, so counting, filtering
    // and sorting a view cost no more than they do on its table.
    auto& target = TargetOf(table, fieldNo, line);
    const auto inner = 'J' + QString::number(depth);
    return QString("(select %1 from %2 %3 where %3.%4 = %5)")
        .arg(PathSql(target, path.sliced(dot + 1), inner, depth + 1, line), target.Def->TableName, inner,
             target.Def->KeyField().Name, value);
}

void CDefLinker::CompleteContainers() {
    for (const auto& def : fDatabase.fDefs) {
        if (!def || def->Kind == CObjectDef::kOK_Record)
            continue;
        const auto& record = fDatabase.getItem(def->RecordClassNo);
        def->TableName = record.TableName;
        def->MainViewName = record.MainViewName;
        def->DisplayLabel = def->DisplayLabelPlural = record.DisplayLabelPlural;
        def->DefaultSorting = record.DefaultSorting;
        fDatabase.UpdateContainersOf(record);
    }
}

void CDefLinker::AddToSequence(const CObjectDef& def) {
    if (fSequenced.contains(def.ClassNo))
        return;
    fSequenced << def.ClassNo;
    for (const auto& reference : def.References) {
        if (reference.Kind == CReferenceDef::kRK_Container || reference.Kind == CReferenceDef::kRK_Twin)
            continue;
        for (const int classNo : {reference.TargetClassNo, reference.AlternativeClassNo})
            if (const auto* target = fDatabase.Find(classNo))
                AddToSequence(*target);
    }
    fDatabase.fPrioritySequence.push_back(&def);
}

} // namespace RO

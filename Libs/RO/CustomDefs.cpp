#include "RO/CustomDefs.h"

#include "DB/Database.h"
#include "Platform/Files.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

namespace RO {
namespace {

constexpr int kMaxNameBytes = 31;

bool HasCustomFields(const CObjectDef& def) {
    return std::ranges::any_of(def.Fields, &CFieldDef::IsCustom);
}

QStringList TablesWithCustomColumns(TUDAC_Database& connection, const ADatabaseDef& definitions) {
    QStringList tables;
    // Most databases were never changed, and the system tables are slow to search.
    if (connection.SelectValue("select F_CUSTOM_DEF_NO from " + definitions.getInfoTable()).ToInt() == 0)
        return tables;
    auto rows = connection.Select(
        "select distinct trim(RDB$RELATION_NAME) from RDB$RELATION_FIELDS where RDB$FIELD_NAME starting with ?",
        kCustomFieldPrefix);
    while (rows.Next())
        tables << rows[0].ToString();
    return tables;
}

std::vector<CFieldDef> CustomColumnsOf(TUDAC_Database& connection, const QString& table) {
    std::vector<CFieldDef> fields;
    for (const auto& column : connection.Describe("select * from " + table)) {
        if (!column.Name.startsWith(kCustomFieldPrefix))
            continue;
        auto& field = fields.emplace_back();
        field.Name = column.Name;
        field.Type = column.Type;
        field.Size = column.Size;
    }
    return fields;
}

void ReadPresentation(ADatabaseDef& definitions, const CObjectDef& def, const QString& file) {
    const auto stored = QJsonDocument::fromJson(Platform::ReadFile(file)).object();
    // A damaged file reads as empty: the shipped labels are better than a program that does not start.
    for (auto entry = stored.begin(); entry != stored.end(); ++entry) {
        const auto* current = def.Fields.Find(entry.key());
        if (!current)
            continue;
        auto field = *current;
        const auto values = entry->toObject();
        field.DisplayLabel = values["DisplayLabel"].toString(field.DisplayLabel);
        field.DialogDisplayLabel = values["DialogDisplayLabel"].toString(field.DialogDisplayLabel);
        field.DisplayHint = values["DisplayHint"].toString(field.DisplayHint);
        field.LL_Name = values["LL_Name"].toString(field.LL_Name);
        field.GridIndex = values["GridIndex"].toInt(field.GridIndex);
        field.IsHiddenCol = !values["Visible"].toBool(!field.IsHiddenCol);
        field.AllowExport = values["AllowExport"].toBool(field.AllowExport);
        field.AllowImportUpdate = values["AllowImportUpdate"].toBool(field.AllowImportUpdate);
        definitions.SetPresentation(def.ClassNo, field);
    }
}

CFieldDef ToFieldDef(const CCustomField& custom) {
    if (!custom.Name.startsWith(kCustomFieldPrefix) || custom.Name.toUtf8().size() > kMaxNameBytes)
        throw Exception(QString("Der Feldname %1 muss mit %2 beginnen und darf höchstens %3 Zeichen lang sein.")
                            .arg(custom.Name, kCustomFieldPrefix, QString::number(kMaxNameBytes)));
    CFieldDef field;
    field.Name = custom.Name;
    field.Type = custom.Type;
    field.Size = custom.Size;
    field.IsCustom = true;
    return field;
}

/// The clauses of "alter table", in the order in which they must run.
QStringList Alterations(const CObjectDef& def, const std::vector<CCustomField>& wanted) {
    QStringList drops, changes, additions;
    for (const auto& field : def.Fields)
        if (field.IsCustom && std::ranges::count(wanted, field.Name, &CCustomField::OldName) == 0)
            drops << "drop " + field.SqlName();
    for (const auto& custom : wanted) {
        const auto field = ToFieldDef(custom);
        if (custom.OldName.isEmpty()) {
            additions << QString("add %1 %2").arg(field.SqlName(), field.SqlType());
            continue;
        }
        const auto* old = def.Fields.Find(custom.OldName);
        if (!old || !old->IsCustom)
            throw Exception(QString("%1 ist kein benutzerdefiniertes Feld.").arg(custom.OldName));
        if (old->SqlType() != field.SqlType())
            changes << QString("alter %1 type %2").arg(old->SqlName(), field.SqlType());
        if (old->Name != field.Name)
            changes << QString("alter %1 to %2").arg(old->SqlName(), field.SqlName());
    }
    return drops + changes + additions;
}

CObjectDef WithCustomFields(CObjectDef def, const std::vector<CCustomField>& wanted) {
    std::erase_if(def.Fields, [](const auto& field) { return field.IsCustom; });
    for (const auto& custom : wanted) {
        if (def.Fields.Find(custom.Name))
            throw Exception(QString("Das Feld %1 gibt es schon.").arg(custom.Name));
        def.Fields.insert(std::ranges::find(def.Fields, true, &CFieldDef::IsViewOnly), ToFieldDef(custom));
    }
    return def;
}

/// Altering the view keeps what was granted on it; dropping it would not.
void ReplaceView(TUDAC_Database& connection, const ADatabaseDef& definitions, const CObjectDef& def) {
    if (def.HasView())
        connection.Execute(definitions.CreateViewStatement(def));
}

} // namespace

void ReadCustomDefs(TUDAC_Database& connection, ADatabaseDef& definitions) {
    const auto tables = TablesWithCustomColumns(connection, definitions);
    for (const auto* def : definitions.GetPrioritySequence()) {
        if (tables.contains(def->TableName))
            definitions.SetCustomFields(def->ClassNo, CustomColumnsOf(connection, def->TableName));
        else if (HasCustomFields(*def))
            definitions.SetCustomFields(def->ClassNo, {});
    }

    if (definitions.PresentationFolder.isEmpty())
        return;
    for (const auto& file : QDir(definitions.PresentationFolder).entryInfoList({"*.json"}, QDir::Files))
        if (const auto* def = definitions.FindRecordDef(file.completeBaseName()))
            ReadPresentation(definitions, *def, file.filePath());
}

bool ChangeCustomFields(TUDAC_Database& connection, const ADatabaseDef& definitions, int classNo,
                        const std::vector<CCustomField>& wanted) {
    const auto& def = definitions.getItem(classNo);
    const auto alterations = Alterations(def, wanted);
    if (alterations.isEmpty())
        return false;
    auto inTableOrder = wanted;
    // As an unsigned number, the -1 of a new column comes last.
    std::ranges::stable_sort(inTableOrder, {}, [&](const auto& field) {
        return static_cast<unsigned>(def.Fields.GetFieldNo(field.OldName));
    });
    const auto changed = WithCustomFields(def, inTableOrder);

    // Firebird sees that a view has let go of a column only once that is committed.
    ReplaceView(connection, definitions, WithCustomFields(def, {}));
    try {
        DB::CTransaction transaction(connection);
        for (const auto& alteration : alterations)
            connection.Execute(QString("alter table %1 %2").arg(def.TableName, alteration));
        ReplaceView(connection, definitions, changed);
        connection.Execute("update " + definitions.getInfoTable() + " set F_CUSTOM_DEF_NO = F_CUSTOM_DEF_NO + 1");
        transaction.Commit();
    } catch (const DB::XDatabase&) {
        ReplaceView(connection, definitions, def);
        throw;
    }
    return true;
}

void WritePresentation(const ADatabaseDef& definitions, int classNo, const std::vector<CFieldDef>& fields) {
    QJsonObject stored;
    for (const auto& field : fields)
        stored[field.Name] =
            QJsonObject{{"DisplayLabel", field.DisplayLabel}, {"DialogDisplayLabel", field.DialogDisplayLabel},
                        {"DisplayHint", field.DisplayHint},   {"LL_Name", field.LL_Name},
                        {"GridIndex", field.GridIndex},       {"Visible", !field.IsHiddenCol},
                        {"AllowExport", field.AllowExport},   {"AllowImportUpdate", field.AllowImportUpdate}};
    Platform::MakeFolder(definitions.PresentationFolder);
    const auto file = QDir(definitions.PresentationFolder).filePath(definitions.getItem(classNo).TableName + ".json");
    Platform::WriteFile(file, QJsonDocument(stored).toJson());
}

} // namespace RO

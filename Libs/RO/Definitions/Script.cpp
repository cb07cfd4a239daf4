// The DDL that follows from the definitions.

#include "RO/Definitions/Script.h"

#include "DB/Database.h"

#include <QFile>

namespace RO {
namespace {

/// Above the key of every first row.
constexpr int kFirstKey = 1000;

QString NameList(const CObjectDef& def, const std::vector<int>& fieldNos) {
    QStringList names;
    for (const int no : fieldNos)
        names << def.Fields[no].SqlName();
    return names.join(", ");
}

} // namespace

namespace DDL {

QString ColumnDefinition(const CFieldDef& field) {
    if (field.IsComputed)
        return QString("%1 %2 computed by (%3)").arg(field.Name, field.SqlType(), field.Expression);
    if (!field.IsStored())
        return {};
    auto sql = field.SqlName() + ' ' + (field.Domain.isEmpty() ? field.SqlType() : field.Domain);
    if (field.DefaultsToToday)
        sql += " default current_date";
    else if (!field.Default.IsNull())
        sql += " default " + DB::ToLiteral(field.Default);
    return field.IsRequired ? sql + " not null" : sql;
}

QString CreateDomainStatement(const CFieldDef& field) {
    return QString("create domain %1 as %2").arg(field.Domain, field.SqlType());
}

QString CreateTableStatement(const CObjectDef& def) {
    QStringList parts;
    for (const auto& field : def.Fields)
        if (const auto column = ColumnDefinition(field); !column.isEmpty())
            parts << column;
    parts << QString("constraint PK_%1 primary key (%2)").arg(def.ClassNo).arg(NameList(def, def.KeyFieldNos));
    return QString("create table %1 (\n    %2)").arg(def.TableName, parts.join(",\n    "));
}

QString IndexStatement(const CObjectDef& def, const CIndexDef& index) {
    const auto names = NameList(def, index.FieldNos);
    const QString kind = index.IsUnique ? "unique" : index.IsDescending ? "descending" : "ascending";
    if (index.IsConstraint)
        return QString("alter table %1 add constraint %2 unique (%3)").arg(def.TableName, index.Name, names);
    if (index.IsModelOnly)
        return {};
    return QString("create %1 index %2 on %3 (%4)").arg(kind, index.Name, def.TableName, names);
}

QStringList ForeignKeyStatements(const ADatabaseDef& database, const CObjectDef& def) {
    QStringList script;
    for (const auto& reference : def.References) {
        if (reference.ConstraintName.isEmpty())
            continue;
        const auto& target = database.getItem(reference.TargetClassNo);
        const bool refersToKey = reference.TargetFieldNos.empty();
        auto sql =
            QString("alter table %1 add constraint %2 foreign key (%3) references %4 (%5)")
                .arg(def.TableName, reference.ConstraintName, NameList(def, reference.KeyFieldNos), target.TableName,
                     NameList(target, refersToKey ? target.KeyFieldNos : reference.TargetFieldNos));
        if (reference.Kind == CReferenceDef::kRK_Owner)
            sql += refersToKey ? " on delete cascade" : " on delete cascade on update cascade";
        script << sql;
    }
    return script;
}

QString KeyTriggerName(const CObjectDef& def) {
    return "BI_" + def.TableName;
}

QString KeyTriggerStatement(const CObjectDef& def) {
    return QString("create trigger %1 for %2 before insert as\n"
                   "begin if (new.%3 is null) then new.%3 = next value for %4; end")
        .arg(KeyTriggerName(def), def.TableName, def.KeyField().Name, def.KeyGenerator);
}

QStringList FirstRowStatements(const CObjectDef& def, bool onlyMissing) {
    QStringList script;
    for (const auto& row : def.FirstRows) {
        QStringList names, values;
        for (const auto& [no, value] : row) {
            names << def.Fields[no].Name;
            values << DB::ToLiteral(value);
        }
        const auto& key = def.KeyField();
        if (!onlyMissing)
            script
                << QString("insert into %1 (%2) values (%3)").arg(def.TableName, names.join(", "), values.join(", "));
        else if (row.front().first == key.No)
            script << QString("insert into %1 (%2) select %3 from RDB$DATABASE where not exists "
                              "(select 1 from %1 where %4 = %5)")
                          .arg(def.TableName, names.join(", "), values.join(", "), key.SqlName(), values.front());
    }
    return script;
}

} // namespace DDL

QString ADatabaseDef::CreateViewStatement(const CObjectDef& def) const {
    QStringList columns;
    for (const auto& field : def.Fields)
        columns << (field.IsViewOnly ? field.Expression + " as " + field.Name : field.SqlName());
    return QString("create or alter view %1 as select\n    %2\nfrom %3")
        .arg(def.MainViewName, columns.join(",\n    "), def.TableName);
}

QString ADatabaseDef::CreateScript() const {
    QStringList script;
    for (const auto& generator : fGenerators)
        script << "create generator " + generator;
    script << QString("set generator %1 to %2").arg(fGenerators.value(0)).arg(kFirstKey);
    script << QString(
                  "create table %1 (F_DEF_NO integer default %2 not null, F_CUSTOM_DEF_NO integer default 0 not null)")
                  .arg(fInfoTable)
                  .arg(fDefNo);
    for (const auto* def : fPrioritySequence) {
        for (const auto& field : def->Fields)
            if (!field.Domain.isEmpty())
                script << DDL::CreateDomainStatement(field);
        script << DDL::CreateTableStatement(*def);
        for (const auto& index : def->Indexes)
            if (const auto sql = DDL::IndexStatement(*def, index); !sql.isEmpty())
                script << sql;
    }
    script << "commit";
    for (const auto* def : fPrioritySequence) {
        script << DDL::ForeignKeyStatements(*this, *def);
        if (!def->KeyGenerator.isEmpty())
            script << DDL::KeyTriggerStatement(*def);
        if (def->HasView())
            script << CreateViewStatement(*def);
    }
    script << "commit" << QString("insert into %1 default values").arg(fInfoTable);
    for (const auto* def : fPrioritySequence)
        script << DDL::FirstRowStatements(*def);
    script << "commit";

    return "set term ^ ;\n" + script.join("^\n") + "^\nset term ; ^\n" + ExtrasScript() + ReadScript("Catalogue.sql");
}

QString ADatabaseDef::ExtrasScript() const {
    return ReadScript("Extras.sql");
}

QString ADatabaseDef::ReadScript(const QString& name) const {
    QFile file(fFolder + '/' + name);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(QString("%1 kann nicht gelesen werden: %2").arg(file.fileName(), file.errorString()));
    return QString::fromUtf8(file.readAll());
}

} // namespace RO

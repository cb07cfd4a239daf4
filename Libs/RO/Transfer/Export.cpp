#include "RO/Transfer/Export.h"

#include "RO/Database.h"
#include "RO/Transfer/Format.h"
#include "RO/Transfer/Selection.h"

#include <QSaveFile>
#include <QXmlStreamWriter>

namespace RO {
namespace {

/// A column of the file.
struct CColumn {
    const CFieldDef* Field;
    QString Name;
    const CReferenceDef* Reference;
};

/// Writes the elements of an export file.
class CWriter {
public:
    CWriter(ADatabase& database, const IE::CSelection& selection, QIODevice& file)
        : fDatabase(database), fSelection(selection), fXml(&file) {
        fXml.setAutoFormatting(true);
        fXml.setAutoFormattingIndent(1);
        fXml.writeStartDocument();
        fXml.writeStartElement(IE::kRoot.toString());
        fXml.writeAttribute("format", IE::kVersion.toString());
        fXml.writeAttribute("database", QString::number(database.Def().getDefNo()));
    }

    void WriteTable(const IE::CSelection::CPart& part, const std::function<void()>& step) {
        const CRecordManager& table = part.Table;
        const std::vector<CColumn> columns = ColumnsOf(table.Def);
        QStringList names, sqlNames;
        for (const CColumn& column : columns) {
            names << column.Name;
            sqlNames << DB::QuoteName(column.Field->Name);
        }
        fXml.writeStartElement(IE::kTable.toString());
        fXml.writeAttribute("name", table.Def.TableName);
        fXml.writeAttribute("columns", names.join(' '));
        const QString sql = "select " + sqlNames.join(", ") + " from " + table.Name + " where " + table.KeyCondition;
        for (const auto& [key, number] : part.Numbers) {
            step();
            auto rows = fDatabase.Connection().Select(sql, IE::CSelection::ValueOf(key));
            if (!rows.Next())
                throw Exception("Die Daten wurden während des Exports geändert. Bitte wiederholen Sie ihn.");
            CRow row = rows.Row();
            if (IE::HasLocalKeys(table.Def))
                row.front() = number;
            WriteRow(columns, row);
        }
        fXml.writeEndElement();
    }

    /// False when the file did not take everything.
    bool Finish() {
        // The first generator draws keys, which are no concern of another database.
        const QStringList& generators = fDatabase.Def().Generators();
        for (int generator = 1; generator < generators.size(); ++generator) {
            if (const auto value = fDatabase.GetGeneratorValue(generator); value > 0) {
                fXml.writeEmptyElement(IE::kCounter.toString());
                fXml.writeAttribute("name", generators[generator]);
                fXml.writeAttribute("value", QString::number(value));
            }
        }
        fXml.writeEndDocument();
        return !fXml.hasError();
    }

private:
    std::vector<CColumn> ColumnsOf(const CObjectDef& def) const {
        std::vector<CColumn> columns;
        for (const CFieldDef& field : def.Fields) {
            const bool identifies =
                field.No == def.KeyField().No || std::ranges::count(def.SecondaryKeyFieldNos, field.No);
            if (IE::Travels(field) && (field.AllowExport || field.IsRequired || identifies))
                columns.push_back(
                    {&field, IE::AttributeName(field), IE::LocalReferenceOf(fDatabase.Def(), def, field.No)});
        }
        return columns;
    }

    void WriteRow(const std::vector<CColumn>& columns, const CRow& row) {
        fXml.writeEmptyElement(IE::kRow.toString());
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (row[i].IsNull())
                continue;
            const CColumn& column = columns[i];
            const Variant value = column.Reference ? fSelection.NumberOf(*column.Reference, row[i].ToInt64()) : row[i];
            fXml.writeAttribute(column.Name, IE::ToText(*column.Field, value));
        }
    }

    ADatabase& fDatabase;
    const IE::CSelection& fSelection;
    QXmlStreamWriter fXml;
};

[[noreturn]] void RaiseUnwritable(const QSaveFile& file) {
    throw EFileError(QString("„%1“ kann nicht geschrieben werden: %2").arg(file.fileName(), file.errorString()));
}

} // namespace

CClassNos GetExportableClasses(const ADatabaseDef& definitions) {
    CClassNos classes;
    for (const CObjectDef* def : definitions.GetPrioritySequence())
        if (!def->IsInternal)
            classes.push_back(def->ClassNo);
    return classes;
}

CIE_ExportFilters FiltersOf(const CClassNos& classes) {
    CIE_ExportFilters filters;
    for (const int classNo : classes)
        filters.push_back({classNo});
    return filters;
}

EIE_Result CIE_StdExportMulti::Execute(const CIE_ExportFilters& filters) {
    return Run("Export", [&] { return Export(filters); });
}

QString CIE_StdExportMulti::Export(const CIE_ExportFilters& filters) {
    QSaveFile file(fFile);
    if (!file.open(QIODevice::WriteOnly))
        RaiseUnwritable(file);

    DB::CTransaction snapshot(fDatabase.Connection(), DB::EIsolation::Snapshot);
    const IE::CSelection selection(fDatabase, filters, [this] { Progress(0, 0); });
    CWriter writer(fDatabase, selection, file);
    qint64 done = 0;
    qint64 records = 0;
    for (const CObjectDef* def : fDatabase.Def().GetPrioritySequence()) {
        const auto& part = selection.PartOf(def->ClassNo);
        if (part.Numbers.empty())
            continue;
        // Where there are logins there are password hashes too.
        if (std::ranges::any_of(def->Fields, &CFieldDef::IsSecret))
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        writer.WriteTable(part, [&] { Progress(done++, selection.Count()); });
        if (def->IsInternal)
            continue;
        records += std::ssize(part.Numbers);
        Log(QString("%1: %2").arg(def->DisplayLabelPlural).arg(part.Numbers.size()));
    }
    const bool isWhole = writer.Finish();
    snapshot.Commit();
    if (!isWhole || !file.commit())
        RaiseUnwritable(file);
    return QString("Der Export ist abgeschlossen. Datensätze: %1.").arg(records);
}

} // namespace RO

#include "RO/Transfer/Import.h"

#include "Platform/Files.h"
#include "RO/Database.h"
#include "RO/Transfer/Format.h"
#include "RO/Transfer/Merger.h"

#include <QXmlStreamReader>

namespace RO {
namespace {

/// Reads the elements of a file, refuses all that the format does not know, and hands the rows on.
class CReader {
public:
    CReader(const ADatabaseDef& definitions, QIODevice& file, IE::CMerger& merger, std::function<void()> step)
        : fDefinitions(definitions), fXml(&file), fMerger(merger), fStep(std::move(step)) {}

    /// Every error names its line.
    void Read() {
        try {
            ReadRoot();
            fMerger.Finish(fLine);
        } catch (const EAbort&) {
            throw;
        } catch (const Exception& error) {
            throw Exception(QString("Zeile %1: %2").arg(fLine).arg(error.Message()));
        }
    }

    /// The least value that each generator is to have.
    std::map<QString, std::int64_t> Counters;

private:
    /// Steps to the next element within the present one; false at the end of that.
    bool NextElement() {
        for (;;) {
            const auto token = fXml.readNext();
            fLine = fXml.lineNumber();
            if (token == QXmlStreamReader::StartElement)
                return true;
            if (token == QXmlStreamReader::EndElement || token == QXmlStreamReader::EndDocument)
                return false;
            if (token == QXmlStreamReader::Invalid)
                throw Exception("Die Datei ist unvollständig oder keine gültige XML-Datei: " + fXml.errorString());
            if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
                throw Exception("Dokumenttypen und Entitäten sind nicht erlaubt.");
            if (token == QXmlStreamReader::Characters && !fXml.isWhitespace())
                throw Exception("Hier darf kein Text stehen.");
        }
    }

    [[noreturn]] void RefuseElement() const {
        throw Exception(QString("Das Element „%1“ ist hier nicht erlaubt.").arg(fXml.name().left(40)));
    }

    void ExpectEnd() {
        if (NextElement())
            RefuseElement();
    }

    QString Attribute(const QString& name) const { return fXml.attributes().value(name).toString(); }

    void ReadRoot() {
        if (!NextElement() || fXml.name() != IE::kRoot)
            throw Exception("Dies ist keine Exportdatei von PRAXIMO.");
        if (Attribute("format") != IE::kVersion)
            throw Exception("Die Datei hat ein Format, das diese Programmversion nicht kennt.");
        if (Attribute("database").toInt() != fDefinitions.getDefNo())
            throw Exception("Die Datei gehört zu einer anderen Art von Datenbank.");
        while (NextElement()) {
            if (fXml.name() == IE::kTable)
                ReadTable();
            else if (fXml.name() == IE::kCounter)
                ReadCounter();
            else
                RefuseElement();
        }
        ExpectEnd();
    }

    void ReadCounter() {
        const QString name = Attribute("name");
        if (fDefinitions.Generators().indexOf(name) < 1)
            throw Exception(QString("Der Zähler „%1“ ist unbekannt.").arg(name.left(40)));
        bool ok = false;
        Counters[name] = Attribute("value").toLongLong(&ok);
        if (!ok)
            throw Exception(QString("Der Zähler %1 braucht eine ganze Zahl.").arg(name));
        ExpectEnd();
    }

    void ReadTable() {
        const CObjectDef* def = fDefinitions.FindRecordDef(Attribute("name"));
        if (!def || !IE::Travels(*def))
            throw Exception(QString("Die Tabelle „%1“ ist unbekannt.").arg(Attribute("name").left(40)));
        fFields.clear();
        for (const CFieldDef& field : def->Fields)
            if (IE::Travels(field))
                fFields.emplace(IE::AttributeName(field), &field);

        CRow blank(def->TableFieldCount);
        for (const QString& name : Attribute("columns").split(' ', Qt::SkipEmptyParts))
            blank[FieldOf(*def, name).No] = nullptr;
        for (CRow row; NextElement();) {
            if (fXml.name() != IE::kRow)
                RefuseElement();
            fStep();
            row = blank;
            for (const QXmlStreamAttribute& attribute : fXml.attributes()) {
                const CFieldDef& field = FieldOf(*def, attribute.qualifiedName());
                row[field.No] = IE::FromText(field, attribute.value());
            }
            fMerger.Merge(*def, row, fLine);
            ExpectEnd();
        }
    }

    const CFieldDef& FieldOf(const CObjectDef& def, QStringView name) const {
        const auto found = fFields.find(name);
        if (found == fFields.end())
            throw Exception(QString("Die Tabelle %1 hat keine Spalte „%2“, die importiert werden kann.")
                                .arg(def.TableName, name.left(40)));
        return *found->second;
    }

    const ADatabaseDef& fDefinitions;
    QXmlStreamReader fXml;
    IE::CMerger& fMerger;
    const std::function<void()> fStep;
    /// Of the present table, by attribute name.
    std::map<QString, const CFieldDef*, std::less<>> fFields;
    qint64 fLine = 1;
};

QString ToText(const CIE_Counts& counts) {
    return QString("%1 neu, %2 geändert, %3 unverändert")
        .arg(counts.Inserted)
        .arg(counts.Updated)
        .arg(counts.Unchanged);
}

} // namespace

EIE_Result AIE_Import::Execute() {
    return Run("Import", [this] { return Import(); });
}

QString AIE_Import::Import() {
    QFile file(fFile);
    Platform::OpenToRead(file);

    CTransaction transaction(fDatabase);
    IE::CMerger merger(fDatabase, fKeepExisting);
    merger.BeforeWrite = BeforeWrite;
    merger.Log = [this](const QString& line) { Log(line); };
    CReader reader(fDatabase.Def(), file, merger, [&, size = file.size()] { Progress(file.pos(), size); });
    reader.Read();

    // Last, since no rollback takes a generator back.
    for (const auto& [name, least] : reader.Counters)
        if (const auto value = fDatabase.Connection().IncGenerator(name, 0); value < least)
            fDatabase.Connection().IncGenerator(name, least - value);
    transaction.Commit();

    fCounts = {};
    for (const auto& [classNo, counts] : merger.Counts()) {
        fDatabase.InvalidateDS(classNo);
        Log(fDatabase.Def().getItem(classNo).DisplayLabelPlural + ": " + ToText(counts));
        fCounts.Inserted += counts.Inserted;
        fCounts.Updated += counts.Updated;
        fCounts.Unchanged += counts.Unchanged;
    }
    QString summary = QString("Der Import ist abgeschlossen. Datensätze: %1.").arg(ToText(fCounts));
    if (merger.RefusedCount() > 0)
        summary += QString("\nNicht übernommen, weil der gespeicherte Datensatz geschützt ist: %1.")
                       .arg(merger.RefusedCount());
    if (merger.FixedCount() > 0)
        summary += QString("\nNicht übernommen, weil der Standardeintrag sie festlegt: %1 Werte (siehe Protokoll).")
                       .arg(merger.FixedCount());
    return summary;
}

} // namespace RO

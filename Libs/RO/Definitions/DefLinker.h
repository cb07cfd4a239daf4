#pragma once

#include "RO/Definitions/DefReader.h"

#include <QSet>

namespace RO {

/// Completes the drafts of all tables: references, containers, view columns, indexes, first rows and their order.
class CDefLinker {
public:
    CDefLinker(ADatabaseDef& database, CDefReader& reader) : fDatabase(database), fReader(reader) {}

    void Link();

private:
    void AddColumnReferences(CTableDraft& table);
    void Apply(CTableDraft& table, const CDefLine& line);
    void AddCompoundReference(CTableDraft& table, const CDefLine& line);
    void AddContainer(CTableDraft& table, const CDefLine& line);
    void AddTwin(CTableDraft& table, const CDefLine& line);
    void AddViewColumns(CTableDraft& table);
    void CompleteIndexes(CObjectDef& def);
    void CompleteContainers();
    void AddToSequence(const CObjectDef& def);

    /// The table that a key field leads to.
    CTableDraft& TargetOf(const CTableDraft& table, int fieldNo, const CDefLine& line);
    /// The field of the target that a view column shows, when it shows one as it is; else -1.
    int TargetFieldOf(const CTableDraft& table, const CFieldDraft& draft);
    /// Gives a column with a path the type and, unless it has one, the label of what the path ends at.
    void Describe(CTableDraft& table, int fieldNo, int depth = 0);
    /// SQL for a field, or for the end of a path, of the row called `alias`.
    QString FieldSql(CTableDraft& table, int fieldNo, const QString& alias, int depth);
    QString PathSql(CTableDraft& table, const QString& path, const QString& alias, int depth, const CDefLine& line);

    ADatabaseDef& fDatabase;
    CDefReader& fReader;
    QSet<int> fSequenced;
};

} // namespace RO

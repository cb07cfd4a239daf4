#pragma once

#include "RO/ObjectDef.h"

#include <QHash>

#include <deque>

namespace RO {

/// A line of a definition file.
struct CDefLine {
    QString File;
    int No = 0;
    /// Quotes are kept. What follows the word "as" is one word.
    QStringList Words;

    [[noreturn]] void Fail(const QString& reason) const;
    /// These two fail when the line has no such word.
    const QString& Word(int index) const;
    int Number(int index) const;
};

/// What a column says of other tables, which may not have been read yet.
struct CFieldDraft {
    const CDefLine* Line = nullptr;
    CReferenceDef::EKind ReferenceKind = CReferenceDef::kRK_None;
    /// A table, or two separated by "|".
    QString Target;
    int ReferenceNo = -1;
    /// The path after "from".
    QString Path;
    /// The SQL after "as".
    QString Formula;
    bool HasType = false;
};

/// A table as read, before its names are resolved.
struct CTableDraft {
    CObjectDef* Def = nullptr;
    /// By field number.
    std::vector<CFieldDraft> Fields;
    /// The lines that are no columns.
    std::vector<const CDefLine*> Directives;

    /// Fails at that line when there is no such field.
    int FieldNo(const QString& name, const CDefLine& line) const;
};

/// Reads definition files (docs/database.md) into drafts of their tables.
class CDefReader {
public:
    explicit CDefReader(ADatabaseDef& database) : fDatabase(database) {}

    void ReadFile(const QString& name);
    /// Fails at that line when the number is taken.
    CObjectDef& AddDef(int classNo, const CDefLine& line);
    CTableDraft& Table(const QString& name, const CDefLine& line);

    static QString Unquoted(const QString& word);
    static Variant ToValue(const QString& word, const CDefLine& line);
    static CReferenceDef::EKind ToReferenceKind(const QString& arrow);

    std::deque<CTableDraft> Tables;
    /// The SQL for the text of the flag "%1".
    QString FlagText;

private:
    void ReadTopLine(const CDefLine& line);
    void StartTable(const CDefLine& line);
    void ReadTableLine(const CDefLine& line);
    void UseGroup(const CDefLine& line);
    void ReadColumn(const CDefLine& line);
    void AddRun(const CFieldDef& field, const CFieldDraft& draft);
    void AddField(CFieldDef field, const CFieldDraft& draft);
    void AddFlagTexts(const CDefLine& line);
    void CopyColumns(const CDefLine& line);

    ADatabaseDef& fDatabase;
    /// Drafts point into it.
    std::deque<CDefLine> fLines;
    QHash<QString, CTableDraft*> fTablesByName;
    QHash<QString, std::vector<const CDefLine*>> fGroups;
    /// The group whose lines are being read, or else the table.
    QString fGroup;
    CTableDraft* fTable = nullptr;
};

} // namespace RO

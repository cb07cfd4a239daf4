#pragma once

#include "Platform/Variant.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <vector>

class TCTL_Query;
class TMemTable;

namespace DB {

class CFilterColumns;

enum EFilterExpType : int {
    /// "=" is IS NULL, "<>" IS NOT NULL.
    kFE_Null = 0,
    kFE_Value = 1,
    kFE_Pattern = 2,
    /// Compared like `kFE_Value`.
    kFE_Other = 3,
};

/// One condition of a filter. The value is raw, as a user types it: "31.12.2025", "1,5", "Ja".
///
/// Patterns ignore case and see numbers and dates as a list shows them; all other comparisons are exact. A date
/// stands for its whole day. "<>" and "NOT LIKE" also hold for a column without a value.
struct CFilterExpression {
    QString FieldName;
    /// "=", "<>", ">", ">=", "<", "<=", "LIKE" or "NOT LIKE".
    QString Compare = "=";
    EFilterExpType Type = kFE_Value;
    QString Value;
    /// "AND" or "OR": joins this expression to the following one.
    QString Join = "AND";
    /// Neighbours with the same id other than 0 stand in one bracket.
    int GroupId = 0;
    /// Free for whoever added the expression.
    int Tag = 0;

    bool operator==(const CFilterExpression&) const = default;
};

/// The filter of one list: the user's expressions, a primary filter that programs set, and the filters stored by
/// name. It needs no window. Changes reach the query, and an open query its new rows, with `ApplyFilter`.
///
/// AND binds before OR, and the expressions after the last OR-joined one are ANDed around all before them, so that
/// appending always narrows.
class CFilterManager : public QObject {
    Q_OBJECT
public:
    /// Named filters are kept in a folder of the user's, under `storageName`.
    CFilterManager(TCTL_Query* query, const QString& storageName, QObject* owner = nullptr);
    /// Filters the rows that the table holds, judging them as the database would.
    CFilterManager(TMemTable* table, const QString& storageName, QObject* owner = nullptr);
    ~CFilterManager() override;

    /// Null for a table in memory.
    TCTL_Query* Query() const;

    const std::vector<CFilterExpression>& Expressions() const;
    /// Raises for a field that is no column of the view, an unknown operator, or a value that its column cannot hold.
    void AddExpression(const CFilterExpression& expression);
    /// -1 is the last one.
    void DropExpression(int index = -1);
    void ClearExpressions();
    void SetTag(int index, int tag);
    bool IsEmpty() const;

    /// Self-contained SQL on the view. A list's customer restriction stands here.
    QString GetPrimaryFilter() const;
    void SetPrimaryFilter(const QString& condition, bool apply = true);
    void ClearPrimaryFilter(bool apply = true);

    /// Hands the filter to the query; with `refresh` an open query reads its rows again. A filter that the database
    /// refuses raises and leaves the list as it was.
    void ApplyFilter(bool refresh = true);
    /// Drops the expressions and the name, not the primary filter, and applies.
    void ClearFilter(bool refresh = true);
    /// Applies the filter if it has changed, and else reads the rows again; a row's key given stands the list on that
    /// row in the same step where it has one.
    void Refresh(const Variant& at = {});

    /// The expressions in German words, for a list's status line and a report's head.
    QString GetDisplayText() const;
    /// The expressions alone as self-contained SQL; empty when there are none.
    QString GetCondition() const;

    /// The expressions as an ini document, whose key "SqlFilter" in the section "Main" holds `GetCondition`.
    QString SaveToIniText() const;
    /// Takes the expressions of such a document; the caller applies. Raises, changing nothing, when one does not fit.
    void LoadFromIniText(const QString& text);

    QString getCurrFilterName() const;
    QStringList GetFilterNames() const;
    void SaveFilter(const QString& name);
    /// False when there is none of that name.
    bool LoadFilter(const QString& name, bool apply = true);
    bool DeleteFilter(const QString& name);

    /// Lets the user edit the expressions, starting with this field; true after OK. The caller applies.
    bool ExecuteEdit(const QString& fieldName = {});
    /// Lets the user save, load and delete named filters; true when one was loaded.
    bool ExecuteFilterManagerDialog();

Q_SIGNALS:
    /// After every `ApplyFilter`; a handler that applies again is not called again for that.
    void FilterChanged();

private:
    QString WholeCondition() const;
    void ApplyToTable();
    QString FilterFolder() const;
    QString FilterFile(const QString& name) const;
    CFilterExpression& ExpressionAt(int index);
    const CFilterColumns& Columns() const;

    TCTL_Query* fQuery = nullptr;
    TMemTable* fTable = nullptr;
    QString fStorageName;
    std::vector<CFilterExpression> fExpressions;
    QString fPrimaryFilter;
    QString fName;
    mutable std::unique_ptr<CFilterColumns> fColumns;
    bool fNotifying = false;
};

} // namespace DB

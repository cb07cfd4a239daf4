#pragma once

#include <QStringList>

#include <functional>
#include <optional>

namespace DB {

/// A select in parts.
struct CSelect {
    /// The statement for other columns than `Columns`, or with a further condition.
    QString Compose(const QString& columns, const QString& alsoWhere = {}) const;
    QString Text() const;

    QString Columns;
    /// A table, a view, or a whole select in brackets.
    QString From;
    QString Where;
    QString OrderBy;
    int Limit = 0;
    /// The select that `From` holds, if it is one.
    QString Statement;
};

/// The conjunction of the conditions that are not empty, each in brackets.
QString AllOf(const QStringList& conditions);
/// An order list (without the keywords) the other way round: each term descending where it was ascending and the
/// other way round, nulls first where they were last.
QString ReversedOrder(const QString& orderBy);

/// Composes a select from its parts. A change shows at the query's next open or refresh.
///
/// The condition is the bracketed conjunction of the two primary filters, which always apply, and the two filters,
/// which apply while the filtered switch is on. All are self-contained SQL on the columns of the table or view.
class ASQLSelectBuilder {
public:
    /// "select A, B" or a whole statement; empty selects all columns.
    void setSQL_Select(const QString& text) { fSelect = text; }
    /// The table or view. Without one, the select text is run as it stands, and conditions and sorting apply to
    /// its result.
    void setSQL_Table(const QString& name) { fTable = name; }
    /// Belongs to the code that owns the query.
    void setSQL_PrimaryFilter1(const QString& condition) { fPrimaryFilter1 = condition; }
    void setSQL_PrimaryFilter2(const QString& condition) { fPrimaryFilter2 = condition; }
    /// Belongs to the list's filter: its own primary filter (always applied) and the user's expressions.
    /// `resolve`, where given, answers the same condition in a form that is quicker to run but holds what the
    /// database holds at the moment, such as the keys of the records that it names; it is asked anew at each open
    /// and refresh, and the statement runs on its answer until the next.
    void setSQL_ListFilter(const QString& condition, std::function<QString()> resolve = {}) {
        fListFilter = condition;
        fResolveListFilter = std::move(resolve);
        fResolvedListFilter.reset();
    }
    void setSQL_Filter(const QString& condition) { fFilter = condition; }
    void setSQL_Filter2(const QString& condition) { fFilter2 = condition; }
    void setSQL_Filtered(bool filtered) { fFiltered = filtered; }
    /// An order list without the keywords.
    void setSQL_Sorting(const QString& sorting) { fSorting = sorting; }
    void setSQL_Sorted(bool sorted) { fSorted = sorted; }
    /// 0 is no limit.
    void setSQL_RowCountLimit(int limit) { fRowCountLimit = limit; }

    QString getSQL_Select() const { return fSelect; }
    QString getSQL_Table() const { return fTable; }
    QString getSQL_PrimaryFilter1() const { return fPrimaryFilter1; }
    QString getSQL_PrimaryFilter2() const { return fPrimaryFilter2; }
    QString getSQL_ListFilter() const { return fListFilter; }
    QString getSQL_Filter() const { return fFilter; }
    QString getSQL_Filter2() const { return fFilter2; }
    bool getSQL_Filtered() const { return fFiltered; }
    QString getSQL_Sorting() const { return fSorting; }
    bool getSQL_Sorted() const { return fSorted; }
    int getSQL_RowCountLimit() const { return fRowCountLimit; }

    /// The whole condition in force, without "where"; empty when there is none.
    QString GetSelectFilter() const;
    /// The sorting while it is switched on.
    QString GetSorting() const;
    QString GetSelect() const;
    CSelect GetSelectParts() const;

    /// Asks the list filter's resolver, if any, for the form that the next statements run on.
    void ResolveListFilter() {
        if (fResolveListFilter)
            fResolvedListFilter = fResolveListFilter();
    }

    /// Bracket several changes; the brackets nest. With `refresh` an open query reads its rows again at the end.
    void BeginSQLChange();
    void EndSQLChange(bool refresh);

protected:
    virtual ~ASQLSelectBuilder() = default;
    virtual void ApplySQLChange() = 0;

private:
    QString fSelect;
    QString fTable;
    QString fPrimaryFilter1;
    QString fPrimaryFilter2;
    QString fListFilter;
    std::function<QString()> fResolveListFilter;
    std::optional<QString> fResolvedListFilter;
    QString fFilter;
    QString fFilter2;
    bool fFiltered = false;
    QString fSorting;
    bool fSorted = false;
    int fRowCountLimit = 0;
    int fChangeDepth = 0;
    bool fRefreshWanted = false;
};

} // namespace DB

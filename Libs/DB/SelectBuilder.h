#pragma once

#include <QString>

namespace DB {

/// Composes a select from its parts. A change shows at the query's next open or refresh.
///
/// The condition is the bracketed conjunction of the two primary filters, which always apply, and the two filters,
/// which apply while the filtered switch is on. All are self-contained SQL on the columns of the table or view.
class ASQLSelectBuilder {
public:
    /// "select A, B" or a whole statement; empty selects all columns.
    void setSQL_Select(const QString& text);
    /// The table or view. Without one, the select text is run as it stands.
    void setSQL_Table(const QString& name);
    /// Belongs to the code that owns the query.
    void setSQL_PrimaryFilter1(const QString& condition);
    void setSQL_PrimaryFilter2(const QString& condition);
    /// Belongs to the list's filter: its own primary filter (always applied) and the user's expressions.
    void setSQL_ListFilter(const QString& condition);
    void setSQL_Filter(const QString& condition);
    void setSQL_Filter2(const QString& condition);
    void setSQL_Filtered(bool filtered);
    /// An order list without the keywords.
    void setSQL_Sorting(const QString& sorting);
    void setSQL_Sorted(bool sorted);
    /// 0 is no limit.
    void setSQL_RowCountLimit(int limit);

    QString getSQL_Select() const;
    QString getSQL_Table() const;
    QString getSQL_PrimaryFilter1() const;
    QString getSQL_PrimaryFilter2() const;
    QString getSQL_ListFilter() const;
    QString getSQL_Filter() const;
    QString getSQL_Filter2() const;
    bool getSQL_Filtered() const;
    QString getSQL_Sorting() const;
    bool getSQL_Sorted() const;
    int getSQL_RowCountLimit() const;

    /// The whole condition in force, without "where"; empty when there is none.
    QString GetSelectFilter() const;
    /// The sorting while it is switched on.
    QString GetSorting() const;
    QString GetSelect() const;

    /// Bracket several changes; the brackets nest. With `refresh` an open query reads its rows again at the end.
    void BeginSQLChange();
    void EndSQLChange(bool refresh);

protected:
    virtual ~ASQLSelectBuilder() = default;
    virtual void ApplySQLChange() = 0;
};

} // namespace DB

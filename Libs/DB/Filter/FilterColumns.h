#pragma once

#include "Data/Field.h"

#include <QHash>

#include <memory>

class QComboBox;
class TCTL_Query;
class TDataSet;
class TUDAC_Database;

namespace DB {

/// How a view's column shows a text of another record: the column `KeyColumn` holds the key `SourceKey` of a row of
/// `Source`, whose column `SourceColumn` the view shows. `Next` tells the same of `SourceColumn` in `Source`, if that
/// is such a column too.
struct CLookupPath {
    QString KeyColumn;
    QString Source;
    QString SourceKey;
    QString SourceColumn;
    std::shared_ptr<const CLookupPath> Next;
};

/// What a filter must know of one column of a view.
struct CFilterColumn {
    QString Name;
    QString Label;
    EFieldType Type = kFT_String;
    /// Of a text, in characters.
    int Size = 0;
    bool IsFlag = false;
    /// Whether the dialogs offer it.
    bool IsOffered = false;
    /// Where the column shows a text of another record.
    std::shared_ptr<const CLookupPath> Lookup;

    bool IsText() const { return Type == kFT_String || Type == kFT_Memo; }
};

/// The columns of a query's view, with the labels of its fields. The query need not be open.
class CFilterColumns {
public:
    explicit CFilterColumns(TCTL_Query& query);
    /// The data fields of a dataset that holds its rows itself.
    explicit CFilterColumns(TDataSet& dataSet);

    bool Has(const QString& name) const { return fView.contains(name.toUpper()); }
    /// Raises when the view has no such column.
    CFilterColumn Get(const QString& name) const;
    /// Those that a user can choose, by label.
    std::vector<CFilterColumn> Offered() const;

    /// The connection of the query, to find the keys that a condition on a looked-up column names; null for a dataset
    /// that holds its rows itself.
    TUDAC_Database* Database() const;

    /// Makes a drop-down list of columns, whose items' data are their names, show this one, offered or not.
    void Select(QComboBox& list, const QString& name) const;

private:
    TDataSet& fDataSet;
    QHash<QString, CFilterColumn> fView;
};

} // namespace DB

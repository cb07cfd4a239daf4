#pragma once

#include "addins/gorvel/Find.h"

namespace Gorvel {

/// The filter of the hazard-analysis list, which belongs to the hazard-assessment module: each operation is one
/// message to it, and the answer is what the module has written into the message's data. A module that is not loaded
/// leaves every answer at its start, so that the filter reads as empty.
class CHAFilter {
public:
    /// Repaints the list.
    void TableRefresh();
    void FilterRefresh();
    void FilterClear();
    /// False when the module raised an error.
    bool FilterApply();
    void FilterClearExpressions();
    int FilterExpressionCount();
    void FilterStateSetTagAt(int index, int tag);
    /// The module keeps no tags to read: 0.
    int FilterStateGetTagAt(int index);
    int FilterStateGetGroupIdAt(int index);
    /// 0 to 3, or -1 for any other answer.
    int FilterStateGetExpTypeAt(int index);
    QString FilterStateGetFieldNameAt(int index);
    QString FilterStateGetValueAt(int index);
    /// The code of the operator, or -1 for one that is not known.
    int FilterStateGetExpCompareAt(int index);
    /// 0 "OR", 1 "AND", -1 anything else.
    int FilterStateGetExpJoinAt(int index);
    /// False when the module raised an error.
    bool FilterAddExpression(const QString& field, const QString& value, int compare, int type, int join, int group);
    bool FilterAddExpression(const CFilterExpression& expression);

    /// The operator of a compare code, empty for an unknown one; and back, -1 for an unknown text.
    static QString CompareText(int compare);
    static int CompareCode(const QString& text);

private:
    static void Send(const QString& message, void* data);
    QString Text(const QString& message, int index);
    int Number(const QString& message, int index);
};

} // namespace Gorvel

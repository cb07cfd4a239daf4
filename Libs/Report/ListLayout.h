#pragma once

#include <QStringList>

class TDataSet;
class TField;

namespace FR {

/// How the columns of a list share a page, whatever their number and content.
struct CListLayout {
    /// In points.
    double FontSize;
    /// In percent, by column.
    std::vector<double> Widths;
    /// Whether the columns would be cramped on an upright A4 page.
    bool IsWide;

    /// Measures the labels and a sample of the rows, for an A4 page that is turned if the list is wide.
    static CListLayout Measure(TDataSet& rows, const std::vector<TField*>& columns, const QStringList& labels);
};

} // namespace FR

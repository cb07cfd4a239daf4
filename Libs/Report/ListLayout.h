#pragma once

#include <QStringList>

#include <functional>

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

    /// Measures the labels and a sample of the rows, for an A4 page that is turned if the list is wide. The sample is
    /// the first and the last `kSampleRows` / 2 of `count` rows. Once the first ones are measured, `tail` is asked for
    /// the last ones in reverse order, so that the rows between need not be read; where it gives none, they are read
    /// from `rows`. A column that the tail lacks is measured in the first rows alone.
    static CListLayout Measure(TDataSet& rows, int count, const std::function<TDataSet*()>& tail,
                               const std::vector<TField*>& columns, const QStringList& labels);
    static constexpr int kSampleRows = 2000;
};

} // namespace FR

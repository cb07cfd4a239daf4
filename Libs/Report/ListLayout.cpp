#include "Report/ListLayout.h"

#include "Data/DataSet.h"
#include "Report/Layout/Block.h"

#include <QFontMetricsF>

namespace FR {

namespace {

// Widths are in points.
constexpr double kUprightWidth = 175 / 25.4 * 72, kTurnedWidth = 262 / 25.4 * 72;
constexpr double kCellPadding = 9;
constexpr double kLargestFont = 8.5, kSmallestFont = 6;
/// In font sizes: wider texts are wrapped.
constexpr double kWidestColumn = 22;

/// A column's width in font sizes: that of its longest word, and that at which nothing wraps.
struct CNeed {
    double Least = 0, Ideal = 0;
};

CNeed MeasureColumn(TDataSet& rows, int count, TDataSet* tail, const TField& field, const QString& label) {
    constexpr int kFontSize = 100, kSampleRows = CListLayout::kSampleRows;
    QFont font = ReportFont();
    font.setPixelSize(kFontSize);
    const QFontMetricsF plain(font);
    font.setBold(true);

    CNeed need;
    const auto measure = [&need](const QFontMetricsF& metrics, const QString& text) {
        for (const QString& word : text.simplified().split(' '))
            need.Least = std::max(need.Least, metrics.horizontalAdvance(word) / kFontSize);
    };
    measure(QFontMetricsF(font), label);
    need.Ideal = QFontMetricsF(font).horizontalAdvance(label) / kFontSize;
    // The last rows count too, as numbers tend to grow towards them.
    const TField* tailField = tail ? tail->FindField(field.FieldName) : nullptr;
    const int tailCount = tail ? tail->FetchRows(kSampleRows / 2) : 0;
    rows.FetchRows(tail ? kSampleRows / 2 : count);
    for (int i = 0; i < std::min(count, kSampleRows); ++i) {
        const bool isHead = i < kSampleRows / 2;
        if (!isHead && tail && (!tailField || i - kSampleRows / 2 >= tailCount))
            break;
        const int row = isHead ? i : count - 1 - (i - kSampleRows / 2);
        const Variant value =
            isHead || !tail ? rows.ValueAt(row, field) : tail->ValueAt(i - kSampleRows / 2, *tailField);
        const QString text = field.TextOf(value).left(200);
        const double width = plain.horizontalAdvance(text) / kFontSize;
        need.Ideal = std::max(need.Ideal, width);
        if (width > need.Least)
            measure(plain, text);
    }
    need.Ideal = std::max(need.Least, std::min(need.Ideal, kWidestColumn));
    return need;
}

} // namespace

CListLayout CListLayout::Measure(TDataSet& rows, int count, TDataSet* tail, const std::vector<TField*>& columns,
                                 const QStringList& labels) {
    std::vector<CNeed> needs;
    CNeed sum{0.1, 0.1};
    for (size_t i = 0; i < columns.size(); ++i) {
        needs.push_back(MeasureColumn(rows, count, tail, *columns[i], labels[i]));
        sum.Least += needs.back().Least;
        sum.Ideal += needs.back().Ideal;
    }

    const double padding = kCellPadding * columns.size();
    CListLayout layout{.IsWide = sum.Ideal * kLargestFont + padding > kUprightWidth};
    const double room = (layout.IsWide ? kTurnedWidth : kUprightWidth) - padding;
    layout.FontSize = std::clamp(std::floor(4 * room / (sum.Least + sum.Ideal)) / 2, kSmallestFont, kLargestFont);

    // Every column gets its longest word; what is left goes to those that would wrap.
    const double spare = room / layout.FontSize - sum.Least;
    const double share = std::clamp(spare / (sum.Ideal - sum.Least + 0.01), 0.0, 1.0);
    double total = 0;
    for (const CNeed& need : needs)
        total += layout.Widths.emplace_back((need.Least + share * (need.Ideal - need.Least)) * layout.FontSize +
                                            kCellPadding);
    for (double& width : layout.Widths)
        width *= 100 / total;
    return layout;
}

} // namespace FR

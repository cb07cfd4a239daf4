#include "Report/ListLayout.h"

#include "Data/DataSet.h"
#include "Report/Layout/Block.h"

#include <QFontMetricsF>
#include <QSet>

#include <optional>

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

/// Measures texts in the report's font.
class CMeter {
public:
    CMeter() {
        QFont font = ReportFont();
        font.setPixelSize(kFontSize);
        fPlain.emplace(font);
        font.setBold(true);
        fBold.emplace(font);
    }

    CNeed Label(const QString& label) const {
        CNeed need;
        Words(need, *fBold, label);
        need.Ideal = fBold->horizontalAdvance(label) / kFontSize;
        return need;
    }
    /// `measured` holds the texts of the column measured before: one that it shows again needs nothing more.
    void Value(CNeed& need, QSet<QString>& measured, const QString& text) const {
        if (measured.contains(text))
            return;
        measured.insert(text);
        const double width = fPlain->horizontalAdvance(text) / kFontSize;
        need.Ideal = std::max(need.Ideal, width);
        if (width > need.Least)
            Words(need, *fPlain, text);
    }

private:
    static constexpr int kFontSize = 100;

    static void Words(CNeed& need, const QFontMetricsF& metrics, const QString& text) {
        for (const QString& word : text.simplified().split(' '))
            need.Least = std::max(need.Least, metrics.horizontalAdvance(word) / kFontSize);
    }

    std::optional<QFontMetricsF> fPlain, fBold;
};

} // namespace

CListLayout CListLayout::Measure(TDataSet& rows, int count, const std::function<TDataSet*()>& tail,
                                 const std::vector<TField*>& columns, const QStringList& labels) {
    const CMeter meter;
    std::vector<CNeed> needs;
    for (size_t i = 0; i < columns.size(); ++i)
        needs.push_back(meter.Label(labels[i]));
    std::vector<QSet<QString>> measured(columns.size());
    const auto measure = [&](TDataSet& sample, int row, size_t column, const TField& field) {
        meter.Value(needs[column], measured[column], columns[column]->TextOf(sample.ValueAt(row, field)).left(200));
    };
    const int head = std::min(count, kSampleRows / 2);
    rows.FetchRows(head);
    for (int row = 0; row < head; ++row)
        for (size_t i = 0; i < columns.size(); ++i)
            measure(rows, row, i, *columns[i]);

    // The last rows count too, as numbers tend to grow towards them.
    if (count > head) {
        if (TDataSet* last = tail ? tail() : nullptr) {
            const int wanted = std::min(count - head, kSampleRows / 2);
            const int known = std::min(last->FetchRows(wanted), wanted);
            for (size_t i = 0; i < columns.size(); ++i) {
                if (const TField* field = last->FindField(columns[i]->FieldName))
                    for (int row = 0; row < known; ++row)
                        measure(*last, row, i, *field);
            }
        } else {
            rows.FetchRows(count);
            for (int row = std::max(head, count - kSampleRows / 2); row < count; ++row)
                for (size_t i = 0; i < columns.size(); ++i)
                    measure(rows, row, i, *columns[i]);
        }
    }

    CNeed sum{0.1, 0.1};
    for (CNeed& need : needs) {
        need.Ideal = std::max(need.Least, std::min(need.Ideal, kWidestColumn));
        sum.Least += need.Least;
        sum.Ideal += need.Ideal;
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

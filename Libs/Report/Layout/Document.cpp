#include "Report/Layout/Document.h"

#include "Platform/Exception.h"

#include <QPainter>

namespace FR {

namespace {

constexpr int kRowsPerBlock = 100;
/// Between the page's header or footer and its content.
constexpr double kBandGap = 4 * kDotsPerMillimetre;
constexpr double kLabelPadding = 2 * kDotsPerMillimetre;

/// The last break after `from` that is not below `limit`.
std::optional<double> LastBreak(const std::vector<double>& breaks, double from, double limit) {
    const auto beyond = std::ranges::upper_bound(breaks, limit);
    return beyond != breaks.begin() && beyond[-1] > from ? std::optional(beyond[-1]) : std::nullopt;
}

QString WithPageNumbers(QString html, int page, int count) {
    return html.replace(kPageMark, QString::number(page)).replace(kPageCountMark, QString::number(count));
}

} // namespace

CDocument::CDocument(const QString& title, const QString& html, CResources resources,
                     const std::function<void(int done, int count)>& progress)
    : fTitle(title),
      fResources(std::move(resources)),
      fSetup(CPageSetup::Read(html)),
      fArea(fSetup.ContentSize() * kDotsPerMillimetre) {
    const QList<CElement> elements = SplitElements(html);
    for (const CElement& element : elements) {
        if (element.Name == "style" && !fResources.StyleSheet.contains(element.Content))
            fResources.StyleSheet += element.Content;
    }
    for (int done = 0; const CElement& element : elements) {
        Add(element);
        if (progress)
            progress(++done, int(elements.size()));
    }
    if (fPages.empty())
        StartPage();
}

void CDocument::Add(const CElement& element) {
    const QString& name = element.Name;
    if (name == "header" || name == "footer") {
        (name == "header" ? fHeader : fFooter) = element.Content.trimmed().toString();
    } else if (name == "pagebreak") {
        fIsPageOpen = false;
    } else if (name == "label") {
        AddLabel(element);
    } else if (name == "table") {
        AddTable(element);
    } else if (name != "style" && name != "page" && name != "title") {
        const size_t headings = fHeadings;
        Flow(AddBlock(element.Whole.toString(), fArea.width()), false);
        if (name.startsWith('h'))
            fHeadings = std::min(headings + 1, fPages.back().Slices.size());
    }
}

void CDocument::AddTable(const CElement& table) {
    QString start = table.OpeningTag.toString();
    QList<QStringView> rows;
    for (const CElement& element : SplitElements(table.Content)) {
        if (element.Name == "thead")
            start += element.Whole;
        else
            rows << element.Whole;
    }
    for (qsizetype first = 0; first == 0 || first < rows.size(); first += kRowsPerBlock) {
        QString html = start;
        for (const QStringView row : rows.mid(first, kRowsPerBlock))
            html += row;
        Flow(AddBlock(html + "</table>", fArea.width()), first > 0);
    }
}

void CDocument::AddLabel(const CElement& label) {
    const int across = fSetup.Labels.width(), down = fSetup.Labels.height();
    if (!fIsPageOpen || std::ssize(fPages.back().Slices) >= across * down)
        StartPage();
    const int index = int(fPages.back().Slices.size());
    const QSizeF size(fArea.width() / across, (fBottom - fTop) / down);
    const QPointF centre((index % across + 0.5) * size.width(), fTop + (index / across + 0.5) * size.height());

    const double width = size.width() - 2 * kLabelPadding;
    const int block = AddBlock(label.Content.trimmed().toString(), width);
    const double height = Block(block).Height();
    const double scale = std::min(1.0, (size.height() - 2 * kLabelPadding) / height);
    fPages.back().Slices.push_back({block, 0, height, centre - QPointF(width, height) * scale / 2, scale});
}

void CDocument::Flow(int index, bool continuesTable) {
    if (!fIsPageOpen)
        StartPage();
    const CBlock& block = Block(index);
    const std::vector<double> breaks = block.Breaks();
    // A head that fills half the page is not repeated, lest the rows never get their turn.
    const double head = block.HeadHeight() < (fBottom - fTop) / 2 ? block.HeadHeight() : 0;
    if (!continuesTable && fY > fTop)
        fY += std::max(fMarginBelow, block.MarginAbove());
    fMarginBelow = block.MarginBelow();

    bool needsHead = !continuesTable;
    for (double from = head; from < block.Height();) {
        const double limit = from + fBottom - fY - (needsHead ? head : 0);
        const bool isPageEmpty = fPages.back().Slices.size() == fHeadings;
        const bool fitsNoPage = *std::ranges::upper_bound(breaks, from) - from > fBottom - fTop - head;
        auto to = LastBreak(breaks, from, limit);
        if (!to && (fitsNoPage || isPageEmpty))
            to = LastBreak(block.LineBreaks(), from, limit);
        if (!to && fPages.back().Slices.empty())
            to = limit;
        if (to) {
            if (needsHead && head > 0)
                Place(index, 0, head);
            Place(index, std::exchange(from, *to), *to);
            needsHead = false;
        } else {
            BreakPage();
            needsHead = true;
        }
    }
}

void CDocument::Place(int block, double from, double to) {
    fPages.back().Slices.push_back({block, from, to, {0, fY}});
    fY += to - from;
    fHeadings = 0;
}

void CDocument::StartPage() {
    fPages.push_back({fHeader, fFooter});
    fIsPageOpen = true;
    fHeadings = 0;
    fY = fTop = BandHeight(fHeader);
    fBottom = fArea.height() - BandHeight(fFooter);
    if (fBottom - fTop < fArea.height() / 5)
        throw Exception("Kopf und Fuß der Seite lassen keinen Platz für ihren Inhalt.");
}

void CDocument::BreakPage() {
    std::vector<CSlice>& slices = fPages.back().Slices;
    const size_t count = fHeadings < slices.size() ? fHeadings : 0;
    const std::vector<CSlice> headings(slices.end() - count, slices.end());
    slices.resize(slices.size() - count);
    const double start = headings.empty() ? fY : headings.front().Position.y();
    const double height = fY - start;

    StartPage();
    for (CSlice heading : headings) {
        heading.Position.ry() += fTop - start;
        fPages.back().Slices.push_back(heading);
    }
    fHeadings = count;
    fY += height;
}

int CDocument::AddBlock(QString html, double width) {
    fSources.push_back({std::move(html), width});
    return int(fSources.size()) - 1;
}

CBlock& CDocument::Block(int index) const {
    if (!fBlocks.contains(index))
        fBlocks.insert(index, new CBlock(fSources[index].Html, fSources[index].Width, fResources));
    return *fBlocks[index];
}

double CDocument::BandHeight(const QString& html) const {
    return html.isEmpty() ? 0
                          : CBlock(WithPageNumbers(html, 9999, 9999), fArea.width(), fResources).Height() + kBandGap;
}

void CDocument::Paint(QPainter& painter, int index, const QRectF& paper) const {
    const CPage& page = fPages.at(index);
    const double scale = paper.width() / (fSetup.Size.width() * kDotsPerMillimetre);
    painter.save();
    painter.translate(paper.topLeft());
    painter.scale(scale, scale);
    painter.translate(QPointF(fSetup.Margins.left(), fSetup.Margins.top()) * kDotsPerMillimetre);

    const auto paintBand = [&](const QString& html, bool atBottom) {
        if (html.isEmpty())
            return;
        CBlock band(WithPageNumbers(html, index + 1, PageCount()), fArea.width(), fResources);
        band.Paint(painter, {0, atBottom ? fArea.height() - band.Height() : 0}, 0, band.Height());
    };
    paintBand(page.Header, false);
    for (const CSlice& slice : page.Slices) {
        painter.save();
        painter.translate(slice.Position);
        painter.scale(slice.Scale, slice.Scale);
        Block(slice.Block).Paint(painter, {}, slice.From, slice.To);
        painter.restore();
    }
    paintBand(page.Footer, true);
    painter.restore();
}

} // namespace FR

#include "Report/Layout/Document.h"

#include "Platform/Exception.h"

#include <QPainter>
#include <QScopedValueRollback>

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

/// An unknown count is left open.
QString WithPageNumbers(QString html, int page, std::optional<int> count) {
    return html.replace(kPageMark, QString::number(page))
        .replace(kPageCountMark, count ? QString::number(*count) : QString("…"));
}

/// A block is a chunk of an element's content: of a table a hundred rows, else all of it.
std::int64_t BlockOf(int element, int chunk = 0) {
    return std::int64_t(element) << 32 | std::uint32_t(chunk);
}

int ElementOf(std::int64_t block) {
    return int(block >> 32);
}

int ChunkOf(std::int64_t block) {
    return int(block & 0xFFFFFFFF);
}

bool IsRowsMark(QStringView html) {
    return html.trimmed() == QLatin1String(kRowsMark);
}

} // namespace

int CDocument::CTableRows::Count() const {
    return int(Rows.size()) + StreamedCount;
}

CDocument::CDocument(const QString& title, const QString& html, CResources resources,
                     const std::function<void(int done, int count)>& progress, std::unique_ptr<IRowSource> rows)
    : fTitle(title),
      fHtml(html),
      fResources(std::move(resources)),
      fSetup(CPageSetup::Read(html)),
      fArea(fSetup.ContentSize() * kDotsPerMillimetre),
      fRowSource(std::move(rows)) {
    fElements = SplitElements(fHtml);
    if (fRowSource && !StreamsRows(fHtml))
        throw Exception("Die Zeilen der Liste stehen nicht in einer Tabelle.");
    if (fRowSource)
        fRowCount = fRowSource->Count();
    for (const CElement& element : fElements) {
        if (element.Name == "style" && !fResources.StyleSheet.contains(element.Content))
            fResources.StyleSheet += element.Content;
    }
    // A report without streamed rows is laid out whole, as it is small.
    OnProgress = [&progress](int, int done, int count) {
        if (progress)
            progress(done, count);
    };
    LayOutTo(fRowSource ? 0 : INT_MAX);
    OnProgress = nullptr;
}

CDocument::~CDocument() = default;

bool CDocument::StreamsRows(QStringView html) {
    const auto isInRows = [](const CElement& element) {
        return element.Name == "table" && std::ranges::any_of(SplitElements(element.Content), [](const CElement& row) {
                   return row.Name.isEmpty() && IsRowsMark(row.Whole);
               });
    };
    return html.count(QLatin1String(kRowsMark)) == 1 && std::ranges::any_of(SplitElements(html), isInRows);
}

double CDocument::Done() const {
    if (fIsComplete)
        return 1;
    return fRowSource ? double(fRowsDone) / std::max(1, fRowCount)
                      : double(fFlow.Element) / std::max<qsizetype>(1, fElements.size());
}

void CDocument::Report(int stage, int done, int count) const {
    if (OnProgress)
        OnProgress(stage, done, count);
}

void CDocument::LayOutTo(int page) {
    if (fIsBusy)
        throw Exception("Der Bericht wird schon umbrochen.");
    const QScopedValueRollback busy(fIsBusy, true);
    while (!fIsComplete && fFlow.Pages <= page) {
        const int element = fFlow.Element, rows = fRowsDone;
        fSteps.push_back(fFlow);
        if (!Step(fFlow))
            Finish(fFlow);
        if (fRowSource && fRowsDone > rows)
            Report(kLayoutStage, fRowsDone, fRowCount);
        else if (!fRowSource && fFlow.Element > element)
            Report(kLayoutStage, fFlow.Element, int(fElements.size()));
    }
}

bool CDocument::LayOutMore() {
    if (fIsBusy || fIsComplete)
        return false;
    const QScopedValueRollback busy(fIsBusy, true);
    fSteps.push_back(fFlow);
    if (!Step(fFlow))
        Finish(fFlow);
    return !fIsComplete;
}

/// Lays out the next block; false at the end.
bool CDocument::Step(CFlow& flow) {
    if (flow.Element >= fElements.size())
        return false;
    const CElement& element = fElements[flow.Element];
    if (element.Name == "table") {
        const CTableRows& rows = RowsOf(flow.Element);
        const int chunks = std::max(1, (rows.Count() + kRowsPerBlock - 1) / kRowsPerBlock);
        Flow(flow, BlockOf(flow.Element, flow.Chunk), flow.Chunk > 0);
        if (&flow == &fFlow && rows.Streamed >= 0)
            fRowsDone = std::clamp(int((flow.Chunk + 1) * kRowsPerBlock - rows.Streamed), 0, fRowCount);
        if (++flow.Chunk >= chunks) {
            flow.Chunk = 0;
            ++flow.Element;
        }
    } else {
        Add(flow, element);
        ++flow.Element;
    }
    return true;
}

void CDocument::Finish(CFlow& flow) {
    if (!flow.Open)
        StartPage(flow);
    Keep(flow.Pages, *flow.Open);
    ++flow.Pages;
    flow.Open.reset();
    if (&flow == &fFlow) {
        fIsComplete = true;
        fRowsDone = fRowCount;
    }
}

void CDocument::Add(CFlow& flow, const CElement& element) {
    const QString& name = element.Name;
    if (name == "header" || name == "footer") {
        (name == "header" ? flow.Header : flow.Footer) = element.Content.trimmed().toString();
    } else if (name == "pagebreak") {
        flow.IsPageOpen = false;
    } else if (name == "label") {
        AddLabel(flow, flow.Element);
    } else if (name != "style" && name != "page" && name != "title") {
        const size_t headings = flow.Headings;
        Flow(flow, BlockOf(flow.Element), false);
        if (name.startsWith('h'))
            flow.Headings = std::min(headings + 1, flow.Open->Slices.size());
    }
}

const CDocument::CTableRows& CDocument::RowsOf(int element) {
    if (const auto known = fTables.find(element); known != fTables.end())
        return known->second;
    CTableRows& rows = fTables[element];
    const CElement& table = fElements[element];
    rows.Start = table.OpeningTag.toString();
    for (const CElement& part : SplitElements(table.Content)) {
        if (part.Name == "thead") {
            rows.Start += part.Whole;
        } else if (fRowSource && part.Name.isEmpty() && IsRowsMark(part.Whole)) {
            rows.Streamed = rows.Rows.size();
            rows.StreamedCount = fRowCount;
        } else {
            rows.Rows << part.Whole;
        }
    }
    return rows;
}

void CDocument::AddLabel(CFlow& flow, int element) {
    const int across = fSetup.Labels.width(), down = fSetup.Labels.height();
    if (!flow.IsPageOpen || std::ssize(flow.Open->Slices) >= across * down)
        StartPage(flow);
    const int index = int(flow.Open->Slices.size());
    const QSizeF size(fArea.width() / across, (flow.Bottom - flow.Top) / down);
    const QPointF centre((index % across + 0.5) * size.width(), flow.Top + (index / across + 0.5) * size.height());

    const double width = size.width() - 2 * kLabelPadding;
    const double height = Block(BlockOf(element)).Height();
    const double scale = std::min(1.0, (size.height() - 2 * kLabelPadding) / height);
    flow.Open->Slices.push_back({BlockOf(element), 0, height, centre - QPointF(width, height) * scale / 2, scale});
}

void CDocument::Flow(CFlow& flow, std::int64_t index, bool continuesTable) {
    if (!flow.IsPageOpen)
        StartPage(flow);
    const CBlock& block = Block(index);
    const std::vector<double> breaks = block.Breaks();
    const double head = block.HeadHeight() < (flow.Bottom - flow.Top) / 2 ? block.HeadHeight() : 0;
    // A head that fills half the page is not repeated, lest the rows never get their turn.
    if (!continuesTable && flow.Y > flow.Top)
        flow.Y += std::max(flow.MarginBelow, block.MarginAbove());
    flow.MarginBelow = block.MarginBelow();
    const double height = block.Height();

    bool needsHead = !continuesTable;
    for (double from = head; from < height;) {
        const double limit = from + flow.Bottom - flow.Y - (needsHead ? head : 0);
        const bool isPageEmpty = flow.Open->Slices.size() == flow.Headings;
        const bool fitsNoPage = *std::ranges::upper_bound(breaks, from) - from > flow.Bottom - flow.Top - head;
        auto to = LastBreak(breaks, from, limit);
        if (!to && (fitsNoPage || isPageEmpty))
            to = LastBreak(Block(index).LineBreaks(), from, limit);
        if (!to && flow.Open->Slices.empty())
            to = limit;
        if (to) {
            if (needsHead && head > 0)
                Place(flow, index, 0, head);
            Place(flow, index, std::exchange(from, *to), *to);
            needsHead = false;
        } else {
            BreakPage(flow);
            needsHead = true;
        }
    }
}

void CDocument::Place(CFlow& flow, std::int64_t block, double from, double to) {
    flow.Open->Slices.push_back({block, from, to, {0, flow.Y}});
    flow.Y += to - from;
    flow.Headings = 0;
}

void CDocument::StartPage(CFlow& flow) {
    if (flow.Open) {
        Keep(flow.Pages, *flow.Open);
        ++flow.Pages;
    }
    flow.Open = CPage{flow.Header, flow.Footer};
    flow.IsPageOpen = true;
    flow.Headings = 0;
    flow.Y = flow.Top = BandHeight(flow.Header);
    flow.Bottom = fArea.height() - BandHeight(flow.Footer);
    if (flow.Bottom - flow.Top < fArea.height() / 5)
        throw Exception("Kopf und Fuß der Seite lassen keinen Platz für ihren Inhalt.");
}

void CDocument::BreakPage(CFlow& flow) {
    std::vector<CSlice>& slices = flow.Open->Slices;
    const size_t count = flow.Headings < slices.size() ? flow.Headings : 0;
    const std::vector<CSlice> headings(slices.end() - count, slices.end());
    slices.resize(slices.size() - count);
    const double start = headings.empty() ? flow.Y : headings.front().Position.y();
    const double height = flow.Y - start;

    StartPage(flow);
    for (CSlice heading : headings) {
        heading.Position.ry() += flow.Top - start;
        flow.Open->Slices.push_back(heading);
    }
    flow.Headings = count;
    flow.Y += height;
}

/// Keeps the page among the last ones used.
void CDocument::Keep(int index, const CPage& page) {
    std::erase(fPageUse, index);
    fPageUse.push_back(index);
    fPages.insert_or_assign(index, page);
    while (std::ssize(fPageUse) > kKeptPages) {
        fPages.erase(fPageUse.front());
        fPageUse.pop_front();
    }
}

/// Lays the page out again from the last step that began before it, if it is no longer kept.
const CDocument::CPage& CDocument::PageAt(int index) {
    static const CPage kNotYetLaidOut;
    if (index >= fFlow.Pages && !fIsComplete) {
        // While the pages are being laid out, the page being filled is shown once it is full.
        if (fIsBusy)
            return kNotYetLaidOut;
        LayOutTo(index);
    }
    if (index < 0 || (fIsComplete && index >= fFlow.Pages))
        throw Exception(QString("Die Seite %1 gibt es nicht.").arg(index + 1));
    if (!fPages.contains(index)) {
        const auto after = std::ranges::upper_bound(fSteps, index, {}, &CFlow::Pages);
        if (after == fSteps.begin())
            throw Exception(QString("Die Seite %1 gibt es nicht.").arg(index + 1));
        CFlow flow = after[-1];
        while (flow.Pages <= index && Step(flow)) {
        }
        if (flow.Pages <= index)
            Finish(flow);
    }
    Keep(index, fPages.at(index));
    return fPages.at(index);
}

CBlock& CDocument::Block(std::int64_t index) {
    if (CBlock* known = fBlocks.object(index))
        return *known;
    const int element = ElementOf(index);
    const CElement& source = fElements[element];
    QString html;
    double width = fArea.width();
    if (source.Name == "table") {
        const CTableRows& rows = RowsOf(element);
        const int first = ChunkOf(index) * kRowsPerBlock, end = std::min(first + kRowsPerBlock, rows.Count());
        html = rows.Start;
        for (int row = first; row < end;) {
            if (rows.Streamed < 0 || row < rows.Streamed) {
                html += rows.Rows[row++];
            } else if (row >= rows.Streamed + rows.StreamedCount) {
                html += rows.Rows[row++ - rows.StreamedCount];
            } else {
                const int last = int(std::min<qsizetype>(end, rows.Streamed + rows.StreamedCount));
                html += fRowSource->Html(int(row - rows.Streamed), last - row, fResources);
                row = last;
            }
        }
        html += "</table>";
    } else if (source.Name == "label") {
        html = source.Content.trimmed().toString();
        width = fArea.width() / fSetup.Labels.width() - 2 * kLabelPadding;
    } else {
        html = source.Whole.toString();
    }
    auto* block = new CBlock(html, width, fResources);
    fBlocks.insert(index, block);
    return *block;
}

double CDocument::BandHeight(const QString& html) const {
    return html.isEmpty() ? 0
                          : CBlock(WithPageNumbers(html, 9999, 9999), fArea.width(), fResources).Height() + kBandGap;
}

void CDocument::Paint(QPainter& painter, int index, const QRectF& paper) {
    // A copy, as setting the blocks may drop pages that are kept.
    const CPage page = PageAt(index);
    const double scale = paper.width() / (fSetup.Size.width() * kDotsPerMillimetre);
    painter.save();
    painter.translate(paper.topLeft());
    painter.scale(scale, scale);
    painter.translate(QPointF(fSetup.Margins.left(), fSetup.Margins.top()) * kDotsPerMillimetre);

    const std::optional<int> count = fIsComplete ? std::optional(PageCount()) : std::nullopt;
    const auto paintBand = [&](const QString& html, bool atBottom) {
        if (html.isEmpty())
            return;
        CBlock band(WithPageNumbers(html, index + 1, count), fArea.width(), fResources);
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

#pragma once

#include "Report/Layout/Block.h"
#include "Report/Layout/Markup.h"

#include <QCache>

#include <deque>
#include <map>

#include <functional>
#include <memory>
#include <optional>

namespace FR {

/// Stand for the page's number and the number of pages until a page is painted.
inline constexpr QChar kPageMark = u'\uE000', kPageCountMark = u'\uE001';
/// Stands in a report's HTML for the rows that a `IRowSource` gives as they are needed.
inline constexpr char kRowsMark[] = "<listrows/>";

/// The rows of a list, as HTML, set one slice at a time.
class IRowSource {
public:
    virtual ~IRowSource() = default;
    virtual int Count() = 0;
    /// The HTML of `count` rows from `first`; the pictures in them go to `resources`.
    virtual QString Html(int first, int count, CResources& resources) = 0;
};

/// A report's HTML, broken into pages.
///
/// Qt sets one block at a time, and a long table a hundred rows at a time. A page only remembers which slices of
/// which blocks it shows. When the rows of a table come from a `IRowSource`, the pages are laid out as they are asked
/// for: the document keeps where each hundred rows began and the pages last asked for, and sets the rows again when
/// a page is asked for once more, so that its memory does not grow with the number of rows. Otherwise all pages are
/// laid out at once.
class CDocument {
public:
    /// How far the work has come: rows (or parts of the HTML) laid out, pages painted.
    static constexpr int kLayoutStage = 1, kPaintStage = 2;

    /// `progress` hears how far the first pages are laid out, and may raise to stop. With `rows`, the HTML must
    /// `StreamsRows`.
    CDocument(const QString& title, const QString& html, CResources resources,
              const std::function<void(int done, int count)>& progress = {}, std::unique_ptr<IRowSource> rows = {});
    ~CDocument();

    /// Whether the mark of the rows stands once in the HTML, among the rows of a table.
    static bool StreamsRows(QStringView html);

    const QString& Title() const { return fTitle; }
    /// In millimetres.
    QSizeF PageSize() const { return fSetup.Size; }
    /// The pages laid out so far; all of them once `IsComplete`.
    int PageCount() const { return fFlow.Pages + (IsComplete() ? 0 : 1); }
    bool IsComplete() const { return fIsComplete; }
    /// How far the laying out has come, from 0 to 1.
    double Done() const;
    /// Lays out until that page (from 0) is known or the document ends.
    void LayOutTo(int page);
    void LayOutAll() { LayOutTo(INT_MAX); }
    /// Lays out a little more; false when all is laid out, or laying out is under way already.
    bool LayOutMore();
    /// Paints a page (from 0) so that the paper fills `paper`.
    void Paint(QPainter& painter, int page, const QRectF& paper);
    /// How many laid-out pages are kept, at most `kKeptPages`.
    int KeptPages() const { return int(fPages.size()); }
    static constexpr int kKeptPages = 24;

    /// Hears how far work that takes long has come (`kLayoutStage`, `kPaintStage`), and may raise `EAbort` to stop.
    std::function<void(int stage, int done, int count)> OnProgress;

private:
    /// A part of a block and its place inside the page's margins.
    struct CSlice {
        std::int64_t Block;
        double From, To;
        QPointF Position;
        double Scale = 1;
    };
    struct CPage {
        QString Header, Footer;
        std::vector<CSlice> Slices;
    };
    /// Where laying out stands: enough to go on from there.
    struct CFlow {
        int Element = 0;
        /// The next hundred rows of the element, if it is a table.
        int Chunk = 0;
        /// The pages before the one being filled.
        int Pages = 0;
        std::optional<CPage> Open;
        QString Header, Footer;
        bool IsPageOpen = false;
        double Top = 0, Bottom = 0, Y = 0, MarginBelow = 0;
        /// How many of the page's last slices are headings, which go with what follows them.
        size_t Headings = 0;
    };
    /// The rows of a table: those of the HTML, and in place of the mark those of the source.
    struct CTableRows {
        QString Start;
        QList<QStringView> Rows;
        /// Where the source's rows stand among them, or -1.
        qsizetype Streamed = -1;
        int StreamedCount = 0;
        int Count() const;
    };

    bool Step(CFlow& flow);
    void Add(CFlow& flow, const CElement& element);
    void AddLabel(CFlow& flow, int element);
    void Flow(CFlow& flow, std::int64_t block, bool continuesTable);
    void Place(CFlow& flow, std::int64_t block, double from, double to);
    void StartPage(CFlow& flow);
    void BreakPage(CFlow& flow);
    void Finish(CFlow& flow);
    void Keep(int index, const CPage& page);
    const CPage& PageAt(int index);
    const CTableRows& RowsOf(int element);
    CBlock& Block(std::int64_t block);
    double BandHeight(const QString& html) const;
    void Report(int stage, int done, int count) const;

    QString fTitle;
    QString fHtml;
    QList<CElement> fElements;
    CResources fResources;
    CPageSetup fSetup;
    QSizeF fArea;
    std::unique_ptr<IRowSource> fRowSource;
    std::map<int, CTableRows> fTables;
    QCache<std::int64_t, CBlock> fBlocks{8};
    /// The pages last laid out or asked for, by number.
    std::map<int, CPage> fPages;
    std::deque<int> fPageUse;

    /// How far laying out has come, and where it stood before each of its steps.
    CFlow fFlow;
    std::vector<CFlow> fSteps;
    bool fIsComplete = false;
    bool fIsBusy = false;
    /// The rows laid out so far, of all that the source has.
    int fRowsDone = 0, fRowCount = 0;
};

} // namespace FR

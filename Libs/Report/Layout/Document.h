#pragma once

#include "Report/Layout/Block.h"
#include "Report/Layout/Markup.h"

#include <QCache>

#include <functional>

namespace FR {

/// Stand for the page's number and the number of pages until a page is painted.
inline constexpr QChar kPageMark = u'\uE000', kPageCountMark = u'\uE001';

/// A report's HTML, broken into pages.
///
/// Qt sets one block at a time, and a long table a hundred rows at a time. A page only remembers which slices of
/// which blocks it shows, so time grows in step with the report's length, and memory with that of its HTML.
class CDocument {
public:
    /// `progress` hears how many of the HTML's parts are set, and may raise to stop.
    CDocument(const QString& title, const QString& html, CResources resources,
              const std::function<void(int done, int count)>& progress = {});

    const QString& Title() const { return fTitle; }
    /// In millimetres.
    QSizeF PageSize() const { return fSetup.Size; }
    int PageCount() const { return int(fPages.size()); }
    /// Paints a page (from 0) so that the paper fills `paper`.
    void Paint(QPainter& painter, int page, const QRectF& paper) const;

private:
    struct CSource {
        QString Html;
        double Width;
    };
    /// A part of a block and its place inside the page's margins.
    struct CSlice {
        int Block;
        double From, To;
        QPointF Position;
        double Scale = 1;
    };
    struct CPage {
        QString Header, Footer;
        std::vector<CSlice> Slices;
    };

    void Add(const CElement& element);
    void AddTable(const CElement& table);
    void AddLabel(const CElement& label);
    void Flow(int block, bool continuesTable);
    void Place(int block, double from, double to);
    void StartPage();
    void BreakPage();
    int AddBlock(QString html, double width);
    CBlock& Block(int index) const;
    double BandHeight(const QString& html) const;

    QString fTitle;
    CResources fResources;
    CPageSetup fSetup;
    QSizeF fArea;
    std::vector<CSource> fSources;
    std::vector<CPage> fPages;
    mutable QCache<int, CBlock> fBlocks{8};

    // While the pages are being filled.
    QString fHeader, fFooter;
    bool fIsPageOpen = false;
    double fTop = 0, fBottom = 0, fY = 0, fMarginBelow = 0;
    /// How many of the page's last slices are headings, which go with what follows them.
    size_t fHeadings = 0;
};

} // namespace FR

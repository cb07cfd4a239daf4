#include "Report/Forms/PageView.h"

#include "Platform/Exception.h"
#include "Report/Layout/Document.h"

#include <QPainter>
#include <QScrollBar>

namespace FR {

namespace {

constexpr int kGap = 16;

} // namespace

CPageView::CPageView(CDocument& document) : fDocument(document), fSize(document.PageSize()) {
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(30);
    horizontalScrollBar()->setSingleStep(30);
}

int CPageView::PageStep() const {
    return qRound(fSize.height()) + kGap;
}

int CPageView::CurrentPage() const {
    const QScrollBar& bar = *verticalScrollBar();
    if (bar.value() > 0 && bar.value() == bar.maximum())
        return fDocument.PageCount() - 1;
    return (bar.value() + std::min(viewport()->height(), PageStep()) / 3) / PageStep();
}

void CPageView::ShowPage(int page) {
    verticalScrollBar()->setValue(page * PageStep());
}

void CPageView::PagesChanged() {
    Arrange(fSize.width());
}

void CPageView::Zoom(double factor) {
    fFit = EFit::None;
    Arrange(std::clamp(fSize.width() * factor, 200.0, 4000.0));
}

void CPageView::FitWidth() {
    fFit = EFit::Width;
    Arrange(viewport()->width() - 2 * kGap);
}

void CPageView::FitPage() {
    fFit = EFit::Page;
    Arrange(fDocument.PageSize().scaled(viewport()->size() - QSize(2 * kGap, 2 * kGap), Qt::KeepAspectRatio).width());
}

void CPageView::Arrange(double pageWidth) {
    const double position = double(verticalScrollBar()->value()) / PageStep();
    fSize = fDocument.PageSize() * std::max(pageWidth, 50.0) / fDocument.PageSize().width();
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, qRound(fSize.width()) + 2 * kGap - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, fDocument.PageCount() * PageStep() + kGap - view.height()));
    verticalScrollBar()->setPageStep(view.height() - kGap);
    verticalScrollBar()->setValue(qRound(position * PageStep()));
    viewport()->update();
}

void CPageView::resizeEvent(QResizeEvent* /*event*/) {
    if (fFit == EFit::Width)
        FitWidth();
    else if (fFit == EFit::Page)
        FitPage();
    else
        Arrange(fSize.width());
}

void CPageView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(0x8a, 0x90, 0x99));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int left = std::max(kGap, qRound(viewport()->width() - fSize.width()) / 2) - horizontalScrollBar()->value();
    const int scrolled = verticalScrollBar()->value();
    const int last = std::min(fDocument.PageCount() - 1, (scrolled + viewport()->height()) / PageStep());
    for (int page = scrolled / PageStep(); page <= last; ++page) {
        const QRectF paper(QPointF(left, kGap + page * PageStep() - scrolled), fSize);
        painter.fillRect(paper, Qt::white);
        try {
            fDocument.Paint(painter, page, paper);
        } catch (const std::exception& error) {
            // As when the database cannot be reached to read the page's rows; the page is tried again when shown.
            painter.drawText(paper.adjusted(kGap, kGap, -kGap, -kGap), Qt::AlignCenter | Qt::TextWordWrap,
                             QString("Die Seite kann nicht gezeigt werden:\n%1").arg(Platform::MessageOf(error)));
        }
    }
}

} // namespace FR

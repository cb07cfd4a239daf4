#pragma once

#include <QAbstractScrollArea>

namespace FR {

class CDocument;

/// Shows a report's pages one below the other, and paints only those in sight.
class CPageView : public QAbstractScrollArea {
public:
    explicit CPageView(CDocument& document);

    /// From 0.
    int CurrentPage() const;
    void ShowPage(int page);
    /// After more pages have been laid out.
    void PagesChanged();

    void Zoom(double factor);
    // These two hold while the window is resized.
    void FitWidth();
    void FitPage();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class EFit { None, Width, Page };

    void Arrange(double pageWidth);
    int PageStep() const;

    CDocument& fDocument;
    EFit fFit = EFit::Width;
    /// Of a page on the screen.
    QSizeF fSize;
};

} // namespace FR

#include "Report/Forms/Preview.h"

#include "Platform/Form.h"
#include "Platform/Format.h"
#include "Report/Forms/PageView.h"
#include "Report/Job.h"
#include "Report/Layout/Document.h"
#include "Report/Output.h"
#include "Report/Progress.h"
#include "ui_Preview.h"

#include <QScopeGuard>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QtMath>

namespace FR {

namespace {

/// The preview window. It shows the first pages at once and lays out the others in small steps while it is open,
/// or when a page beyond them is asked for, with a window that can cancel that.
class TPreview : public TForm {
public:
    explicit TPreview(CDocument& document) : fDocument(document), fView(new CPageView(document)) {
        SetupUi(fUi);
        setWindowTitle(windowTitle() + ": " + document.Title());
        setCentralWidget(fView);
        AddPageNumber();

        SetUp(fUi.fMenu_Print, "document-print", [this] { Print(fDocument); });
        SetUp(fUi.fMenu_Export, "document-save", [this] { Export(fDocument, {}); });
        SetUp(fUi.fMenu_First, "go-first", [this] { GoTo(0); });
        SetUp(fUi.fMenu_Prior, "go-previous", [this] { fPage->stepDown(); });
        SetUp(fUi.fMenu_Next, "go-next", [this] { fPage->stepUp(); });
        SetUp(fUi.fMenu_Last, "go-last", [this] { GoTo(INT_MAX); });
        SetUp(fUi.fMenu_ZoomOut, "zoom-out", [this] { fView->Zoom(0.8); });
        SetUp(fUi.fMenu_ZoomIn, "zoom-in", [this] { fView->Zoom(1.25); });
        SetUp(fUi.fMenu_FitPage, "zoom-fit-page", [this] { fView->FitPage(); });
        SetUp(fUi.fMenu_FitWidth, "zoom-fit-width", [this] { fView->FitWidth(); });
        SetUp(fUi.fMenu_Close, "dialog-close", [this] { Close(); });
        for (QAction* withText : {fUi.fMenu_Print, fUi.fMenu_Export, fUi.fMenu_Close})
            withText->setPriority(QAction::NormalPriority);
        FocusControl(fView);

        // One step at a time, so that the window goes on answering; the timer goes with the window.
        Platform::Connect(&fLayingOut, &QTimer::timeout, this, [this] {
            // A preview that is closing stops at once, before its window has gone.
            if (ModalResult() != kMR_None || !isVisible())
                return fLayingOut.stop();
            fDocument.LayOutMore();
            PagesChanged();
        });
        if (!fDocument.IsComplete())
            fLayingOut.start(0);
    }

private:
    void SetUp(QAction* item, const QString& icon, std::function<void()> click) {
        item->setIcon(Platform::Icon(icon));
        item->setPriority(QAction::LowPriority);
        Platform::SetOnClick(item, [this, click] {
            // Printing lays out the pages that were still missing.
            const auto update = qScopeGuard([this] { PagesChanged(); });
            click();
        });
    }

    void AddPageNumber() {
        fPage->setPrefix("Seite ");
        fPage->setButtonSymbols(QAbstractSpinBox::NoButtons);
        fPage->setAlignment(Qt::AlignCenter);
        fPage->setKeyboardTracking(false);
        fUi.fToolBar->insertWidget(fUi.fMenu_Next, fPage);
        PagesChanged();
        Platform::Connect(fPage, &QSpinBox::valueChanged, this, [this](int page) { GoTo(page - 1); });
        Platform::Connect(fView->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { ShowPageNumber(); });
    }

    /// Until all pages are laid out, their count is what is known so far.
    void PagesChanged() {
        const int count = fDocument.PageCount();
        const bool isComplete = fDocument.IsComplete();
        if (isComplete)
            fLayingOut.stop();
        const QSignalBlocker quiet(fPage);
        fPage->setRange(1, isComplete ? count : kMostPages);
        fPage->setSuffix(
            QString(isComplete ? " von %1" : " von mindestens %1").arg(Platform::FormatFloat("#,##0", count)));
        fPage->setToolTip(isComplete
                              ? QString()
                              : QString("Die Seiten werden noch gezählt (%1 %).").arg(qFloor(100 * fDocument.Done())));
        fView->PagesChanged();
        ShowPageNumber();
    }

    void ShowPageNumber() {
        const QSignalBlocker quiet(fPage);
        fPage->setValue(fView->CurrentPage() + 1);
    }

    /// A page that is not laid out yet is laid out first; a cancel stays where the view was.
    void GoTo(int page) {
        if (!fDocument.IsComplete() && page >= fDocument.PageCount() - 1) {
            const auto update = qScopeGuard([this] { PagesChanged(); });
            const CProgressScope progress(fDocument);
            fDocument.LayOutTo(page);
        }
        fView->ShowPage(std::min(page, fDocument.PageCount() - 1));
        ShowPageNumber();
    }

    static constexpr int kMostPages = 9'999'999;

    CDocument& fDocument;
    Ui::Preview fUi;
    CPageView* fView;
    QSpinBox* fPage = new QSpinBox;
    QTimer fLayingOut;
};

} // namespace

void ShowPreview(CDocument& document) {
    Platform::Create<TPreview>(document)->ShowModal();
}

} // namespace FR

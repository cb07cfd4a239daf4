#include "Report/Forms/Preview.h"

#include "Platform/Form.h"
#include "Report/Forms/PageView.h"
#include "Report/Job.h"
#include "Report/Layout/Document.h"
#include "Report/Output.h"
#include "ui_Preview.h"

#include <QScrollBar>
#include <QSpinBox>

namespace FR {

namespace {

/// The preview window.
class TPreview : public TForm {
public:
    explicit TPreview(const CDocument& document) : fView(new CPageView(document)) {
        SetupUi(fUi);
        setWindowTitle(windowTitle() + ": " + document.Title());
        setCentralWidget(fView);
        AddPageNumber(document.PageCount());

        SetUp(fUi.fMenu_Print, "document-print", [&document] { Print(document); });
        SetUp(fUi.fMenu_Export, "document-save", [&document] { Export(document, {}); });
        SetUp(fUi.fMenu_First, "go-first", [this] { fView->ShowPage(0); });
        SetUp(fUi.fMenu_Prior, "go-previous", [this] { fPage->stepDown(); });
        SetUp(fUi.fMenu_Next, "go-next", [this] { fPage->stepUp(); });
        SetUp(fUi.fMenu_Last, "go-last", [this] { fView->ShowPage(fPage->maximum() - 1); });
        SetUp(fUi.fMenu_ZoomOut, "zoom-out", [this] { fView->Zoom(0.8); });
        SetUp(fUi.fMenu_ZoomIn, "zoom-in", [this] { fView->Zoom(1.25); });
        SetUp(fUi.fMenu_FitPage, "zoom-fit-page", [this] { fView->FitPage(); });
        SetUp(fUi.fMenu_FitWidth, "zoom-fit-width", [this] { fView->FitWidth(); });
        SetUp(fUi.fMenu_Close, "dialog-close", [this] { Close(); });
        for (QAction* withText : {fUi.fMenu_Print, fUi.fMenu_Export, fUi.fMenu_Close})
            withText->setPriority(QAction::NormalPriority);
        FocusControl(fView);
    }

private:
    void SetUp(QAction* item, const QString& icon, std::function<void()> click) {
        item->setIcon(Platform::Icon(icon));
        item->setPriority(QAction::LowPriority);
        Platform::SetOnClick(item, click);
    }

    void AddPageNumber(int count) {
        fPage->setRange(1, count);
        fPage->setPrefix("Seite ");
        fPage->setSuffix(QString(" von %1").arg(count));
        fPage->setButtonSymbols(QAbstractSpinBox::NoButtons);
        fPage->setAlignment(Qt::AlignCenter);
        fPage->setKeyboardTracking(false);
        fUi.fToolBar->insertWidget(fUi.fMenu_Next, fPage);
        Platform::Connect(fPage, &QSpinBox::valueChanged, this, [this](int page) { fView->ShowPage(page - 1); });
        Platform::Connect(fView->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
            const QSignalBlocker quiet(fPage);
            fPage->setValue(fView->CurrentPage() + 1);
        });
    }

    Ui::Preview fUi;
    CPageView* fView;
    QSpinBox* fPage = new QSpinBox;
};

} // namespace

void ShowPreview(const CDocument& document) {
    Platform::Create<TPreview>(document)->ShowModal();
}

} // namespace FR

#include "Report/Progress.h"

#include "BTL/Controls/ProgressDLG.h"
#include "Platform/Format.h"
#include "Report/Job.h"
#include "Report/Layout/Document.h"

#include <QElapsedTimer>

namespace FR {

namespace {

static_assert(AJob::kPagesStage == CDocument::kLayoutStage && AJob::kPrintStage == CDocument::kPaintStage);

QString Number(int number) {
    return Platform::FormatFloat("#,##0", number);
}

class CProgressWindow {
public:
    explicit CProgressWindow(QString title) : fTitle(std::move(title)) { fClock.start(); }

    void operator()(int stage, int done, int count) {
        constexpr int kQuietMilliseconds = 400;
        if (!fWindow && fClock.elapsed() < kQuietMilliseconds)
            return;
        if (!fWindow) {
            fWindow = Platform::Create<TProgressDLG>();
            fWindow->Prepare(count, true, true, fTitle, " ", " ");
            fWindow->Start(count);
        }
        if (stage != fStage) {
            fStage = stage;
            fWindow->SetMax(count);
            fWindow->SetText1(stage == AJob::kRowsStage    ? "Die Zeilen des Berichts werden gesetzt ..."
                              : stage == AJob::kPagesStage ? "Die Seiten des Berichts werden umbrochen ..."
                                                           : "Die Seiten des Berichts werden ausgegeben ...");
        }
        fWindow->SetText2(
            QString(stage == AJob::kPrintStage ? "Seite %1 von %2" : "%1 von %2").arg(Number(done), Number(count)));
        fWindow->SetPosition(done);
    }

private:
    QString fTitle;
    QElapsedTimer fClock;
    int fStage = -1;
    Platform::GOwned<TProgressDLG> fWindow;
};

} // namespace

std::function<void(int stage, int done, int count)> ProgressWindow(const QString& title) {
    return [window = std::make_shared<CProgressWindow>(title)](int stage, int done, int count) {
        (*window)(stage, done, count);
    };
}

CProgressScope::CProgressScope(CDocument& document) : fDocument(document), fIsOwn(!document.OnProgress) {
    if (fIsOwn)
        fDocument.OnProgress = ProgressWindow(document.Title());
}

CProgressScope::~CProgressScope() {
    if (fIsOwn)
        fDocument.OnProgress = nullptr;
}

} // namespace FR

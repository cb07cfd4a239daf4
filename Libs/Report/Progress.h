#pragma once

#include <QString>

#include <functional>

namespace FR {

class CDocument;

/// A window that shows how far a report has come, once it has taken longer than a moment, with a button that cancels
/// it (by raising `EAbort`). It hears the stages of `AJob::OnProgress`; the window closes when the answer goes.
std::function<void(int stage, int done, int count)> ProgressWindow(const QString& title);

/// While it lives, what the document does is shown in a `ProgressWindow`, unless somebody hears it already.
class CProgressScope {
public:
    explicit CProgressScope(CDocument& document);
    CProgressScope(const CProgressScope&) = delete;
    ~CProgressScope();

private:
    CDocument& fDocument;
    bool fIsOwn;
};

} // namespace FR

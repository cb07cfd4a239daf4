#include "Platform/Events.h"

#include <QAbstractButton>
#include <QAction>

#include <set>

namespace {

/// The click handler of one control, kept as a child of that control.
class CClick : public QObject {
public:
    template <class Control, class Signal>
    static CClick& Of(Control* control, Signal signal) {
        for (QObject* child : control->children())
            if (auto* click = dynamic_cast<CClick*>(child))
                return *click;
        auto* click = new CClick;
        click->setParent(control);
        Platform::Connect(control, signal, click, [click] { click->Fire(); });
        return *click;
    }

    TNotifyEvent Handler;
    std::function<void(const std::function<void()>&)> Frame;

private:
    void Fire() const {
        // Copies, because the handler may replace itself or free the control.
        const auto frame = Frame;
        const auto call = [handler = Handler, sender = parent()] {
            if (handler)
                handler(sender);
        };
        if (frame)
            frame(call);
        else
            call();
    }
};

} // namespace

namespace Platform {

TNotifyEvent& OnClick(QAction* item) {
    return CClick::Of(item, &QAction::triggered).Handler;
}

TNotifyEvent& OnClick(QAbstractButton* button) {
    return CClick::Of(button, &QAbstractButton::clicked).Handler;
}

void SetClickFrame(QAbstractButton* button, std::function<void(const std::function<void()>&)> frame) {
    CClick::Of(button, &QAbstractButton::clicked).Frame = std::move(frame);
}

void Defer(QObject* context, std::function<void()> work) {
    QMetaObject::invokeMethod(
        context, [work = std::move(work)] { Guard(work); }, Qt::QueuedConnection);
}

namespace {
std::set<CPause*> gPending;
} // namespace

CPause::CPause(int milliseconds, std::function<void()> work, QObject* owner) : QObject(owner), fWork(std::move(work)) {
    fTimer.setSingleShot(true);
    fTimer.setInterval(milliseconds);
    QObject::connect(&fTimer, &QTimer::timeout, this, [this] { Flush(); });
}

CPause::~CPause() {
    SetPending(false);
}

void CPause::Restart() {
    fTimer.start();
    SetPending(true);
}

void CPause::Flush() {
    if (!fPending)
        return;
    Cancel();
    Guard(fWork);
}

void CPause::Cancel() {
    fTimer.stop();
    SetPending(false);
}

int CPause::PendingCount() {
    return int(gPending.size());
}

void CPause::FlushAll() {
    while (!gPending.empty())
        (*gPending.begin())->Flush();
}

void CPause::SetPending(bool pending) {
    if (pending)
        gPending.insert(this);
    else
        gPending.erase(this);
    fPending = pending;
}

} // namespace Platform

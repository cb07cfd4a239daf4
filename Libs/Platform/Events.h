#pragma once

#include "Platform/Application.h"

#include <QObject>
#include <QTimer>

#include <functional>

class QAbstractButton;
class QAction;

/// A handler that other code can read, replace and call.
using TNotifyEvent = std::function<void(QObject* sender)>;

namespace Platform {

/// Runs `work` and shows the exception that leaves it; false when there was one. Exceptions must not pass through
/// Qt, so every way from Qt into our code goes through here.
template <class Work>
bool Guard(Work&& work) {
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        ShowException(error);
        return false;
    }
}

/// `QObject::connect` under `Guard`. The handler takes all of the signal's arguments or none.
template <class Sender, class Class, class... Args, class Handler>
QMetaObject::Connection Connect(const Sender* sender, void (Class::*signal)(Args...), const QObject* context,
                                Handler handler) {
    if constexpr (std::is_invocable_v<Handler>)
        return QObject::connect(sender, signal, context, [handler] { Guard(handler); });
    else
        return QObject::connect(sender, signal, context, [handler](Args... args) { Guard([&] { handler(args...); }); });
}

/// The one click handler of a menu item or button, run under `Guard`. It may replace itself or free its control.
TNotifyEvent& OnClick(QAction* item);
TNotifyEvent& OnClick(QAbstractButton* button);

/// Puts `frame` around every click of the button; it is given the call of the click handler.
void SetClickFrame(QAbstractButton* button, std::function<void(const std::function<void()>& handler)> frame);

/// Sets the click handler to a function without arguments.
template <class Control, class Handler>
void SetOnClick(Control* control, Handler handler) {
    OnClick(control) = [handler](QObject*) { handler(); };
}

/// Runs `work` under `Guard` once the current event has been handled, unless `context` has gone by then.
void Defer(QObject* context, std::function<void()> work);

/// Runs its work under `Guard` once the calls of `Restart` have paused for its delay, as a list that follows typing
/// waits until the user stops; `Flush` runs pending work at once.
class CPause : public QObject {
public:
    CPause(int milliseconds, std::function<void()> work, QObject* owner = nullptr);
    ~CPause() override;

    void Restart();
    void Flush();
    void Cancel();
    bool IsPending() const { return fTimer.isActive(); }

    /// How many pauses have work waiting, in the whole program.
    static int PendingCount();
    /// Runs the work of every pause that has some waiting, as if the user had paused.
    static void FlushAll();

private:
    void SetPending(bool pending);

    QTimer fTimer;
    std::function<void()> fWork;
    bool fPending = false;
};

} // namespace Platform

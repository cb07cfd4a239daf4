#pragma once

#include "Platform/Events.h"
#include "Platform/MessageBox.h"

#include <QMainWindow>

class QAbstractButton;
class QComboBox;
class QEventLoop;
class QMenuBar;

/// What closing does to a form.
enum ECloseAction { kCA_None, kCA_Hide, kCA_Free };

/// The base of every window.
///
/// A modal form stays in its loop until it has a result: it may hide and come back meanwhile, and loops nest.
/// While it runs, the forms shown before it take no input, except those that stay on top.
class TForm : public QMainWindow {
    Q_OBJECT
public:
    /// The owner frees the form; it need not be a window.
    explicit TForm(QObject* owner = nullptr);
    ~TForm() override;

    QObject* Owner() const { return fOwner; }

    /// Ends the construction, once the most derived constructor has run; see `Platform::Create`.
    virtual void AfterConstruction();
    /// Runs before the application or a form creator frees the form, while it is still whole.
    virtual void BeforeDestruction();

    /// Runs the form until it has a result, and hides it. Without a user it answers `kMR_Cancel` at once.
    /// An exception of `FormShow` leaves the form hidden and passes to the caller.
    virtual EModalResult ShowModal();
    virtual void Show();
    /// Hides the form without ending its modal loop.
    void Hide();
    /// As the window's close button does; a modal form ends with `kMR_Cancel`.
    void Close();
    /// Ends the modal loop with this result, unless the close query or the close handler refuses. They are
    /// asked once the current event has been handled; until then `kMR_None` takes the result back.
    void SetModalResult(EModalResult result);
    /// Ends the modal loop with `kMR_Cancel` and asks nobody.
    void AbortModal();
    EModalResult ModalResult() const;

    /// True from just before `FormShow` until just before `FormHide`.
    bool IsVisible() const;
    /// True for the whole of `ShowModal`, also while the form is hidden.
    bool IsModal() const;
    /// True for the form that has the input, or had it last.
    bool IsActive() const;
    /// True in `FormShow` and `FormHide` of a modal form that only steps aside or comes back.
    bool IsResuming() const;
    /// True while a modal form keeps the input from this one.
    bool IsBlocked() const;

    /// Makes this a tool window that floats above the form that was active when it was shown, not above other
    /// programs, and that takes input beside a modal form.
    void SetStayOnTop(bool stayOnTop);
    bool StaysOnTop() const { return fStaysOnTop; }
    /// Places the form in the middle of its screen, where the window manager would otherwise place it as it likes.
    void CentreOnScreen();

    /// Makes a button end the modal loop. Enter presses the `kMR_Ok` button, Escape the `kMR_Cancel` one.
    /// The button's click handler keeps the form open by raising an exception or by setting `kMR_None`.
    void SetButtonResult(QAbstractButton* button, EModalResult result);
    void SetDefaultButton(QAbstractButton* button);
    /// Escape presses this button too: for a form whose one closing button also ends it with `kMR_Ok`.
    void SetCancelButton(QAbstractButton* button);
    /// Gives a control the focus and brings its page to the front, also before the form is shown.
    void FocusControl(QWidget* control);

    /// The menu bar, or null when the form has none.
    QMenuBar* MainMenu() const;
    /// The control or menu item of that name, ignoring case, or null.
    QObject* FindComponent(const QString& name) const;

    /// Qt's `show` and `hide` raise the form's events too.
    void setVisible(bool visible) override;

    /// What F1 opens.
    int HelpContext = 0;

    // Each starts out calling the virtual function of the same event. Other code may replace or chain them.
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    std::function<void(QObject* sender, bool& canClose)> OnCloseQuery;
    std::function<void(QObject* sender, ECloseAction& action)> OnClose;

protected:
    /// Builds the controls of a Designer form. Its root is a `QMainWindow` or, without menu and tool bar, a
    /// `QWidget`; either way the root's name, title and size become the form's.
    template <class Ui>
    void SetupUi(Ui& ui) {
        if constexpr (requires(QWidget * root) { ui.setupUi(root); }) {
            auto* client = new QWidget;
            ui.setupUi(client);
            AdoptClient(client);
        } else {
            ui.setupUi(this);
        }
    }

    /// Runs a form that is already open once more, above all others and with a `FormShow` and `FormHide` of its own.
    /// Afterwards it is as visible and as modal as before.
    EModalResult ShowModalAgain();

    // Closing runs FormCloseQuery, FormClose and FormHide, in this order.
    virtual void FormShow() {}
    virtual void FormActivate() {}
    /// Another form has become the active one.
    virtual void FormDeactivate() {}
    virtual void FormCloseQuery(bool& /*canClose*/) {}
    virtual void FormClose(ECloseAction& /*action*/) {}
    virtual void FormHide() {}
    virtual void DoHelp();

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AdoptClient(QWidget* client);
    void ChangeWindowFlags(Qt::WindowFlags flags);
    void ShowWindow();
    void HideWindow();
    void Activated();
    void RunModalLoop();
    void LeaveModal();
    void SettleModalResult();
    ECloseAction AskToClose();
    void RunResultButton(EModalResult result, const std::function<void()>& handler);

    QObject* fOwner;
    QPointer<QAbstractButton> fDefaultButton;
    QPointer<QAbstractButton> fCancelButton;
    QEventLoop* fLoop = nullptr;
    EModalResult fModalResult = kMR_None;
    /// Moments on one counter, which tell whether a form was shown before or after a modal loop began.
    quint64 fShownAt = 0;
    quint64 fModalSince = 0;
    bool fVisible = false;
    bool fResuming = false;
    bool fModalEnded = false;
    bool fClosing = false;
    bool fChangingFlags = false;
    bool fStaysOnTop = false;
};

/// An owner of datasets and other components that has no window.
class TDataModule : public QObject {
    Q_OBJECT
public:
    explicit TDataModule(QObject* owner = nullptr) : QObject(owner) {}

    virtual void AfterConstruction() {}
    virtual void BeforeDestruction() {}
};

namespace Platform {

/// Frees a form or data module after its `BeforeDestruction`.
struct CDestroy {
    void operator()(QObject* component) const;
};

template <class T>
using GOwned = std::unique_ptr<T, CDestroy>;

/// Constructs a form or data module and runs its `AfterConstruction`.
template <class T, class... Args>
GOwned<T> Create(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->AfterConstruction();
    return GOwned<T>(component.release());
}

/// All forms that exist, the most recently active first.
QList<TForm*> Forms();
/// The visible form that has the input, or had it last; null when none is visible.
TForm* ActiveForm();
/// The form of that name, ignoring case, or null.
TForm* FindForm(const QString& name);
/// The form whose modal loop is the innermost, or null.
TForm* ModalForm();

/// Moves every tool window that covers a push button of this window aside, beside it where the screen has room.
void KeepToolWindowsOffButtons(const QWidget& window);

/// Makes the known entries of an editable combo box an offer in a list below it. Completing within the line would
/// turn the text that the user types into a longer known one, as "a.fdb" into "a.fdb2", and that would be what is
/// stored; so the line holds what was typed until the user takes an entry of the list (Enter, Tab or a click on it).
/// Enter on the line itself takes the text as typed, also where an entry differs from it only in case.
void OfferCompletions(QComboBox& box);

} // namespace Platform

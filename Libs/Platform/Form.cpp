#include "Platform/Form.h"

#include "Platform/Exception.h"

#include <algorithm>

#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QEventLoop>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWindow>

// Qt's own modality is not used: it ends when the window hides, and it blocks tool windows. Instead the application
// object holds back the input of every form that is `IsBlocked`.

namespace {

/// What the forms know of each other.
struct CScreen {
    QList<TForm*> Forms;      // The most recently active first.
    QList<TForm*> ModalForms; // The innermost last.
    TForm* LastActivated = nullptr;
    quint64 Clock = 0;
};

CScreen& Screen() {
    // Never freed, because forms in static objects are destroyed in no known order.
    static auto* screen = new CScreen;
    return *screen;
}

void MoveToFront(TForm* form) {
    Screen().Forms.move(Screen().Forms.indexOf(form), 0);
}

void BringUp(TForm* form) {
    if (!form || !form->isVisible())
        return;
    MoveToFront(form);
    form->raise();
    form->activateWindow();
}

TForm* FirstFormWithInput() {
    for (TForm* form : Screen().Forms)
        if (form->isVisible() && !form->IsBlocked())
            return form;
    return nullptr;
}

/// Takes a copy of the handler, which may replace itself.
template <class Handler, class... Args>
void Raise(Handler handler, Args&&... arguments) {
    if (handler)
        handler(arguments...);
}

bool Press(QAbstractButton* button) {
    if (!button || !button->isVisible() || !button->isEnabled())
        return false;
    button->click();
    return true;
}

/// Moves a tool window that covers a push button of a form aside, beside the form where the screen has room, so that
/// the form can be answered without moving anything.
void KeepOffButtons(TForm* tool, const QWidget* form) {
    if (!form || form == tool || !tool->isVisible() || !form->isVisible())
        return;
    QList<QRect> buttons;
    for (const QPushButton* button : form->findChildren<QPushButton*>())
        if (button->window() == form && button->isVisibleTo(form))
            buttons << QRect(button->mapToGlobal(QPoint()), button->size());
    const auto coversButton = [&buttons](const QRect& area) {
        return std::ranges::any_of(buttons, [&area](const QRect& button) { return area.intersects(button); });
    };
    const QRect area = tool->frameGeometry();
    if (!coversButton(area))
        return;
    const QRect screen = form->screen()->availableGeometry();
    const QRect around = form->frameGeometry();
    const QList<QPoint> places = {{around.right() + 1, area.top()},
                                  {around.left() - area.width(), area.top()},
                                  {area.left(), around.bottom() + 1},
                                  {area.left(), around.top() - area.height()},
                                  screen.topRight() - QPoint(area.width() - 1, 0),
                                  screen.topLeft(),
                                  screen.bottomLeft() - QPoint(0, area.height() - 1),
                                  screen.bottomRight() - QPoint(area.width() - 1, area.height() - 1)};
    for (const QPoint& place : places) {
        const QRect moved(
            QPoint(std::clamp(place.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - area.width())),
                   std::clamp(place.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - area.height()))),
            area.size());
        if (!coversButton(moved))
            return tool->move(moved.topLeft() + tool->pos() - area.topLeft());
    }
}

bool IsTerminated() {
    return TApplication::Get() && TApplication::Get()->IsTerminated();
}

} // namespace

TForm::TForm(QObject* owner) : fOwner(owner) {
    // The owner is no Qt parent, or disabling it would disable this window too.
    if (owner)
        connect(owner, &QObject::destroyed, this, [this] { delete this; });
    setContextMenuPolicy(Qt::NoContextMenu); // Qt's would offer to hide the tool bars.
    Screen().Forms << this;

    OnShow = [this](QObject*) { FormShow(); };
    OnHide = [this](QObject*) { FormHide(); };
    OnActivate = [this](QObject*) { FormActivate(); };
    OnCloseQuery = [this](QObject*, bool& canClose) { FormCloseQuery(canClose); };
    OnClose = [this](QObject*, ECloseAction& action) { FormClose(action); };
}

TForm::~TForm() {
    Screen().Forms.removeOne(this);
    Screen().ModalForms.removeAll(this);
    if (Screen().LastActivated == this)
        Screen().LastActivated = nullptr;
    if (fLoop)
        fLoop->quit();
}

void TForm::AfterConstruction() {}

void TForm::BeforeDestruction() {}

void TForm::AdoptClient(QWidget* client) {
    setObjectName(client->objectName());
    client->setObjectName({});
    setWindowTitle(client->windowTitle());
    if (client->testAttribute(Qt::WA_SetWindowIcon))
        setWindowIcon(client->windowIcon());
    if (client->testAttribute(Qt::WA_Resized))
        resize(client->size());
    setCentralWidget(client);
}

// Showing and hiding

void TForm::Show() {
    ShowWindow();
    if (!IsBlocked() && !testAttribute(Qt::WA_ShowWithoutActivating))
        BringUp(this);
}

void TForm::Hide() {
    HideWindow();
}

void TForm::setVisible(bool visible) {
    if (fChangingFlags)
        QMainWindow::setVisible(visible);
    else
        Platform::Guard([&] { visible ? ShowWindow() : HideWindow(); });
}

void TForm::ShowWindow() {
    if (fVisible)
        return;
    const QScopedValueRollback resuming(fResuming, IsModal() && fShownAt > fModalSince);
    fVisible = true;
    fShownAt = ++Screen().Clock;
    try {
        Raise(OnShow, this);
    } catch (...) {
        fVisible = false;
        throw;
    }
    if (!fVisible) // The handler has hidden or closed the form.
        return;
    // The window manager keeps a tool window above the window that it belongs to, and only above that one: the one
    // that its caller has named, else the active form.
    if (const TForm* below = Platform::ActiveForm(); fStaysOnTop && below && below != this) {
        winId();
        if (!windowHandle()->transientParent())
            windowHandle()->setTransientParent(below->windowHandle());
    }
    QMainWindow::setVisible(true);
    if (!IsBlocked())
        MoveToFront(this);
    // A tool window never hides the buttons of a form that comes up beside it, nor the other way round.
    if (fStaysOnTop) {
        const auto front = std::ranges::find_if(
            Screen().Forms, [](const TForm* form) { return form->isVisible() && !form->fStaysOnTop; });
        if (front != Screen().Forms.end())
            KeepOffButtons(this, *front);
    } else {
        Platform::KeepToolWindowsOffButtons(*this);
    }
}

void TForm::HideWindow() {
    if (!fVisible)
        return;
    const QScopedValueRollback resuming(fResuming, IsModal() && !fModalEnded);
    fVisible = false;
    const auto hide = qScopeGuard([this] {
        if (fVisible) // The handler has shown the form again.
            return;
        const bool wasActive = IsActive();
        QMainWindow::setVisible(false);
        if (Screen().LastActivated == this)
            Screen().LastActivated = nullptr;
        // A modal form that ends still blocks the forms below it, which would leave only the tool windows; leaving
        // its loop brings up the form below instead.
        if (wasActive && !(IsModal() && fModalEnded))
            BringUp(FirstFormWithInput());
    });
    Raise(OnHide, this);
}

void TForm::ChangeWindowFlags(Qt::WindowFlags flags) {
    if (flags == windowFlags())
        return;
    // Qt hides the window for this, which is none of the form's events.
    const QScopedValueRollback changing(fChangingFlags, true);
    const bool wasVisible = isVisible();
    setWindowFlags(flags);
    if (wasVisible)
        show();
}

void TForm::SetStayOnTop(bool stayOnTop) {
    fStaysOnTop = stayOnTop;
    ChangeWindowFlags(stayOnTop ? Qt::WindowFlags(Qt::Tool) : Qt::WindowFlags(Qt::Window));
}

void TForm::CentreOnScreen() {
    move(screen()->availableGeometry().center() - rect().center());
}

void TForm::Activated() {
    if (!fVisible)
        return;
    if (IsBlocked())
        return BringUp(FirstFormWithInput());
    MoveToFront(this);
    TForm* previous = std::exchange(Screen().LastActivated, this);
    if (previous == this)
        return;
    if (previous)
        previous->FormDeactivate();
    Raise(OnActivate, this);
}

// Closing

ECloseAction TForm::AskToClose() {
    const QScopedValueRollback closing(fClosing, true);
    bool canClose = true;
    Raise(OnCloseQuery, this, canClose);
    if (!canClose)
        return kCA_None;
    ECloseAction action = kCA_Hide;
    Raise(OnClose, this, action);
    return action;
}

void TForm::Close() {
    if (fClosing)
        return;
    if (IsModal())
        return SetModalResult(kMR_Cancel);

    const ECloseAction action = AskToClose();
    if (action == kCA_None)
        return;
    if (TApplication* application = TApplication::Get(); application && application->MainForm() == this)
        application->Terminate();
    else if (action == kCA_Free)
        deleteLater();
    HideWindow();
}

// The modal loop

EModalResult TForm::ShowModal() {
    if (IsModal())
        throw Exception(QString("Das Fenster „%1“ ist bereits geöffnet.").arg(windowTitle()));
    if (!Platform::IsInteractive() || IsTerminated())
        return fModalResult = kMR_Cancel;

    HideWindow();
    // As a dialog of the form below, the window manager keeps it above that one.
    const TForm* below = Platform::ActiveForm();
    if (below && windowType() == Qt::Window)
        ChangeWindowFlags(windowFlags() | Qt::Dialog);
    if (below || windowHandle()) {
        winId();
        // A form that is shown again may itself be what the form below belongs to.
        QWindow* parent = below ? below->windowHandle() : nullptr;
        windowHandle()->setTransientParent(parent && !windowHandle()->isAncestorOf(parent) ? parent : nullptr);
    }

    fModalResult = kMR_None;
    fModalEnded = false;
    fModalSince = ++Screen().Clock;
    Screen().ModalForms << this;
    const QPointer<TForm> alive(this);
    const auto leave = qScopeGuard([&] {
        if (alive)
            LeaveModal();
    });

    TForm::Show();
    RunModalLoop();
    if (!alive)
        return kMR_Cancel;
    HideWindow();
    return fModalResult;
}

EModalResult TForm::ShowModalAgain() {
    const auto state = [this] {
        return std::tie(fLoop, fModalResult, fModalEnded, fModalSince, fShownAt, fVisible, fClosing);
    };
    const auto outer =
        std::make_from_tuple<std::tuple<QEventLoop*, EModalResult, bool, quint64, quint64, bool, bool>>(state());
    const bool wasOnScreen = isVisible();
    const QPointer<QWindow> parent = windowHandle() ? windowHandle()->transientParent() : nullptr;
    const QPointer<TForm> alive(this);
    const auto comeBack = qScopeGuard([&] {
        if (!alive)
            return;
        state() = outer;
        if (windowHandle())
            windowHandle()->setTransientParent(parent);
        const QScopedValueRollback resuming(fResuming, true);
        QMainWindow::setVisible(wasOnScreen);
        BringUp(FirstFormWithInput());
        if (IsTerminated())
            AbortModal();
    });

    fModalSince = 0;
    fVisible = fClosing = false;
    QMainWindow::setVisible(false);
    return TForm::ShowModal();
}

void TForm::RunModalLoop() {
    const QPointer<TForm> alive(this);
    if (TApplication* application = TApplication::Get())
        application->EndOnSignals();
    QEventLoop loop;
    fLoop = &loop;
    while (alive && !fModalEnded) {
        if (fModalResult != kMR_None)
            SettleModalResult();
        else if (loop.exec() < 0 && alive) // Qt refuses every loop once it has been told to exit.
            AbortModal();
    }
}

void TForm::LeaveModal() {
    fLoop = nullptr;
    fModalSince = 0;
    Screen().ModalForms.removeAt(Screen().ModalForms.lastIndexOf(this));
    BringUp(FirstFormWithInput());
}

void TForm::SetModalResult(EModalResult result) {
    if (IsModal() && fModalEnded)
        return;
    fModalResult = result;
    if (!IsModal() || result == kMR_None)
        return;
    Platform::Defer(this, [this] {
        if (Platform::ModalForm() == this && !QApplication::activeModalWidget())
            SettleModalResult();
        // Under another dialog, the loop settles the result when it has the control again.
        if (fLoop)
            fLoop->quit();
    });
}

void TForm::SettleModalResult() {
    if (fModalEnded || fClosing || fModalResult == kMR_None)
        return;
    ECloseAction action = kCA_None;
    Platform::Guard([&] { action = AskToClose(); });
    if (fModalEnded)
        return;
    if (action == kCA_None)
        fModalResult = kMR_None;
    fModalEnded = fModalResult != kMR_None;
    if (fModalEnded && action == kCA_Free)
        Platform::Defer(this, [this] { deleteLater(); });
}

void TForm::AbortModal() {
    if (!IsModal())
        return;
    if (!std::exchange(fModalEnded, true))
        fModalResult = kMR_Cancel;
    if (fLoop)
        fLoop->quit();
}

EModalResult TForm::ModalResult() const {
    return fModalResult;
}

// State

bool TForm::IsVisible() const {
    return fVisible;
}

bool TForm::IsModal() const {
    return fModalSince != 0;
}

bool TForm::IsActive() const {
    return Platform::ActiveForm() == this;
}

bool TForm::IsResuming() const {
    return fResuming;
}

bool TForm::IsBlocked() const {
    const TForm* modal = Platform::ModalForm();
    if (!modal || modal == this)
        return false;
    return IsModal() || (fShownAt < modal->fModalSince && !fStaysOnTop);
}

// Controls

void TForm::SetButtonResult(QAbstractButton* button, EModalResult result) {
    Platform::SetClickFrame(button, [this, result](const auto& handler) { RunResultButton(result, handler); });
    if (result == kMR_Ok)
        SetDefaultButton(button);
    if (result == kMR_Cancel)
        fCancelButton = button;
}

void TForm::RunResultButton(EModalResult result, const std::function<void()>& handler) {
    if (result == kMR_None || (IsModal() && fModalEnded))
        return handler();
    const QPointer<TForm> alive(this);
    fModalResult = result;
    try {
        handler();
    } catch (...) {
        if (alive)
            SetModalResult(kMR_None);
        throw;
    }
    if (alive)
        SetModalResult(fModalResult);
}

void TForm::SetCancelButton(QAbstractButton* button) {
    fCancelButton = button;
}

void TForm::SetDefaultButton(QAbstractButton* button) {
    if (auto* previous = qobject_cast<QPushButton*>(fDefaultButton))
        previous->setDefault(false);
    fDefaultButton = button;
    if (auto* pushButton = qobject_cast<QPushButton*>(button))
        pushButton->setDefault(true);
}

void TForm::FocusControl(QWidget* control) {
    if (!control)
        return;
    for (QWidget* page = control; !page->isWindow(); page = page->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        if (!stack)
            continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(page);
        else
            stack->setCurrentWidget(page);
    }
    control->setFocus();
}

QMenuBar* TForm::MainMenu() const {
    return qobject_cast<QMenuBar*>(menuWidget());
}

QObject* TForm::FindComponent(const QString& name) const {
    if (name.isEmpty())
        return nullptr;
    for (QObject* component : findChildren<QObject*>())
        if (component->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return component;
    return nullptr;
}

void TForm::DoHelp() {
    Platform::ShowHelp(HelpContext);
}

// Qt's events

bool TForm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        Platform::Guard([this] { Activated(); });
    else if (event->type() == QEvent::DeferredDelete)
        Platform::Guard([this] { BeforeDestruction(); });
    return QMainWindow::event(event);
}

void TForm::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (!IsBlocked())
        Platform::Guard([this] { Close(); });
}

void TForm::keyPressEvent(QKeyEvent* event) {
    const bool isPlain = !(event->modifiers() & ~Qt::KeypadModifier);
    const int key = isPlain ? event->key() : 0;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (Press(qobject_cast<QPushButton*>(focusWidget())))
            return;
        // As with a click, the editor must be left first, so that it hands over its text.
        if (fDefaultButton && fDefaultButton->isVisible() && fDefaultButton->isEnabled())
            fDefaultButton->setFocus();
        if (Press(fDefaultButton))
            return;
    } else if (key == Qt::Key_Escape && Press(fCancelButton)) {
        return;
    } else if (key == Qt::Key_F1) {
        Platform::Guard([this] { DoHelp(); });
        return;
    }
    QMainWindow::keyPressEvent(event);
}

namespace Platform {

void CDestroy::operator()(QObject* component) const {
    Guard([component] {
        if (auto* form = qobject_cast<TForm*>(component))
            form->BeforeDestruction();
        else if (auto* module = qobject_cast<TDataModule*>(component))
            module->BeforeDestruction();
    });
    delete component;
}

QList<TForm*> Forms() {
    return Screen().Forms;
}

TForm* ActiveForm() {
    for (TForm* form : Screen().Forms)
        if (form->isVisible())
            return form;
    return nullptr;
}

TForm* FindForm(const QString& name) {
    for (TForm* form : Screen().Forms)
        if (form->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return form;
    return nullptr;
}

TForm* ModalForm() {
    return Screen().ModalForms.isEmpty() ? nullptr : Screen().ModalForms.last();
}

} // namespace Platform

namespace Platform {

void KeepToolWindowsOffButtons(const QWidget& window) {
    for (TForm* form : Screen().Forms)
        if (form->StaysOnTop())
            KeepOffButtons(form, &window);
}

void OfferCompletions(QComboBox& box) {
    // Leaving the line or Enter looks the text up in the list, and shows the entry found; regardless of case, that
    // would be "A.fdb" for the typed "a.fdb".
    if (QCompleter* completer = box.completer()) {
        completer->setCompletionMode(QCompleter::PopupCompletion);
        completer->setCaseSensitivity(Qt::CaseSensitive);
    }
    box.setInsertPolicy(QComboBox::NoInsert);
}

} // namespace Platform

#include "tests/support/Dialogs.h"

#include "Platform/Form.h"

#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <iostream>

namespace {

using TScript = std::function<void(Test::Form&)>;

/// How long a dialog that is to close by itself may take.
constexpr int kPatienceMs = 60'000;

QObject* gWatcher = nullptr;
QList<TScript> gScripts;
QList<EModalResult> gAnswers;
QStringList gPopupChoices;
std::vector<std::string> gMessages;

void Cancel(QWidget* window) {
    if (auto* form = qobject_cast<TForm*>(window))
        form->AbortModal();
    else if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
}

void FailAndCancel(QWidget* window, const char* reason) {
    ADD_FAILURE() << "The dialog \"" << window->windowTitle().toStdString() << "\" ("
                  << window->objectName().toStdString() << ") " << reason;
    Cancel(window);
}

bool Succeeds(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
        return false;
    }
}

void ExpectToClose(QWidget* window) {
    auto* watchdog = new QTimer(window);
    watchdog->callOnTimeout([window, watchdog] {
        watchdog->deleteLater();
        if (Test::Form(window).IsOpen())
            FailAndCancel(window, "did not close by itself.");
    });
    watchdog->start(kPatienceMs);
}

void RunScript(const QPointer<QWidget>& window, const TScript& script) {
    Test::Form dialog(window);
    if (!dialog.IsOpen()) { // It has ended before a user could see it.
        if (script)
            gScripts.prepend(script);
        return;
    }
    Test::Settle();
    if (!script) {
        if (dialog.IsOpen())
            FailAndCancel(window, "was not expected; announce it with InNextDialog.");
    } else if (!Succeeds([&] { script(dialog); })) {
        Cancel(window);
    } else if (Test::Settle(); dialog.IsOpen()) {
        dialog.IsLeftToClose() ? ExpectToClose(window) : FailAndCancel(window, "was left open.");
    }
}

QAbstractButton* ButtonFor(const QMessageBox& box, EModalResult answer) {
    for (QAbstractButton* button : box.buttons()) {
        // Qt's own questions, such as the one before a file is overwritten, have only their standard buttons.
        const auto standard = box.standardButton(button);
        if (button->property("ModalResult").toInt() == answer || (answer == kMR_Yes && standard == QMessageBox::Yes) ||
            (answer == kMR_No && standard == QMessageBox::No))
            return button;
    }
    return nullptr;
}

void Answer(QMessageBox* box) {
    gMessages.push_back(box->text().toStdString());
    std::cout << "[ MESSAGE  ] " << gMessages.back() << std::endl;
    if (box->buttons().size() == 1)
        return box->buttons().first()->click();
    if (gAnswers.isEmpty())
        return FailAndCancel(box, "asks a question that was not expected; announce it with AnswerNext.");
    if (QAbstractButton* button = ButtonFor(*box, gAnswers.takeFirst()))
        button->click();
    else
        FailAndCancel(box, "has no button for the announced answer.");
}

void ChooseIn(const QPointer<QMenu>& menu) {
    if (!menu || !menu->isVisible())
        return;
    if (!gPopupChoices.isEmpty())
        Succeeds([&] { Test::Form(menu.data()).Menu(gPopupChoices.takeFirst()); });
    if (menu)
        menu->close();
}

/// Sees each dialog appear, and acts once its loop runs.
class CWatcher : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || event->spontaneous() || !watched->isWidgetType())
            return false;
        const QPointer<QWidget> window = static_cast<QWidget*>(watched);
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            QTimer::singleShot(0, box, [box] { Answer(box); });
        } else if (auto* menu = qobject_cast<QMenu*>(watched)) {
            QTimer::singleShot(0, this, [menu = QPointer(menu)] { ChooseIn(menu); });
        } else if (BeginsModal(window)) {
            const TScript script = gScripts.isEmpty() ? TScript() : gScripts.takeFirst();
            Platform::Defer(this, [window, script] { RunScript(window, script); });
        }
        return false;
    }

private:
    static bool BeginsModal(QWidget* window) {
        if (const auto* form = qobject_cast<TForm*>(window))
            return form->IsModal() && !form->IsResuming();
        return qobject_cast<QDialog*>(window) && window->isModal();
    }
};

} // namespace

namespace Test {

void InNextDialog(std::function<void(Form&)> script) {
    gScripts << std::move(script);
}

void ChooseNextFile(const QString& path) {
    InNextDialog([path](Form& form) {
        auto* dialog = qobject_cast<QFileDialog*>(form.Window());
        if (!dialog)
            throw std::runtime_error("A file dialog was expected, not \"" + form.Title().toStdString() + "\".");
        if (path.isEmpty())
            return dialog->reject();
        form.Find<QLineEdit>("fileNameEdit")->setText(path);
        static_cast<QDialog*>(dialog)->accept();
    });
}

void AnswerNext(EModalResult answer) {
    gAnswers << answer;
}

void ChooseInNextPopup(const QString& path) {
    gPopupChoices << path;
}

std::vector<std::string> Messages() {
    return gMessages;
}

std::vector<std::string> TakeMessages() {
    return std::exchange(gMessages, {});
}

void WatchDialogs() {
    gWatcher = new CWatcher(qApp);
    qApp->installEventFilter(gWatcher);
}

void FinishDialogs() {
    // The script of a dialog that ended at once is handed back only when it was to run.
    QCoreApplication::sendPostedEvents(gWatcher, QEvent::MetaCall);
    EXPECT_EQ(std::exchange(gScripts, {}).size(), 0) << "An announced dialog did not appear.";
    EXPECT_EQ(std::exchange(gAnswers, {}).size(), 0) << "An announced question was not asked.";
    EXPECT_EQ(std::exchange(gPopupChoices, {}).size(), 0) << "An announced pop-up menu did not appear.";
    gMessages.clear();
}

} // namespace Test

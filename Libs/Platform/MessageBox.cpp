#include "Platform/MessageBox.h"

#include "Platform/Form.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <vector>

namespace {

/// The buttons of a box from the first to the last, and the answer that does no harm.
struct CButtonSet {
    QList<EModalResult> Answers;
    EModalResult Cancelling;
};

CButtonSet ButtonsOf(unsigned style) {
    switch (style & 0xF) {
    case kMB_OkCancel:
        return {{kMR_Ok, kMR_Cancel}, kMR_Cancel};
    case kMB_AbortRetryIgnore:
        return {{kMR_Abort, kMR_Retry, kMR_Ignore}, kMR_Abort};
    case kMB_YesNoCancel:
        return {{kMR_Yes, kMR_No, kMR_Cancel}, kMR_Cancel};
    case kMB_YesNo:
        return {{kMR_Yes, kMR_No}, kMR_No};
    case kMB_RetryCancel:
        return {{kMR_Retry, kMR_Cancel}, kMR_Cancel};
    case kMB_OkCancelIgnore:
        return {{kMR_Ok, kMR_Cancel, kMR_Ignore}, kMR_Cancel};
    default:
        return {{kMR_Ok}, kMR_Ok};
    }
}

QMessageBox::Icon IconOf(unsigned style) {
    switch (style & 0xF0) {
    case kMB_IconError:
        return QMessageBox::Critical;
    case kMB_IconQuestion:
        return QMessageBox::Question;
    case kMB_IconWarning:
        return QMessageBox::Warning;
    case kMB_IconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

/// By `EModalResult`.
constexpr QMessageBox::StandardButton kButtons[] = {QMessageBox::NoButton, QMessageBox::Ok,    QMessageBox::Cancel,
                                                    QMessageBox::Abort,    QMessageBox::Retry, QMessageBox::Ignore,
                                                    QMessageBox::Yes,      QMessageBox::No};

bool CanAsk() {
    return Platform::IsInteractive() && TApplication::Get() && Platform::IsMainThread();
}

} // namespace

namespace Platform {

EModalResult MessageBox(const QString& text, const QString& caption, unsigned style) {
    const CButtonSet buttons = ButtonsOf(style);
    if (!CanAsk()) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(caption.isEmpty() ? text : caption + ": " + text));
        return buttons.Cancelling;
    }

    QMessageBox box(IconOf(style), caption.isEmpty() ? TApplication::Get()->Title : caption, text);
    box.setTextFormat(Qt::PlainText);
    for (const EModalResult answer : buttons.Answers)
        box.addButton(kButtons[answer])->setProperty("ModalResult", int{answer});
    box.setDefaultButton(kButtons[buttons.Answers.value((style >> 8) & 0x3, buttons.Answers.first())]);
    box.setEscapeButton(kButtons[buttons.Cancelling]);
    RunDialog(box);
    const QAbstractButton* clicked = box.clickedButton();
    return clicked ? static_cast<EModalResult>(clicked->property("ModalResult").toInt()) : buttons.Cancelling;
}

void ShowInformation(const QString& text) {
    MessageBox(text, {}, kMB_IconInformation);
}

void ShowWarning(const QString& text) {
    MessageBox(text, {}, kMB_IconWarning);
}

void ShowError(const QString& text) {
    MessageBox(text, {}, kMB_IconError);
}

bool Confirm(const QString& question) {
    return MessageBox(question, {}, kMB_YesNo | kMB_IconQuestion) == kMR_Yes;
}

bool ConfirmDiscard(const QString& question) {
    return MessageBox(question, {}, kMB_YesNo | kMB_IconWarning | kMB_DefaultButton2) == kMR_Yes;
}

namespace {

/// The window of the innermost `CDialogOwner`.
std::vector<QPointer<QWidget>> gDialogOwners;

} // namespace

CDialogOwner::CDialogOwner(QWidget* window) : fSet(window != nullptr) {
    if (fSet)
        gDialogOwners.emplace_back(window);
}

CDialogOwner::~CDialogOwner() {
    if (fSet)
        gDialogOwners.pop_back();
}

bool RunDialog(QDialog& dialog) {
    if (!CanAsk())
        return false;
    QWidget* owner = gDialogOwners.empty() ? nullptr : gDialogOwners.back().data();
    const QWidget* below = owner ? owner->window() : ActiveForm();
    if (below && !dialog.parentWidget()) {
        dialog.winId();
        below->window()->winId();
        dialog.windowHandle()->setTransientParent(below->windowHandle());
    }
    // The dialog may interrupt an operation that shows the hour-glass.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const auto restore = qScopeGuard(QApplication::restoreOverrideCursor);
    TApplication::Get()->EndOnSignals();
    // Once the dialog is on the screen, where it has its place and size.
    QTimer::singleShot(0, &dialog, [&dialog] { KeepToolWindowsOffButtons(dialog); });
    return dialog.exec() != QDialog::Rejected;
}

} // namespace Platform

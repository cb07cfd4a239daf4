#pragma once

#include <QString>

class QDialog;
class QWidget;

/// How a message box or a modal form has ended.
enum EModalResult : int {
    kMR_None = 0,
    kMR_Ok = 1,
    kMR_Cancel = 2,
    kMR_Abort = 3,
    kMR_Retry = 4,
    kMR_Ignore = 5,
    kMR_Yes = 6,
    kMR_No = 7,
};

/// The style of a message box: one set of buttons, one icon and the default button, joined by `|`.
enum EMessageStyle : unsigned {
    kMB_Ok = 0x0,
    kMB_OkCancel = 0x1,
    kMB_AbortRetryIgnore = 0x2,
    kMB_YesNoCancel = 0x3,
    kMB_YesNo = 0x4,
    kMB_RetryCancel = 0x5,
    kMB_OkCancelIgnore = 0x6,
    kMB_IconError = 0x10,
    kMB_IconQuestion = 0x20,
    kMB_IconWarning = 0x30,
    kMB_IconInformation = 0x40,
    kMB_DefaultButton2 = 0x100,
    kMB_DefaultButton3 = 0x200,
};

namespace Platform {

/// Shows a plain text modally; an empty caption is the application's title. Without a user the text goes to
/// standard error and the answer is the cancelling one.
EModalResult MessageBox(const QString& text, const QString& caption = {}, unsigned style = kMB_Ok);

void ShowInformation(const QString& text);
void ShowWarning(const QString& text);
void ShowError(const QString& text);
/// A question with Yes and No; true for Yes.
bool Confirm(const QString& question);
/// Whether to throw away what the user has entered: Yes and No, with No, which keeps it, as the default.
bool ConfirmDiscard(const QString& question);

/// Runs one of Qt's own dialogs above the active form, or above the window of a `CDialogOwner`; false when it is
/// cancelled, as it is without a user.
bool RunDialog(QDialog& dialog);

/// For its lifetime, the dialogs that `RunDialog` shows stand above this window. Null changes nothing.
class CDialogOwner {
public:
    explicit CDialogOwner(QWidget* window);
    ~CDialogOwner();
    CDialogOwner(const CDialogOwner&) = delete;
    CDialogOwner& operator=(const CDialogOwner&) = delete;

private:
    bool fSet = false;
};

} // namespace Platform

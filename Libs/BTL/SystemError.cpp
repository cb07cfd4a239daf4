#include "BTL/SystemError.h"

#include "Platform/Application.h"

#include <cstring>

namespace WIN {

XLastError::XLastError(int errorNo, const QString& message)
    : XWinError(message.isEmpty() ? GetSystemMessage(errorNo) : message, errorNo) {}

QString GetSystemMessage(int errorNo) {
    const bool isKnown = strerrordesc_np(errorNo) != nullptr;
    return isKnown ? qt_error_string(errorNo) : "The function 'FormatMessage' fails.";
}

QString GetLastErrorMessage() {
    return GetSystemMessage(errno);
}

void RaiseOrShow(const XLastError& error) {
    const TApplication* application = TApplication::Get();
    if (!application || !application->IsTerminated())
        throw error;
    ShowMessageBox(error.Message(), "LastError", kMB_IconError);
}

int CheckLastError() {
    const int errorNo = errno;
    if (errorNo != 0)
        RaiseOrShow(XLastError(errorNo));
    return errorNo;
}

EModalResult ShowMessageBox(const QString& text, const QString& caption, unsigned style) {
    return Platform::MessageBox(text, TApplication::Get() ? QString() : caption, style);
}

} // namespace WIN

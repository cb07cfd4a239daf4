#pragma once

#include "Platform/Exception.h"
#include "Platform/MessageBox.h"

#include <cerrno>

/// Failures of the operating system; the error numbers are those of `errno`.
namespace WIN {

/// A failed system call with its error number.
class XWinError : public Exception {
public:
    XWinError(const QString& message, int errorNo) : Exception(message), fErrorNo(errorNo) {}

    int ErrorNo() const { return fErrorNo; }

private:
    int fErrorNo;
};

/// The last failed system call. The message is the system's text unless a more telling one is given.
class XLastError : public XWinError {
public:
    explicit XLastError(int errorNo = errno, const QString& message = {});
};

QString GetSystemMessage(int errorNo);
QString GetLastErrorMessage();

/// Raises the error; while the application terminates it is only shown, so that the shutdown goes on.
void RaiseOrShow(const XLastError& error);
/// `RaiseOrShow` for the last error, if there is one; answers its number.
int CheckLastError();

/// A message box under the application's title; `caption` serves only while there is no application object.
EModalResult ShowMessageBox(const QString& text, const QString& caption, unsigned style);

} // namespace WIN

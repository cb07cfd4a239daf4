#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

/// The base of every exception that the system raises. Its message is fit to be shown to the user.
class Exception : public std::exception {
public:
    explicit Exception(const QString& message);
    ~Exception() override;

    const QString& Message() const { return fMessage; }
    const char* what() const noexcept override;

private:
    QString fMessage;
    QByteArray fUtf8;
};

/// Ends an operation without a message, because the user has cancelled it or has already been told why.
class EAbort : public Exception {
public:
    EAbort();
};

/// A text or number that is not a value of the wanted type.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

/// An operation that a variant of this type does not have.
class EVariantError : public Exception {
public:
    using Exception::Exception;
};

/// An index outside a list.
class EListError : public Exception {
public:
    using Exception::Exception;
};

/// A file that cannot be read or written. The message names the file and the system's reason.
class EFileError : public Exception {
public:
    using Exception::Exception;
};

namespace Platform {

/// The message of any exception: `Exception::Message`, else `what()`.
QString MessageOf(const std::exception& error);

} // namespace Platform

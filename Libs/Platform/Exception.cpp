#include "Platform/Exception.h"

Exception::Exception(const QString& message) : fMessage(message), fUtf8(message.toUtf8()) {}

Exception::~Exception() = default;

const char* Exception::what() const noexcept {
    return fUtf8.constData();
}

EAbort::EAbort() : Exception("Vorgang abgebrochen.") {}

QString Platform::MessageOf(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

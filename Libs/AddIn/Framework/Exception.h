#pragma once

#include "AddIn/Interface/Errors.h"
#include "Platform/Exception.h"

namespace AW {

/// An error that the host has reported.
class CException : public Exception {
public:
    CException(const QString& message, EError errorNo) : Exception(message), fErrorNo(errorNo) {}

    EError ErrorNo() const { return fErrorNo; }

private:
    EError fErrorNo;
};

} // namespace AW

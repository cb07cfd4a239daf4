#pragma once

#include <QString>

#include <memory>

namespace Platform {
class CSharedLibrary;
}

namespace KW {

class CAddIn;

/// Shakes hands with a library that exports FUNDA; null for any other. Raises when the two do not fit.
std::unique_ptr<CAddIn> ConnectFrameworkAddIn(const QString& fileName, const Platform::CSharedLibrary& library);

} // namespace KW

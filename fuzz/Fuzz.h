#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

/// What the fuzz targets share. Each target is one LLVMFuzzerTestOneInput that hands the bytes to one of the
/// product's readers, as a file of that kind would reach it; only the exceptions that the reader documents are caught.
namespace Fuzz {

inline QByteArray Bytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

inline QString Text(const std::uint8_t* data, std::size_t size) {
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

/// For readers that need fonts: an offscreen application that lives as long as the process.
void StartGuiApplication();

/// Ends the process with a message when a promise of the reader is broken, which libFuzzer records as a crash.
void Check(bool condition, const char* promise);

} // namespace Fuzz

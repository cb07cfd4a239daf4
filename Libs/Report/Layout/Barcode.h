#pragma once

#include <QImage>

namespace FR {

/// A barcode without its text, which stays sharp when stretched. The type is "code128" (also when empty), "code39",
/// "ean13", "qr" or "datamatrix". Raises for another type and for a value that the type cannot hold.
QImage BarcodeImage(const QString& type, const QString& value);

} // namespace FR

#include "Report/Layout/Barcode.h"

#include "Platform/Exception.h"

#include <QMap>

#include <zint.h>

namespace FR {

QImage BarcodeImage(const QString& type, const QString& value) {
    static const QMap<QString, int> kTypes{{"", BARCODE_CODE128},      {"code128", BARCODE_CODE128},
                                           {"code39", BARCODE_CODE39}, {"ean13", BARCODE_EANX},
                                           {"qr", BARCODE_QRCODE},     {"datamatrix", BARCODE_DATAMATRIX}};
    if (!kTypes.contains(type))
        throw Exception(QString("Den Barcode-Typ „%1“ gibt es nicht.").arg(type));

    const std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    symbol->symbology = kTypes[type];
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0;
    symbol->scale = 3; // Six dots to a module, so that a viewer's smoothing does not blur the bars.
    symbol->height = 10;
    symbol->guard_descent = 0;
    const QByteArray bytes = value.toUtf8();
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    if (ZBarcode_Encode_and_Buffer(symbol.get(), data, int(bytes.size()), 0) >= ZINT_ERROR)
        throw Exception(QString("„%1“ lässt sich nicht als Barcode darstellen (%2).").arg(value, symbol->errtxt));
    const QImage image(symbol->bitmap, symbol->bitmap_width, symbol->bitmap_height, 3 * symbol->bitmap_width,
                       QImage::Format_RGB888);
    return image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

} // namespace FR

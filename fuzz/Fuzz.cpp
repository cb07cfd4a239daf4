#include "fuzz/Fuzz.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>

namespace Fuzz {

void StartGuiApplication() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);

    // Fonts and their caches are made once on first use, which the leak check must not take for a leak of an input.
    QImage image(64, 16, QImage::Format_RGB32);
    QPainter painter(&image);
    for (const char* family : {"DejaVu Sans", "Symbol", "Courier New", "Tahoma"}) {
        for (const bool bold : {false, true}) {
            QFont font(family, 9, bold ? QFont::Bold : QFont::Normal);
            painter.setFont(font);
            painter.drawText(0, 12, "Wg ¹Ω😀");
        }
    }
    QTextDocument document;
    document.setHtml("<b>Wg</b> <i>Ω</i>");
    document.drawContents(&painter);
}

void Check(bool condition, const char* promise) {
    if (condition)
        return;
    std::fprintf(stderr, "Broken promise: %s\n", promise);
    std::abort();
}

} // namespace Fuzz

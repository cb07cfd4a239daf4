// Marked-up text: the marks of labels and units, and the HTML of report templates with their page setup.

#include "BTL/Controls/DrawText.h"
#include "Platform/Exception.h"
#include "Report/Layout/Markup.h"
#include "fuzz/Fuzz.h"

#include <QImage>
#include <QPainter>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::StartGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = Fuzz::Text(data, size);

    const BTL::COutletList outlets(text.left(2000), QFont("DejaVu Sans", 9), Qt::black);
    const QRect rect(0, 0, 160, 24);
    outlets.GetWidth();
    outlets.GetMaxHeight();
    outlets.GetStartX(rect, Qt::AlignRight);
    outlets.GetStartY(rect);
    QImage image(rect.size(), QImage::Format_RGB32);
    {
        QPainter painter(&image);
        outlets.Draw(painter, 0, 0);
        BTL::DrawStyledText(painter, rect, text.left(2000), Qt::AlignCenter, false);
    }

    FR::Escape(text);
    try {
        FR::CPageSetup::Read(text);
    } catch (const Exception&) {
    }
    try {
        for (const FR::CElement& element : FR::SplitElements(text)) {
            element.Attribute("class");
            element.Attribute("style");
            FR::SplitElements(element.Content);
        }
    } catch (const Exception&) { // A block that is never closed.
    }
    return 0;
}

#include "BTL/Controls/DrawText.h"
#include "BTL/Controls/DrawUnit.h"
#include "tests/support/Test.h"

#include <QImage>
#include <QPainter>

#include <dlfcn.h>

namespace {

using TDrawUnit = void (*)(QPainter&, const QRect&, BTL::EUnit, Qt::Alignment);
using TDrawUnitText = void (*)(QPainter&, const QRect&, const QString&, Qt::Alignment);

const QRect kCell(0, 0, 80, 24);

/// A white picture of a cell, drawn on with a yellow brush.
QImage Cell(const std::function<void(QPainter&)>& draw) {
    QImage image(kCell.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setBrush(Qt::yellow);
    draw(painter);
    return image;
}

QImage Plain(const QString& text) {
    return Cell([&](QPainter& painter) { BTL::COutletList::DrawText(painter, kCell, text, false, Qt::AlignLeft); });
}

QImage Filled(QColor color) {
    QImage image(kCell.size(), QImage::Format_RGB32);
    image.fill(color);
    return image;
}

/// Other modules find the two drawings in the add-in by their names.
TEST(KelmiUnits, TheAddInDrawsTheSignsOfElectricalUnitsForOtherModules) {
    void* library = dlopen(InstallationPath("AddIns/AddIn_Kelmi.so").toUtf8(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(library) << dlerror();
    const auto drawUnit = reinterpret_cast<TDrawUnit>(
        dlsym(library, "_ZN3BTL8DrawUnitER8QPainterRK5QRectNS_5EUnitE6QFlagsIN2Qt13AlignmentFlagEE"));
    const auto drawText = reinterpret_cast<TDrawUnitText>(
        dlsym(library, "_ZN3BTL8DrawUnitER8QPainterRK5QRectRK7QString6QFlagsIN2Qt13AlignmentFlagEE"));
    ASSERT_TRUE(drawUnit && drawText);
    const auto unit = [&](int number) {
        return Cell([&](QPainter& painter) { drawUnit(painter, kCell, BTL::EUnit(number), Qt::AlignLeft); });
    };
    const auto text = [&](const QString& value) {
        return Cell([&](QPainter& painter) { drawText(painter, kCell, value, Qt::AlignLeft); });
    };

    // The ohm sign comes from the symbol font.
    const std::pair<int, QString> signs[] = {{1, "µV"},    {3, "V"},    {8, "mA"},    {16, "kW"},  {18, "GW"},
                                             {19, "µ\\W"}, {21, "\\W"}, {22, "k\\W"}, {24, "G\\W"}};
    for (const auto& [number, sign] : signs)
        EXPECT_TRUE(unit(number) == Plain(sign)) << number;
    EXPECT_TRUE(unit(21) == Plain("Ω"));
    EXPECT_FALSE(unit(21) == Plain("W"));
    for (const int none : {0, 25, -1})
        EXPECT_TRUE(unit(none) == Filled(Qt::yellow)) << none;

    EXPECT_TRUE(text(QString(QChar(16))) == Plain("kW"));
    EXPECT_TRUE(text("kW") == Plain("kW"));
    EXPECT_TRUE(text("5 k\\W") == Plain("5 k\\W"));
    EXPECT_FALSE(text("5 k\\W") == Plain("5 kW"));
    EXPECT_TRUE(text("") == Filled(Qt::white));
}

} // namespace

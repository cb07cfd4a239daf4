#include "BTL/Controls/DrawText.h"

#include "Platform/SymbolFont.h"

#include <QPainter>

namespace BTL {
namespace {

constexpr qsizetype kMarkLength = 3;

constexpr std::pair<char16_t, QRgb> kColors[] = {
    {u'1', 0xC0C0C0}, {u'2', 0x808080}, {u'3', 0x808080}, {u'b', 0x0000FF}, {u'c', 0x00FFFF}, {u'g', 0x008000},
    {u'k', 0x000000}, {u'l', 0x00FF00}, {u'm', 0x800080}, {u'n', 0x000080}, {u'o', 0x808000}, {u'p', 0xFF00FF},
    {u'r', 0xFF0000}, {u't', 0x008080}, {u'w', 0xFFFFFF}, {u'y', 0xFFFF00},
};

bool IsMark(QChar character) {
    return character == u'\\' || character == u'#';
}

int WidthOf(const CTextOutlet& outlet) {
    return QFontMetrics(outlet.Font).horizontalAdvance(outlet.Text);
}

} // namespace

COutletList::COutletList(const QString& text, const QFont& font, const QColor& color)
    : fInitial{{}, font, color}, fCurrent(fInitial) {
    for (QStringView rest = text; !rest.isEmpty();)
        rest = rest.mid(Parse(rest));
}

qsizetype COutletList::Parse(QStringView rest) {
    if (const qsizetype plain = std::ranges::find_if(rest, IsMark) - rest.begin(); plain > 0) {
        Add(rest.first(plain).toString());
        return plain;
    }
    if (rest[0] == u'\\' && rest.size() > 1) {
        Add(Platform::FromSymbolFont(rest.sliced(1, 1)));
        return 2;
    }
    if (rest.size() < kMarkLength)
        return 1;

    switch (rest[1].unicode()) {
    case u'#':
        Add("#");
        return 2;
    case u'r':
        fCurrent = fInitial;
        return 2;
    case u'y': {
        const int count = rest.sliced(2, 1).toInt();
        Add(Platform::FromSymbolFont(rest.mid(kMarkLength, count)));
        return kMarkLength + count;
    }
    case u'Y':
        Add(Platform::FromSymbolFont(rest.sliced(2, 1)));
        break;
    case u's':
        SetStyle(rest[2]);
        break;
    case u'c':
        SetColor(rest[2]);
        break;
    }
    return kMarkLength;
}

void COutletList::Add(const QString& text) {
    if (!text.isEmpty())
        fOutlets.append({text, fCurrent.Font, fCurrent.Color});
}

void COutletList::SetStyle(QChar letter) {
    const bool adds = QStringView(u"bius").contains(letter);
    QFont& font = fCurrent.Font;
    font.setBold(letter == u'b' || (adds && font.bold()));
    font.setItalic(letter == u'i' || (adds && font.italic()));
    font.setUnderline(letter == u'u' || (adds && font.underline()));
    font.setStrikeOut(letter == u's' || (adds && font.strikeOut()));
}

void COutletList::SetColor(QChar letter) {
    for (const auto& [name, color] : kColors)
        if (letter == name)
            fCurrent.Color = color;
}

int COutletList::GetWidth() const {
    int width = 0;
    for (const CTextOutlet& outlet : fOutlets)
        width += WidthOf(outlet);
    return width;
}

int COutletList::GetMaxHeight() const {
    int height = 0;
    for (const CTextOutlet& outlet : fOutlets)
        height = std::max(height, QFontMetrics(outlet.Font).height());
    return height;
}

int COutletList::GetStartX(const QRect& rect, Qt::Alignment alignment) const {
    if (alignment & Qt::AlignRight)
        return rect.left() + rect.width() - GetWidth();
    if (alignment & Qt::AlignHCenter)
        return rect.left() + (rect.width() - GetWidth()) / 2;
    return rect.left();
}

int COutletList::GetStartY(const QRect& rect) const {
    return rect.top() + (rect.height() - GetMaxHeight()) / 2;
}

void COutletList::Draw(QPainter& painter, int x, int y) const {
    const int baseline = y + QFontMetrics(fInitial.Font).ascent();
    painter.save();
    for (const CTextOutlet& outlet : fOutlets) {
        painter.setFont(outlet.Font);
        painter.setPen(outlet.Color);
        painter.drawText(x, baseline, outlet.Text);
        x += WidthOf(outlet);
    }
    painter.restore();
}

void COutletList::DrawText(QPainter& painter, const QRect& rect, const QString& text, bool transparent,
                           Qt::Alignment alignment) {
    const COutletList list(text, painter.font(), painter.pen().color());
    if (!transparent)
        painter.fillRect(rect, painter.brush());
    list.Draw(painter, list.GetStartX(rect, alignment), list.GetStartY(rect));
}

void DrawStyledText(QPainter& painter, const QRect& rect, const QString& text, Qt::Alignment alignment,
                    bool transparent) {
    const QRect inner = rect.adjusted(1, 1, -3, 0);
    const COutletList list(text, painter.font(), painter.pen().color());
    if (!transparent)
        painter.fillRect(inner, painter.brush());
    list.Draw(painter, list.GetStartX(inner, alignment), inner.top());
}

} // namespace BTL

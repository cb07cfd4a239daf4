#include "BTL/Controls/DrawUnit.h"

#include "BTL/Controls/DrawText.h"

namespace BTL {
namespace {

constexpr int kPrefixCount = 6;
constexpr const char16_t* kPrefixes[kPrefixCount] = {u"µ", u"m", u"", u"k", u"M", u"G"};
constexpr const char16_t* kSigns[] = {u"V", u"A", u"W", u"\\W"};
constexpr int kLastUnit = kPrefixCount * std::size(kSigns);

} // namespace

QString UnitText(EUnit unit) {
    if (unit < 1 || unit > kLastUnit)
        return {};
    const int index = unit - 1;
    return QString::fromUtf16(kPrefixes[index % kPrefixCount]) + QString::fromUtf16(kSigns[index / kPrefixCount]);
}

void DrawUnit(QPainter& painter, const QRect& rect, EUnit unit, Qt::Alignment alignment) {
    COutletList::DrawText(painter, rect, UnitText(unit), false, alignment);
}

void DrawUnit(QPainter& painter, const QRect& rect, const QString& text, Qt::Alignment alignment) {
    if (QStringView(text).compare(u" ") >= 0)
        COutletList::DrawText(painter, rect, text, false, alignment);
    else if (!text.isEmpty())
        DrawUnit(painter, rect, EUnit(text[0].unicode()), alignment);
}

} // namespace BTL

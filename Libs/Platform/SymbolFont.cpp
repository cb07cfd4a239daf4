#include "Platform/SymbolFont.h"

namespace Platform {
namespace {

/// The glyphs of consecutive codes.
struct CGlyphRange {
    char16_t First;
    QStringView Glyphs;
};

constexpr CGlyphRange kRanges[] = {
    {u'@', u"≅ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ[∴]⊥"},
    {u'a', u"αβχδεφγηιϕκλμνοπθρστυϖωξψζ"},
    {0xA1, u"ϒ′≤⁄∞ƒ♣♦♥♠↔←↑→↓°±″≥×∝∂•÷≠≡≈…"},
    {0xC4, u"⊗⊕∅∩∪⊃⊇⊄⊂⊆∈∉∠∇®©™∏√⋅¬∧∨⇔⇐⇑⇒⇓◊"},
    {0xE5, u"∑"},
    {0xF2, u"∫"},
};

QChar Glyph(char16_t code) {
    // Word processors store these glyphs in the private use area.
    if (code >= 0xF020 && code <= 0xF0FF)
        code -= 0xF000;
    for (const auto& range : kRanges)
        if (code >= range.First && code < range.First + range.Glyphs.size())
            return range.Glyphs[code - range.First];
    return code;
}

} // namespace

QString FromSymbolFont(QStringView text) {
    QString result;
    for (const QChar character : text)
        result += Glyph(character.unicode());
    return result;
}

} // namespace Platform

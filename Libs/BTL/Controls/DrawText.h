#pragma once

#include <QColor>
#include <QFont>
#include <QRect>

class QPainter;

namespace BTL {

/// A piece of a marked-up text in one font and colour.
struct CTextOutlet {
    QString Text;
    QFont Font;
    QColor Color;
};

/// One line of text, split at its marks. Unknown and incomplete marks are dropped.
///
///     \c, #Yc   the character c of the font "Symbol"     #sb #si #su #ss   bold, italic, underline, strike-out
///     #y3abc    1 to 9 characters of that font           #sn               no style
///     #cr       a colour by its letter                   #r                back to the first style and colour
///     ##        the character #
class COutletList {
public:
    COutletList(const QString& text, const QFont& font, const QColor& color);

    const QList<CTextOutlet>& Outlets() const { return fOutlets; }
    int GetWidth() const;
    int GetMaxHeight() const;
    int GetStartX(const QRect& rect, Qt::Alignment alignment) const;
    /// The top at which the line is centred in the rectangle.
    int GetStartY(const QRect& rect) const;
    void Draw(QPainter& painter, int x, int y) const;

    /// Draws a text vertically centred, in the painter's font and pen; unless transparent, on the painter's brush.
    static void DrawText(QPainter& painter, const QRect& rect, const QString& text, bool transparent,
                         Qt::Alignment alignment);

private:
    /// Takes the plain text or the mark at the start of `rest`, and answers its length.
    qsizetype Parse(QStringView rest);
    void Add(const QString& text);
    void SetStyle(QChar letter);
    void SetColor(QChar letter);

    const CTextOutlet fInitial;
    CTextOutlet fCurrent;
    QList<CTextOutlet> fOutlets;
};

/// As `COutletList::DrawText`, but at the top of the rectangle and with the margins of an edit.
void DrawStyledText(QPainter& painter, const QRect& rect, const QString& text, Qt::Alignment alignment,
                    bool transparent);

} // namespace BTL

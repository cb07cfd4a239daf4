#pragma once

#include <QRect>
#include <QString>

class QPainter;

namespace BTL {

/// An electrical unit with its prefix: 1 to 6 are µV, mV, V, kV, MV and GV, and the same prefixes follow for A
/// (7 to 12), W (13 to 18) and Ω (19 to 24). Every other number stands for no unit.
enum EUnit : int { kEU_None = 0 };

/// The unit's sign as marked-up text of `COutletList`, where "\W" is the ohm sign; empty for no unit.
QString UnitText(EUnit unit);

/// Draws the unit's sign, vertically centred, on the painter's brush: a number without a sign still clears the cell.
void DrawUnit(QPainter& painter, const QRect& rect, EUnit unit, Qt::Alignment alignment);
/// A text that begins with a control character is the unit of that number; any other is drawn as it stands, marks
/// included. The empty text draws nothing.
void DrawUnit(QPainter& painter, const QRect& rect, const QString& text, Qt::Alignment alignment);

} // namespace BTL

#pragma once

#include <QStringList>

/// Lines of values divided by a separator. A value in double quotes may hold anything; its own quotes are doubled.
namespace BTL {

/// One line without its end; only the values that need them get quotes.
QString JoinDelimited(const QStringList& values, QChar separator);
/// The values of every line; an empty line has none. Raises `EConvertError` for a quote that is never closed.
QList<QStringList> SplitDelimited(QStringView text, QChar separator);

} // namespace BTL

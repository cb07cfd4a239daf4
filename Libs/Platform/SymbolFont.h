#pragma once

#include <QString>

namespace Platform {

/// The Unicode characters that a text shows in the font "Symbol" ("W" is Ω), which few systems have installed.
QString FromSymbolFont(QStringView text);

} // namespace Platform

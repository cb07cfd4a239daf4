#pragma once

#include <QString>

class QTextDocument;

/// Rich text as memos and read-me files hold it: paragraphs with alignment; font, size, colour, bold, italic,
/// underline, strike-out, super- and subscript. Tables are read as tabbed lines; pictures and objects are skipped.
/// Damaged input never fails: what can be read of it is the result.
namespace Platform {

bool IsRtf(QStringView text);

/// Replaces the document's content and clears its undo history. A text that is not RTF is taken as plain text.
void ReadRtf(const QString& text, QTextDocument& document);

/// The document as RTF, in ASCII only.
QString WriteRtf(const QTextDocument& document);

/// The text without its formats, lines divided by '\n'. A text that is not RTF is returned as it is.
QString RtfToPlainText(const QString& text);

} // namespace Platform

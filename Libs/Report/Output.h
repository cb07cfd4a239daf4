#pragma once

#include <QString>

class QIODevice;

/// The ways out for finished pages. Every failure raises.
namespace FR {

class CDocument;
struct CExportSettings;

/// After the printer dialog, or without a user on the default printer; false when the user has cancelled.
bool Print(CDocument& document);
void WritePdf(CDocument& document, QIODevice& pdf);
/// Answers the file written; empty when the user has cancelled.
QString Export(CDocument& document, const CExportSettings& settings);

} // namespace FR

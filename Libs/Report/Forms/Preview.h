#pragma once

namespace FR {

class CDocument;

/// Shows the pages modally; the user can print them or save them as PDF from there.
void ShowPreview(const CDocument& document);

} // namespace FR

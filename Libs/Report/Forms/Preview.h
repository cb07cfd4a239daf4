#pragma once

namespace FR {

class CDocument;

/// Shows the pages modally, laying out those not yet laid out as they are shown; the user can print them or save them
/// as PDF from there.
void ShowPreview(CDocument& document);

} // namespace FR

#include "AddIn/Framework/AddIn.h"

void AW::RegisterExportFunktions(KW::CFunctionExportMap& map) {
    AAddIn::RegisterExportFunktions(map);
}

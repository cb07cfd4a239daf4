#include "AddIn/Host/Exports.h"

#include "AddIn/Host/AddIn.h"

void KW::RegisterExportFunktions(CFunctionExportMap& map) {
    CAddIn::RegisterExportFunktions(map);
}

const KW::CFunctionExportMap& KW::HostFunctions() {
    static const CFunctionExportMap functions = [] {
        CFunctionExportMap map;
        RegisterExportFunktions(map);
        return map;
    }();
    return functions;
}

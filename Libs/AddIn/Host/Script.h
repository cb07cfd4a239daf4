#pragma once

#include "AddIn/Host/Link.h"
#include "AddIn/Interface/Functions/Script.h"

namespace KW {

/// The host's half of a script handle.
class CScript : public ALink {
public:
    CScript(CAddIn* addIn, AW::AProxy* partner) : ALink(addIn, partner) { CreatePartner(Fn::CScript::kClass); }

    static void RegisterExportFunktions(CFunctionExportMap& map) { AddLinkPair<CScript>(map, Fn::CScript::kClass); }
};

} // namespace KW

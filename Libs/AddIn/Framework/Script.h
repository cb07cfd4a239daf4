#pragma once

#include "AddIn/Framework/Proxy.h"
#include "AddIn/Interface/Functions/Script.h"

namespace AW {

/// A script of the host, to hold and to pass on.
class CScript : public AProxy {
public:
    explicit CScript(KW::ALink* link = nullptr) : AProxy(Fn::CScript::kClass, link) {}
};

} // namespace AW

#include "BTL/AutoPtr.h"

#include "BTL/Assert.h"

namespace UTL {

AAutoObj::~AAutoObj() {
    if (fReferences != 0)
        ReportAssert("Unexpected AutoObj delete");
}

void AAutoObj::Release() const noexcept {
    if (fReferences <= 0)
        ReportAssert("Unexpected AutoObj release");
    else if (--fReferences == 0)
        delete this;
}

} // namespace UTL

#include "AddIn/Framework/Utility/AddIn.h"
#include "addins/mivor/Cardo.h"

/// The visual inspection of a device's test reports, from the host's device list.
namespace MV {

class CAddIn : public AWU::AAddIn {
public:
    ~CAddIn() override { CCardo::Release(); }

    bool HasTesterDetection() override { return false; }
};

} // namespace MV

VX_ADDIN_ENTRY(MV::CAddIn)

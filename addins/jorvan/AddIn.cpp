#include "AddIn/Framework/Utility/AddIn.h"
#include "Platform/Variant.h"
#include "addins/jorvan/GetData.h"

/// Answers two variables of the test-report templates that the reports themselves do not know:
/// "MoAuf.TimeStamp" and "MoAuf.Kunde.Adresse.Name".
namespace BQX {

class CAddIn : public AWU::AAddIn {
public:
    /// Takes the place of the framework's start: the add-in has no settings and no first-use hint.
    void Init() override {}
    bool HasTesterDetection() override { return false; }

    /// Answers 1 for every name, so that the host asks no further; the result is empty where there is no text.
    int OnReceiveFromPrintModule(const QString& name, const Variant& parameters, Variant& result) override {
        QString text;
        if (name.startsWith("MoAuf")) {
            bool isNumber = false;
            // Keys are 64-bit: a report above the range of 32 bits is found as well.
            const std::int64_t id = parameters.ToString().toLongLong(&isNumber);
            if (isNumber && id != -1)
                CDBGetData().GetVariable(name, id, text);
        }
        result = text;
        return 1;
    }
};

} // namespace BQX

VX_ADDIN_ENTRY(BQX::CAddIn)

// The verifiers of input fields, as the text of an edit is typed and completed; the first byte picks one.

#include "BTL/Controls/TextVerifier.h"
#include "fuzz/Fuzz.h"

#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::shared_ptr<BTL::ATextVerifier>> verifiers{
        std::make_shared<BTL::CNumberTextVerifier>(0, 0), std::make_shared<BTL::CNumberTextVerifier>(-100, 100),
        std::make_shared<BTL::CFloatTextVerifier>(0, 0),  std::make_shared<BTL::CFloatTextVerifier>(0.5, 2.5),
        std::make_shared<BTL::CUnitTextVerifier>("MΩ"),   std::make_shared<BTL::CCurrencyTextVerifier>(),
        std::make_shared<BTL::CTimeTextVerifier>(),       std::make_shared<BTL::CDateTextVerifier>(),
    };
    if (size == 0)
        return 0;
    const BTL::ATextVerifier& verifier = *verifiers[data[0] % verifiers.size()];
    QString text = Fuzz::Text(data + 1, size - 1);
    BTL::IsSign(text);
    verifier.IsValid(text);
    verifier.Correct(text);
    verifier.IsValid(text);
    return 0;
}

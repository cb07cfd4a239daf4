#include "Base/Services/AddInService.h"

#include "Platform/Exception.h"

namespace VX {

AAddInService* AAddInService::smService = nullptr;

void AAddInService::Init(AAddInService* service) {
    smService = service;
}

AAddInService* AAddInService::GetService() {
    if (!smService)
        throw Exception("The add-in service is not registered.");
    return smService;
}

} // namespace VX

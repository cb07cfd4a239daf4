#include "AddIn/Host/Service.h"

#include "DB/Database.h"

namespace KW {

AService* AService::smService = nullptr;

void AService::Init(AService* service) {
    smService = service;
}

AService* AService::GetService() {
    if (!smService)
        throw Exception("The service for the add-ins' host is not registered.");
    return smService;
}

bool AService::GetInTransaction() {
    return GetDatabase()->InTransaction();
}

void AService::StartTransaction() {
    GetDatabase()->StartTransaction();
}

void AService::Commit() {
    GetDatabase()->Commit();
}

void AService::Rollback() {
    GetDatabase()->Rollback();
}

} // namespace KW

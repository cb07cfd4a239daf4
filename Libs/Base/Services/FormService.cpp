#include "Base/Services/FormService.h"

#include "Platform/Exception.h"

namespace VX {

namespace {

AFormService* gService = nullptr;

} // namespace

AFormService& AFormService::Get() {
    if (!gService)
        throw Exception("Das Programm ist noch nicht mit einer Datenbank verbunden.");
    return *gService;
}

AFormService* AFormService::Find() {
    return gService;
}

void AFormService::Register(AFormService* service) {
    gService = service;
}

} // namespace VX

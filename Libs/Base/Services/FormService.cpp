#include "Base/Services/FormService.h"

#include "Base/Services/StdTransfer.h"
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

bool AFormService::StdImport(int classNo) {
    return VX::StdImport(classNo);
}

bool AFormService::StdExport(int classNo, const QString& condition) {
    return VX::StdExport(classNo, condition);
}

} // namespace VX

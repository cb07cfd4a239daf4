#include "Base/Services/Service.h"

#include "BTL/Scopes.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Tables/Base_DB.h"
#include "DB/Database.h"

namespace VX {

AService* AService::smService = nullptr;

void AService::Init(AService* service) {
    smService = service;
    Register(service);
}

AService* AService::GetService() {
    if (!smService)
        throw Exception("The main program's service is not registered.");
    return smService;
}

void AService::ExecLST(int classNo, TForm* owner) {
    const BTL::CHideForm hidden(owner);
    while (auto* dataModule = classNo < 0 ? nullptr : TBase_DB::Of(classNo)) {
        classNo = -1;
        dataModule->GetLSTForm()->ShowModalEx(classNo);
    }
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

} // namespace VX

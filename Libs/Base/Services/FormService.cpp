#include "Base/Services/FormService.h"

#include "Base/Services/StdTransfer.h"
#include "RO/Database.h"

namespace VX {
namespace {

AFormService* gService = nullptr;

} // namespace

AFormService& AFormService::Get() {
    if (!gService)
        throw Exception("Es besteht keine Verbindung zur Datenbank.");
    return *gService;
}

AFormService* AFormService::Find() {
    return gService;
}

void AFormService::Register(AFormService* service) {
    gService = service;
}

TUDAC_Database* AFormService::GetDatabase() {
    RO::ADatabase* database = GetRoDB();
    return database ? &database->Connection() : nullptr;
}

TBase_DB* AFormService::GetDB(int) {
    return nullptr;
}

bool AFormService::IsRecordLocked(int, DB::TID, bool) {
    return false;
}

bool AFormService::LockRecord(int, DB::TID, bool, bool) {
    return true;
}

bool AFormService::KeepRecordLock(int, DB::TID) {
    return true;
}

DB::TID AFormService::GetCurCustID() {
    return 0;
}

bool AFormService::LocateCustID(DB::TID) {
    return false;
}

DB::TID AFormService::ChooseCustomerID(DB::TID) {
    return 0;
}

void AFormService::NotifyOfFormConstruction(TBase_Form*) {}

void AFormService::NotifyOfListMade(TBase_DbLST*) {}

void AFormService::NotifyOfFormDestruction(TBase_Form*) {}

void AFormService::InitPrintModule(TBase_DbLST*) {}

void AFormService::OnPrepareDialog(KW::EDialog) {}

void AFormService::OnOpenDialog(KW::EDialog) {}

void AFormService::OnCloseDialog(KW::EDialog) {}

void AFormService::OnDialogEvent(KW::EDialog, ERecordEvent, DB::TID) {}

bool AFormService::StdImport(int classNo) {
    return VX::StdImport(classNo);
}

bool AFormService::StdExport(int classNo, const QString& condition) {
    return VX::StdExport(classNo, condition);
}

} // namespace VX

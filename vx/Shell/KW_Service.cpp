#include "vx/Shell/KW_Service.h"

#include "Base/Forms/Base_DbDLG.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Modules/ElecInstModule.h"
#include "Base/Modules/TableNumbers.h"
#include "Base/Options/Options.h"
#include "Base/Services/Numbers.h"
#include "Base/Services/Service.h"
#include "Base/Tables/Base_DB.h"
#include "DB/Query.h"
#include "Report/Manager.h"
#include "vx/Replication/Conflict_DB.h"
#include "vx/Replication/VX_Conflict_DLG.h"
#include "vx/Shell/Testers/SC_LST_Multimeter.h"
#include "vx/Shell/VX_Start.h"
#include "vx/Startup/VX_ADB.h"
#include "vx/Startup/VX_DB.h"

namespace VX {

void CKW_Service::Init() {
    static CKW_Service service;
    KW::AService::Init(&service);
}

RO::ADatabase* CKW_Service::GetRoDB() {
    return &VX_DB->getRoDB();
}

TUDAC_Database* CKW_Service::GetDatabase() {
    return &VX_DB->FDatabase;
}

RO::ADatabase* CKW_Service::GetAdminRoDB() {
    return VX_ADB ? &VX_ADB->fRoADB : nullptr;
}

TBase_DB* CKW_Service::GetDB(KW::ETableDialog table) {
    if (const int classNo = ClassOfTableDialog(table); classNo != kNoClass)
        return TBase_DB::Of(classNo);
    // The installations module's other tables go to it unchanged, by its data numbers.
    if (const int dataNumber = KW::InstallationsDataNumber(table); dataNumber >= 0)
        return VX::AService::GetService()->ElecInstModule().GetDataModule(dataNumber);
    return nullptr;
}

TBase_Form* CKW_Service::GetDLG(KW::EDialog dialog) {
    if (dialog == KW::kDLG_Start)
        return VX_Start;
    if (dialog == KW::kDLG_Conflict)
        return gVX_Conflict_DLG.CreateForm();
    auto* dataModule = GetDB(DialogToTableDialog(dialog));
    if (!dataModule)
        return nullptr;
    if (dialog == KW::kDLG_FacilityTree)
        return dataModule->GetDLGForm();
    return dataModule->GetLSTForm();
}

bool CKW_Service::IsListDLG(KW::EDialog dialog) {
    if (dialog == KW::kDLG_Start || dialog == KW::kDLG_Conflict || dialog == KW::kDLG_FacilityTree)
        return false;
    const KW::ETableDialog table = DialogToTableDialog(dialog);
    return ClassOfTableDialog(table) != kNoClass || KW::InstallationsDataNumber(table) >= 0;
}

TDataSet* CKW_Service::GetConflictDataSet(int which) {
    switch (which) {
    case 0:
        return gVX_Conflict_DB->fRLog;
    case 1:
        return gVX_Conflict_DB->fRDel;
    case 2:
        return gVX_Conflict_DB->fLog;
    default:
        return nullptr;
    }
}

void CKW_Service::SetCurrCustID(DB::TID customer) {
    VX::AService::GetService()->LocateCustID(customer);
}

QString CKW_Service::GenDevNo(DB::TID customer) {
    return VX::GenDevNo(customer);
}

QString CKW_Service::GenReportNo(DB::TID device) {
    return GenDevReportNo(device);
}

int CKW_Service::GetBasicStandard(DB::TID standard) {
    return VX_DB->GetBasicStandard(standard);
}

QString CKW_Service::GetCardo() {
    return VX::GetCardo();
}

bool CKW_Service::IsStartDialogHidden() {
    return VX_Start->IsStartDialogHidden();
}

void CKW_Service::HideStartDLG() {
    VX_Start->HideStartDLG();
}

void CKW_Service::ShowStartDLG() {
    VX_Start->ShowStartDLG();
}

void CKW_Service::ExecuteSupportDLG() {
    VX_Start->ExecuteSupportDLG();
}

void CKW_Service::ExecuteInfoDLG() {
    TBase_Form::DoOpenInfo();
}

void CKW_Service::ExecuteLogoDLG() {
    FR::CManager::ExecuteLogoDLG();
}

bool CKW_Service::ExecuteOptionsDLG() {
    return VX_Start->ExecuteOptionsDLG();
}

void CKW_Service::ExecuteAddInsDLG() {
    VX_Start->ExecuteAddInsDLG();
}

void CKW_Service::ExecuteTesterAddInsDLG() {
    VX_Start->ShowTesterList();
}

int CKW_Service::ExecuteTesterDetection(bool show) {
    return VX_Start->ExecuteTesterDetection(false, show);
}

bool CKW_Service::ExecuteMultimeterDLG(KW::ATester* tester) {
    return gSC_LST_Multimeter->Execute(tester);
}

} // namespace VX

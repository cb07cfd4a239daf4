#include "vx/Shell/Modules.h"

#include "BTL/Controls/ProgressDialog.h"
#include "Base/Options/ApplicationIni.h"
#include "Base/Options/Options.h"
#include "Base/Services/Service.h"
#include "Base/Tables/Base_DB.h"
#include "Base/Texts.h"
#include "RO/Database.h"
#include "RO/ObjectDef.h"
#include "Rights/Privileges.h"
#include "VXRO/Classes.h"
#include "modules/Devices/Module.h"
#include "modules/Forms/Module.h"
#include "modules/ImportExport/Module.h"
#include "modules/Installations/Module.h"

namespace VX {
namespace {

constexpr EIDS kIDS_LoadingModules{235};
constexpr EIDS kIDS_LoadingTable{236};
constexpr char kInstantLoadSection[] = "InstantLoadModule";

/// What the user can translate are the texts of reports, in the dictionary.
class CTranslationModule : public MP::AModule {
    void ExecDialog(int dialog, TForm* owner) override {
        if (dialog == kMD_Translation)
            AService::ExecLST(VXRO::kDictionary, owner);
    }
};

} // namespace

std::unique_ptr<CModules> CModules::smModules;

CModules::CModules()
    : ImportExport("IE_AM", "Import/Export", IE::CreateModule),
      Devices("DEV", "Arbeitsmittel", DEV::CreateModule),
      Machines("MA", "Maschinen", [] { return std::make_unique<AMachineModule>(); }),
      ElecInst("ElecInst", "Installationen", EI::CreateModule),
      AnyForm("AnyForm", "Formulare", AF::CreateModule),
      I18N("I18N", "Übersetzung", [] { return std::make_unique<CTranslationModule>(); }) {}

CModules& CModules::GetModules() {
    if (!smModules)
        smModules.reset(new CModules);
    return *smModules;
}

void CModules::FreeModules() {
    smModules.reset();
}

TBase_DB* CModules::GetDB(int classNo) {
    for (auto* stub : std::initializer_list<MP::CModuleStub*>{&Devices, &Machines, &ElecInst, &AnyForm})
        if (auto* dataModule = stub->getModule()->GetDB(classNo))
            return dataModule;
    return nullptr;
}

MP::AModule* CModules::GetDialogModule(int dialog) {
    switch (dialog / kModuleDialogBlockSize * kModuleDialogBlockSize) {
    case kMD_Devices:
        return Devices.getModule();
    case kMD_Facilities:
        return ElecInst.getModule();
    case kMD_FormSpecs:
        return AnyForm.getModule();
    default:
        return nullptr;
    }
}

std::vector<MP::CModuleStub*> CModules::GetInstantLoadModules() {
    if (VXB::CApplicationIni::Get().ElecInstModule)
        return {&Devices, &ElecInst};
    return {&Devices};
}

void CModules::GetInstantLoad() {
    const BTL::AIni ini(GetCardo(), kInstantLoadSection);
    for (auto* stub : std::initializer_list<MP::CModuleStub*>{&Devices, &ElecInst})
        stub->InstantLoad = ini.ReadBool(stub->getName(), stub->InstantLoad);
}

void CModules::SetInstantLoad() {
    BTL::AIni ini(GetCardo(), kInstantLoadSection);
    for (const auto* stub : std::initializer_list<MP::CModuleStub*>{&Devices, &ElecInst})
        ini.WriteBool(stub->getName(), stub->InstantLoad);
}

void CModules::InstantLoadModules() {
    GetInstantLoad();
    std::vector<int> classes;
    const auto add = [&](bool wanted, int classNo) {
        if (wanted && HasPrivilege(classNo, UR::kTP_Visible))
            classes.push_back(classNo);
    };
    add(Devices.InstantLoad, VXRO::kDevice);
    add(Devices.InstantLoad || COptions::Values.AutoLoadTestSpecs, VXRO::kTestSpec);
    add(COptions::Values.AutoLoadDeviceTypes, VXRO::kDevType);
    add(ElecInst.InstantLoad && VXB::CApplicationIni::Get().ElecInstModule, VXRO::kEI_Facility);
    if (classes.empty())
        return;

    BTL::CProgressDialog progress;
    progress.Prepare(static_cast<int>(classes.size()), false, false, Ci18n::GetString(kIDS_LoadingModules) + "...");
    progress.Start();
    for (const int classNo : classes) {
        const auto& table = AService::GetService()->GetRoDB()->Def().getItem(classNo);
        progress.setText1(Ci18n::Format(kIDS_LoadingTable, table.DisplayLabelPlural));
        TBase_DB::Of(classNo)->GetMainDataSet();
        progress.IncPosition();
    }
}

} // namespace VX

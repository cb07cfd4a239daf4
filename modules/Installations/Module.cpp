#include "modules/Installations/Module.h"

#include "VXRO/Classes.h"
#include "modules/Installations/Facilities/Facilities.h"
#include "modules/Installations/Reports/VDE0100Reports.h"
#include "modules/Installations/Trees/Trees.h"

namespace EI {
namespace {

/// The installations module. Tests of installations are not built, so their dialogs and the copies of trees are
/// declined as the interface's defaults do; the other tables have the generic list and dialog.
class CModule : public VX::AElecInstModule {
public:
    TBase_DB* GetDB(int classNo) override {
        switch (classNo) {
        case VXRO::kEI_Facility:
            return gDB_EI_Facility.CreateForm();
        case VXRO::kEI_FacilityTree:
            return gDB_EI_Tree.CreateForm();
        case VXRO::kVDE0100_Report:
            return gDB_VDE0100Report.CreateForm();
        default:
            return nullptr;
        }
    }
    // The facilities, the trees and the installation reports; the module keeps no other of its tables.
    TBase_DB* GetDataModule(int dataNumber) override {
        switch (dataNumber) {
        case 0:
            return GetDB(VXRO::kEI_Facility);
        case 1:
            return GetDB(VXRO::kEI_FacilityTree);
        case 5:
            return GetDB(VXRO::kVDE0100_Report);
        default:
            return nullptr;
        }
    }
};

} // namespace

std::unique_ptr<VX::AElecInstModule> CreateModule() {
    return std::make_unique<CModule>();
}

} // namespace EI

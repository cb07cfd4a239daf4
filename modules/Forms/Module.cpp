#include "modules/Forms/Module.h"

#include "VXRO/Classes.h"
#include "modules/Forms/FormReports.h"

namespace AF {
namespace {

/// Form templates and their work steps have the generic list and dialog, which every table has unless its module
/// names it here.
class CModule : public MP::AModule {
public:
    TBase_DB* GetDB(int classNo) override {
        switch (classNo) {
        case VXRO::kCustFormReport:
            if (!fCustReports)
                fCustReports =
                    Platform::Create<TBase_DB_CustOwner>(nullptr, &CustFormReportManager(), VXRO::kCustFormReport);
            return fCustReports.get();
        case VXRO::kEmpFormReport:
            return GetAF_EmpFormReport_DB();
        default:
            return nullptr;
        }
    }

private:
    Platform::GOwned<TBase_DB> fCustReports;
};

} // namespace

std::unique_ptr<MP::AModule> CreateModule() {
    return std::make_unique<CModule>();
}

TBase_DB* GetAF_EmpFormReport_DB() {
    return gDB_AF_EmpFormReport.CreateForm();
}

} // namespace AF

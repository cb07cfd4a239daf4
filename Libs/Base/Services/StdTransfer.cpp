#include "Base/Services/StdTransfer.h"

#include "Base/Services/FormService.h"
#include "RO/Database.h"
#include "RO/Transfer/Export.h"
#include "RO/Transfer/TransferDialog.h"
#include "Rights/Privileges.h"
#include "VXRO/Classes.h"

namespace VX {

bool StdExport(int classNo, const QString& condition) {
    CheckPrivilege(classNo, UR::kTP_Export);
    return Platform::Create<TRO_IE_StdExportDLG>()->Execute(*AFormService::Get().GetRoDB(), classNo, condition);
}

bool StdImport(int classNo) {
    CheckPrivilege(classNo, UR::kTP_Import);
    return StdImport();
}

bool StdImport() {
    const auto checkRight = [](int table) { CheckPrivilege(table, UR::kTP_Import); };
    return Platform::Create<TRO_IE_StdImportDLG>()->Execute(*AFormService::Get().GetRoDB(), checkRight);
}

static bool ExportClasses(const RO::CClassNos& classes) {
    for (const int classNo : classes)
        CheckPrivilege(classNo, UR::kTP_Export);
    return Platform::Create<TRO_IE_StdExportDLG>()->Execute(*AFormService::Get().GetRoDB(), classes);
}

bool StdExportAll() {
    return ExportClasses(RO::GetExportableClasses(AFormService::Get().GetRoDB()->Def()));
}

bool StdExportCatalog() {
    using namespace VXRO;
    return ExportClasses({kManufacturer, kDevKind, kDevType, kDeviceTask, kTestSpec, kEvalSpec, kWsElecSafety,
                          kArticleType, kTestEquipmentType, kAF_WorkItem, kAF_FormSpec});
}

} // namespace VX

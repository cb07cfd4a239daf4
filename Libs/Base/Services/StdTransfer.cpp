#include "Base/Services/StdTransfer.h"

#include "Base/Services/FormService.h"
#include "RO/Transfer/TransferDialog.h"
#include "Rights/Privileges.h"

namespace VX {

bool StdExport(int classNo, const QString& condition) {
    CheckPrivilege(classNo, UR::kTP_Export);
    return Platform::Create<TRO_IE_StdExportDLG>()->Execute(*AFormService::Get().GetRoDB(), classNo, condition);
}

bool StdImport(int classNo) {
    const auto checkRight = [](int table) { CheckPrivilege(table, UR::kTP_Import); };
    checkRight(classNo);
    return Platform::Create<TRO_IE_StdImportDLG>()->Execute(*AFormService::Get().GetRoDB(), checkRight);
}

} // namespace VX

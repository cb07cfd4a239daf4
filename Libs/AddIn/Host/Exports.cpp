#include "AddIn/Host/Exports.h"

#include "AddIn/Host/AddIn.h"
#include "AddIn/Host/AdminDatabase.h"
#include "AddIn/Host/BaseForm.h"
#include "AddIn/Host/DataSet.h"
#include "AddIn/Host/DataSetViewDialog.h"
#include "AddIn/Host/Database.h"
#include "AddIn/Host/Filter.h"
#include "AddIn/Host/List.h"
#include "AddIn/Host/MenuItem.h"
#include "AddIn/Host/ReportManager.h"
#include "AddIn/Host/RoCopier.h"
#include "AddIn/Host/RoCursor.h"
#include "AddIn/Host/RoDatabase.h"
#include "AddIn/Host/RoObjectDef.h"
#include "AddIn/Host/RoRecord.h"
#include "AddIn/Host/Script.h"
#include "AddIn/Host/Table.h"
#include "AddIn/Host/Transfer.h"
#include "AddIn/Host/UserRights.h"

void KW::RegisterExportFunktions(CFunctionExportMap& map) {
    CAddIn::RegisterExportFunktions(map);
    CMenuItem::RegisterExportFunktions(map);
    _CRoDatabase::RegisterExportFunktions(map);
    _ARoObject::RegisterExportFunktions(map);
    _CRoRecord::RegisterExportFunktions(map);
    _CRoContainer::RegisterExportFunktions(map);
    _CRoObjectDef::RegisterExportFunktions(map);
    _CRoCursor::RegisterExportFunktions(map);
    _CRoDbToDbDataCopier::RegisterExportFunktions(map);
    CScript::RegisterExportFunktions(map);
    CUserRights::RegisterExportFunktions(map);
    ADataSet::RegisterExportFunktions(map);
    CDataSetEx::RegisterExportFunktions(map);
    CQuery::RegisterExportFunktions(map);
    CLST::RegisterExportFunktions(map);
    ALST_Base::RegisterExportFunktions(map);
    RegisterListExportFunktions(map);
    CFilter::RegisterExportFunktions(map);
    ADatabase::RegisterExportFunktions(map);
    CDatabase::RegisterExportFunktions(map);
    CAdminDatabase::RegisterExportFunktions(map);
    ATable::RegisterExportFunktions(map);
    CTableInventory::RegisterExportFunktions(map);
    CTableTestSpec::RegisterExportFunktions(map);
    CTableCustomer::RegisterExportFunktions(map);
    AReportManager::RegisterExportFunktions(map);
    CBarcodeReportManager::RegisterExportFunktions(map);
    CDeviceTestReportManager::RegisterExportFunktions(map);
    CLSTReportManager::RegisterExportFunktions(map);
    CSQLReportManager::RegisterExportFunktions(map);
    CDataSetViewDialog::RegisterExportFunktions(map);
    ABaseForm::RegisterExportFunktions(map);
    CDLG::RegisterExportFunktions(map);
    CDLG_EI_Tree::RegisterExportFunktions(map);
    CDLG_DbConflict::RegisterExportFunktions(map);
    RegisterTransferExportFunktions(map);
}

const KW::CFunctionExportMap& KW::HostFunctions() {
    static const CFunctionExportMap functions = [] {
        CFunctionExportMap map;
        RegisterExportFunktions(map);
        return map;
    }();
    return functions;
}

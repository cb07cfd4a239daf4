#include "AddIn/Framework/AddIn.h"
#include "AddIn/Framework/BaseForm.h"
#include "AddIn/Framework/DataSet.h"
#include "AddIn/Framework/DataSetViewDialog.h"
#include "AddIn/Framework/Database.h"
#include "AddIn/Framework/Filter.h"
#include "AddIn/Framework/List.h"
#include "AddIn/Framework/MenuItem.h"
#include "AddIn/Framework/RoDatabase.h"
#include "AddIn/Framework/Script.h"
#include "AddIn/Framework/Tester.h"
#include "AddIn/Framework/Transfer.h"
#include "AddIn/Framework/UserRights.h"

void AW::RegisterExportFunktions(KW::CFunctionExportMap& map) {
    AAddIn::RegisterExportFunktions(map);
    CMenuItem::RegisterExportFunktions(map);
    CRoDatabase::RegisterExportFunktions(map);
    AddProxyPair<CScript>(map, Fn::CScript::kClass);
    AddProxyPair<CUserRights>(map, Fn::CUserRights::kClass);
    RegisterClass<CMenuItem>("AW::CMenuItem");
    RegisterClass<CScript>("AW::CScript");
    CLST::RegisterExportFunktions(map);
    CLST_Inventory::RegisterExportFunktions(map);
    CLST_Machine::RegisterExportFunktions(map);
    CFilter::RegisterExportFunktions(map);
    ADataSet::RegisterExportFunktions(map);
    AddProxyPair<CDataSetViewDialog>(map, Fn::CDataSetViewDialog::kClass);
    AddProxyPair<ABaseForm>(map, Fn::ABaseForm::kClass);
    AddProxyPair<CDLG>(map, Fn::CDLG::kClass);
    AddProxyPair<CDLG_EI_Tree>(map, Fn::CDLG_EI_Tree::kClass);
    AddProxyPair<CDLG_DbConflict>(map, Fn::CDLG_DbConflict::kClass);
    ADatabase::RegisterExportFunktions(map);
    ATester::RegisterExportFunktions(map);
    RegisterTransferExportFunktions(map);
}

#include "AddIn/Framework/AddIn.h"
#include "AddIn/Framework/MenuItem.h"
#include "AddIn/Framework/RoDatabase.h"
#include "AddIn/Framework/Script.h"
#include "AddIn/Framework/UserRights.h"

void AW::RegisterExportFunktions(KW::CFunctionExportMap& map) {
    AAddIn::RegisterExportFunktions(map);
    CMenuItem::RegisterExportFunktions(map);
    CRoDatabase::RegisterExportFunktions(map);
    AddProxyPair<CScript>(map, Fn::CScript::kClass);
    AddProxyPair<CUserRights>(map, Fn::CUserRights::kClass);
}

#include "AddIn/Framework/Database.h"

#include "AddIn/Framework/Entry.h"

void AW::ADatabase::RegisterExportFunktions(KW::CFunctionExportMap& map) {
    AddDelObject(map, Fn::ADatabase::kClass);
    RegisterClass<ADatabase>("AW::ADatabase");
    AddProxyPair<CDatabase>(map, Fn::CDatabase::kClass);
    RegisterClass<CDatabase>("AW::CDatabase");
    AddProxyPair<CAdminDatabase>(map, Fn::CAdminDatabase::kClass);
    RegisterClass<CAdminDatabase>("AW::CAdminDatabase");
}

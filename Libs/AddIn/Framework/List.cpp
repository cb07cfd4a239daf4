#include "AddIn/Framework/List.h"

#include "AddIn/Framework/Entry.h"

namespace AW {

CLST::CLST(KW::ETableDialog table) : CLST(Fn::CLST::kClass, nullptr) {
    Call<Fn::CLST::SetTableDialog>(table);
}

void CLST::RegisterExportFunktions(KW::CFunctionExportMap& map) {
    AddProxyPair<CLST>(map, Fn::CLST::kClass);
    RegisterClass<CLST>("AW::CLST");
}

void CLST::SetSQLSorting(const QString& sorting) const {
    if (!Call<Fn::CLST::SetSQLSorting>(sorting))
        ThrowLastHostError();
}

void CLST_Inventory::RegisterExportFunktions(KW::CFunctionExportMap& map) {
    AddProxyPair<CLST_Inventory>(map, Fn::CLST_Inventory::kClass);
    RegisterClass<CLST_Inventory>("AW::CLST_Inventory");
}

bool CLST_Inventory::ExecuteInsertDLG2(std::int64_t customer, std::int64_t type, const QString& deviceNo,
                                       const QString& serialNo, const QString& tagNo) const {
    if (const auto insert = OptionalHostFunction<Fn::CLST_Inventory::ExecuteInsertDLG2>())
        return insert(Link(), customer, type, deviceNo, serialNo, tagNo);
    return CLST::ExecuteInsertDLG2(tagNo) != 0;
}

void CLST_Machine::RegisterExportFunktions(KW::CFunctionExportMap& map) {
    AddProxyPair<CLST_Machine>(map, Fn::CLST_Machine::kClass);
    RegisterClass<CLST_Machine>("AW::CLST_Machine");
}

} // namespace AW

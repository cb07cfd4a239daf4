#include "AddIn/Framework/Filter.h"

#include "AddIn/Framework/Entry.h"

namespace AW {

CFilter::CFilter(KW::ETableDialog table) : CFilter() {
    Call<Fn::CFilter::SetTableDialog>(table);
}

void CFilter::RegisterExportFunktions(KW::CFunctionExportMap& map) {
    AddProxyPair<CFilter>(map, Fn::CFilter::kClass);
    map.Add(Fn::CFilter::OnDataSetFilterChanged, KW::Unguarded<&CFilter::OnDataSetFilterChanged>);
    RegisterClass<CFilter>("AW::CFilter");
}

} // namespace AW

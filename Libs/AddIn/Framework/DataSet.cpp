#include "AddIn/Framework/DataSet.h"

#include "AddIn/Framework/Entry.h"

void AW::ADataSet::RegisterExportFunktions(KW::CFunctionExportMap& map) {
    AddDelObject(map, Fn::ADataSet::kClass);
    // The host never wraps a dataset of its own; these two are made by the add-in.
    RegisterClass<CDataSetEx>("AW::CDataSetEx");
    RegisterClass<CQuery>("AW::CQuery");
}

#pragma once

#include "AddIn/Framework/Proxy.h"
#include "AddIn/Interface/Functions/DataSetViewDialog.h"

namespace AW {

/// The host's dataset viewer for a dataset of the add-in's choice: "Init" once, then "Execute" as often as needed.
class CDataSetViewDialog : public AProxy {
public:
    explicit CDataSetViewDialog(KW::ALink* link = nullptr) : AProxy(Fn::CDataSetViewDialog::kClass, link) {}

    /// Fills the record's viewer, grid and data source.
    bool Init(CDataSetViewInit& record) const { return Call<Fn::CDataSetViewDialog::Init>(&record); }
    /// The user's choice goes into `record.Result`.
    bool Execute(CDataSetViewExecute& record) const { return Call<Fn::CDataSetViewDialog::Execute>(&record); }
};

} // namespace AW

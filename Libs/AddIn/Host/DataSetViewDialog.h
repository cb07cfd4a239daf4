#pragma once

#include "AddIn/Host/Link.h"
#include "AddIn/Interface/Functions/DataSetViewDialog.h"

#include "Platform/Form.h"

namespace KW {

/// An add-in's dataset viewer, which the link owns from "Init" on.
class CDataSetViewDialog : public ALink {
public:
    CDataSetViewDialog(CAddIn* addIn, AW::AProxy* partner);
    ~CDataSetViewDialog() override;

    static void RegisterExportFunktions(CFunctionExportMap& map);

    bool Init(AW::CDataSetViewInit* record);
    bool Execute(AW::CDataSetViewExecute* record);

private:
    Platform::GOwned<TDB_DataSetViewDialog> fViewer;
};

} // namespace KW

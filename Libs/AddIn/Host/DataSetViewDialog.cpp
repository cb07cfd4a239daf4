#include "AddIn/Host/DataSetViewDialog.h"

#include "AddIn/Host/AddIn.h"
#include "Base/Forms/DataSetViewDialog.h"

namespace KW {

CDataSetViewDialog::CDataSetViewDialog(CAddIn* addIn, AW::AProxy* partner) : ALink(addIn, partner) {
    CreatePartner(Fn::CDataSetViewDialog::kClass);
}

CDataSetViewDialog::~CDataSetViewDialog() = default;

bool CDataSetViewDialog::Init(AW::CDataSetViewInit* record) {
    if (fViewer)
        return false;
    if (!record || !record->DataSet)
        throw Exception("Der Datenansicht fehlt die Datenmenge.");
    fViewer = Platform::Create<TDB_DataSetViewDialog>();
    fViewer->Init(record->DataSet, record->Caption, record->Choose);
    record->Viewer = fViewer.get();
    record->Grid = fViewer->Grid();
    record->DataSource = fViewer->DataSource();
    return true;
}

bool CDataSetViewDialog::Execute(AW::CDataSetViewExecute* record) {
    if (!fViewer)
        throw Exception("Die Datenansicht ist noch nicht eingerichtet.");
    if (!record)
        throw Exception("Der Datenansicht fehlen die Angaben zum Anzeigen.");
    fViewer->OnRowDblClick = record->OnRowDblClick;
    fViewer->OnViewShow = record->OnViewShow;
    record->Result = fViewer->Execute();
    return true;
}

void CDataSetViewDialog::RegisterExportFunktions(CFunctionExportMap& map) {
    namespace F = Fn::CDataSetViewDialog;
    using Link = CDataSetViewDialog;
    AddLinkPair<Link>(map, F::kClass);
    map.Add(F::Init, Guarded<&Link::Init>);
    map.Add(F::Execute, Guarded<&Link::Execute>);
}

} // namespace KW

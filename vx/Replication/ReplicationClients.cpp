#include "vx/Replication/ReplicationClients.h"

#include "BTL/Folders.h"
#include "Base/Texts.h"
#include "Data/Controls/TCTL_DBLookupCombo.h"
#include "Data/DataSet.h"
#include "Platform/Exception.h"
#include "Platform/MessageBox.h"
#include "VXRO/Classes.h"
#include "ui_VX_DLG_ReplicationClient.h"
#include "vx/MasterData/TableManagers.h"

BTL::GAuto_FormCreator<TVX_ReplicationClient_DB> gVX_ReplicationClient_DB;
BTL::GAuto_FormCreator<TVX_ReplicationClient_LST> gVX_ReplicationClient_LST;
BTL::GAuto_FormCreator<TVX_ReplicationClient_DLG> gVX_ReplicationClient_DLG;

namespace {
constexpr VX::EIDS kIDS_InvalidClientName{320};
}

TVX_ReplicationClient_DB::TVX_ReplicationClient_DB(QObject* owner)
    : TBase_DB(owner, &VX::CReplicationClientTabMgr::Mgr, VXRO::kReplicationClient) {
    SetListForm(gVX_ReplicationClient_LST);
    SetDialogForm(gVX_ReplicationClient_DLG);
}

TVX_ReplicationClient_LST::TVX_ReplicationClient_LST(QObject* owner)
    : TVX_ReplicationBase_LST(owner, {gVX_ReplicationClient_DB.CreateForm(), 10000000, KW::kDLG_ReplicationClient}) {
    setWindowTitle("Replikationsclients");
}

TVX_ReplicationClient_DLG::TVX_ReplicationClient_DLG(QObject* owner)
    : TBase_DbDLG_PageControl(owner, gVX_ReplicationClient_DB.CreateForm(), 10001000) {
    Ui::VX_DLG_ReplicationClient ui;
    SetupContent(ui);
    BindLookup(ui.fCB_LU_NO_AND_NAME);
    ui.fCB_LU_NO_AND_NAME->AddButton(TCTL_DBLookupCombo::kRefresh);
    VX::SetReplicationLookupHints(ui.fCB_LU_NO_AND_NAME);
    AddMemoPage("F_MEMO");
    AddExtrasPage();
}

void TVX_ReplicationClient_DLG::DoBeforeCommit() {
    TField* name = getDataSet()->FieldByName("F_NAME");
    if (VX::NamesFiles(*name, kIDS_InvalidClientName))
        return;
    FocusField(name);
    throw EAbort();
}

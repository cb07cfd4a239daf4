#include "addins/rundo/LST_Base_DBList.h"

#include "Data/Controls/TCTL_DBNavigator.h"
#include "addins/rundo/DM_ATable.h"

TBase_DBList::TBase_DBList(TDM_ATable* dataModule, int helpContext)
    : TBase_DbLST(dataModule, {.DataModule = dataModule, .FormNo = helpContext}), fTableModule(dataModule) {
    setObjectName("DBList_" + QString(dataModule->metaObject()->className()).mid(1));
}

void TBase_DBList::UpdateControls() {
    TBase_DbLST::UpdateControls();
    FDBNavigator->SetVisibleButtons(
        {kNB_First, kNB_Prior, kNB_Next, kNB_Last, kNB_Insert, kNB_Delete, kNB_Edit, kNB_Refresh});
}

void TBase_DBList::FormShow() {
    TBase_DbLST::FormShow();
    if (GetOpenMode() == kOM_Choose && OnListShow)
        OnListShow();
}

void TBase_DBList::FormHide() {
    TBase_DbLST::FormHide();
    if (GetOpenMode() == kOM_Choose && OnListHide)
        OnListHide();
}

#include "vx/MasterData/Organisation/Locations.h"

#include "BTL/Strings.h"
#include "VXRO/Classes.h"
#include "ui_VX_DLG_Location.h"
#include "vx/MasterData/Customers/CustomerButtons.h"
#include "vx/MasterData/TableManagers.h"

BTL::GAuto_FormCreator<TDB_L> gDB_L;
BTL::GAuto_FormCreator<TVX_LST_Location> gVX_LST_Location;
BTL::GAuto_FormCreator<TVX_DLG_Location> gVX_DLG_Location;

TDB_L::TDB_L(QObject* owner) : TDB_CustLinked(owner, &VX::CLocationTabMgr::Mgr, VXRO::kLocation) {
    SetListForm(gVX_LST_Location);
    SetDialogForm(gVX_DLG_Location);
}

void TDB_L::BeforePost(TDataSet* dataSet) {
    if (dataSet->FieldByName("LOCATION_NAME")->AsString().trimmed().isEmpty()) {
        QString name;
        for (const char* part : {"F_BUILDING", "F_FLOOR", "F_ROOM"})
            BTL::AddString(name, dataSet->FieldByName(part)->AsString(), "/");
        dataSet->FieldByName("LOCATION_NAME")->SetText(name);
    }
    TDB_CustLinked::BeforePost(dataSet);
}

TVX_LST_Location::TVX_LST_Location(QObject* owner) : TVX_LST_CustLinked(owner, {gDB_L.CreateForm(), 280000}) {}

TVX_DLG_Location::TVX_DLG_Location(QObject* owner) : TBase_DbDLG_PageControl(owner, gDB_L.CreateForm(), 281000) {
    Ui::VX_DLG_Location ui;
    SetupContent(ui);
    AddMemoPage("F_MEMO");
    AddExtrasPage();
    ButtonPanel()->addWidget(new TCustomerButtons(this, true));
}

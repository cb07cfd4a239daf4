#include "vx/MasterData/Dictionary/VX_LST_Dictionary.h"

#include "Data/Controls/TCTL_DBGrid.h"
#include "Data/Controls/TCTL_DBNavigator.h"
#include "Rights/Privileges.h"
#include "vx/MasterData/Dictionary/DB_Dic.h"
#include "vx/MasterData/Dictionary/VX_DLG_DictionaryImportExport.h"

BTL::GAuto_FormCreator<TVX_LST_Dictionary> gVX_LST_Dictionary;

TVX_LST_Dictionary::TVX_LST_Dictionary(QObject* owner)
    : TBase_DbLST(owner, {gDB_Dic.CreateForm(), 650000}),
      FMenu_AsciiImport(AddCommand(FMenu_Import, "FMenu_AsciiImport", "ASCII...",
                                   [] { gVX_DLG_DictionaryImport->Execute(); }, {}, {}, {.Privilege = UR::kTP_Import})),
      FMenu_AsciiExport(AddCommand(FMenu_Export, "FMenu_AsciiExport", "ASCII...",
                                   [] { gVX_DLG_DictionaryExport->Execute(); }, {}, {},
                                   {.Privilege = UR::kTP_Export})) {
    FDataSource->AutoEdit = true;
    FDBNavigator->setButtons("First Prior Next Last Insert Delete Edit Post Cancel Refresh");
}

void TVX_LST_Dictionary::UpdateControls() {
    TBase_DbLST::UpdateControls();
    const auto may = [this](UR::ETablePrivilege privilege) {
        return VX::HasPrivilege(DataModule()->getClassNo(), privilege);
    };
    FDBGrid->SetOption(kGO_Editing, may(UR::kTP_Update));
    FDBGrid->SetOption(kGO_Insert, may(UR::kTP_Insert));
}

void TVX_LST_Dictionary::FormCloseQuery(bool& canClose) {
    getDataSet()->CheckBrowseMode();
    TBase_DbLST::FormCloseQuery(canClose);
}

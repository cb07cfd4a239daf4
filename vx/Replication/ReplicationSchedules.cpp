#include "vx/Replication/ReplicationSchedules.h"

#include "Base/Texts.h"
#include "DB/Database.h"
#include "Data/Controls/TCTL_DBLookupCombo.h"
#include "Data/DataSet.h"
#include "Platform/Exception.h"
#include "Platform/MessageBox.h"
#include "RO/Database.h"
#include "Rights/Privileges.h"
#include "VXRO/Classes.h"
#include "ui_VX_DLG_ReplicationSchedule.h"
#include "vx/MasterData/TableManagers.h"

#include <QToolButton>

BTL::GAuto_FormCreator<TVX_ReplicationSchedule_DB> gVX_ReplicationSchedule_DB;
BTL::GAuto_FormCreator<TVX_ReplicationSchedule_LST> gVX_ReplicationSchedule_LST;
BTL::GAuto_FormCreator<TVX_ReplicationSchedule_DLG> gVX_ReplicationSchedule_DLG;

namespace {

constexpr VX::EIDS kIDS_ClientIniMismatch{321};

/// The states in which the replication engine leaves a schedule while it builds and feeds a branch database.
constexpr std::pair<int, const char*> kStates[] = {
    {7, "Für die Erstellung der Teilmengenreplikationsfilialdatenbank ausgewählt."},
    {8, "Die gefilterte Datenbank wird erstellt."},
    {9, "Die gefilterte Datenbank wurde erstellt."},
    {10, "Aus einer gefilterten Datenbank, die Filialdatenbank für den Client erstellen."},
    {11, "Die Änderungen der Filialdatenbank werden in die Zentraldatenbank importiert."},
    {12, "Die Änderungen der Filialdatenbank werden exportiert."},
    {13, "Die Änderungen der Filialdatenbank wurden exportiert."},
};

} // namespace

TVX_ReplicationSchedule_DB::TVX_ReplicationSchedule_DB(QObject* owner)
    : TBase_DB(owner, &VX::CReplicationScheduleTabMgr::Mgr, VXRO::kReplicationSchedule) {
    SetListForm(gVX_ReplicationSchedule_LST);
    SetDialogForm(gVX_ReplicationSchedule_DLG);
    // A database that holds any of these states has been given them before.
    RO::ADatabase& database = *getRoDB();
    if (database.Connection().Select("select * from LU_RM_SCHEDULE_STATUS where K_ID >= 7").Next())
        return;
    QStringList script;
    for (const auto& [id, text] : kStates)
        script
            << QString("UPDATE OR INSERT INTO LU_RM_SCHEDULE_STATUS (K_ID,F_TEXT) VALUES (%1,'%2');").arg(id).arg(text);
    script << "COMMIT WORK;";
    database.ExecuteScript(script);
}

TVX_ReplicationSchedule_LST::TVX_ReplicationSchedule_LST(QObject* owner)
    : TVX_ReplicationBase_LST(owner,
                              {gVX_ReplicationSchedule_DB.CreateForm(), 10002000, KW::kDLG_ReplicationSchedule}) {
    setWindowTitle("Replikationspläne");
}

TVX_ReplicationSchedule_DLG::TVX_ReplicationSchedule_DLG(QObject* owner)
    : TBase_DbDLG_PageControl(owner, gVX_ReplicationSchedule_DB.CreateForm(), 10003000) {
    Ui::VX_DLG_ReplicationSchedule ui;
    SetupContent(ui);
    fStatus = ui.fCB_L_STATUS;
    for (TCTL_DBLookupCombo* combo : {ui.fCB_LC_NAME, ui.fCB_LF_NAME, ui.fCB_L_STATUS, ui.fCB_LI_NAME})
        BindLookup(combo);
    // The state may be taken back to none.
    fStatus->AddButton(TCTL_DBLookupCombo::kClear);
    // The settings are only chosen here.
    if (QToolButton* open = ui.fCB_LI_NAME->Button(TCTL_DBLookupCombo::kEdit))
        open->hide();
    for (TCTL_DBLookupCombo* combo : {ui.fCB_LC_NAME, ui.fCB_LF_NAME, ui.fCB_L_STATUS, ui.fCB_LI_NAME}) {
        combo->AddButton(TCTL_DBLookupCombo::kRefresh);
        VX::SetReplicationLookupHints(combo);
    }
    AddMemoPage("F_MEMO");
    AddExtrasPage();
}

void TVX_ReplicationSchedule_DLG::FormShow() {
    TBase_DbDLG_PageControl::FormShow();
    const bool maySet = DB::HasRpliPrivilege(DB::kRPP_SetStatus);
    fStatus->setEnabled(maySet);
    fStatus->SetReadOnly(!maySet);
}

void TVX_ReplicationSchedule_DLG::DoBeforeCommit() {
    const TDataSet* schedule = getDataSet();
    const TField* ini = schedule->FieldByName("K_CLIENT_INI_ID");
    if (ini->IsNull())
        return;
    // A client or settings that no longer exist fit nothing.
    auto& connection = DataModule()->getRoDB()->Connection();
    const Variant clientType = connection.SelectValue("select F_CLIENT_TYPE from TRM_CLIENT where K_ID = ?",
                                                      schedule->FieldByName("K_CLIENT_ID")->Value());
    const Variant iniType =
        connection.SelectValue("select F_CLIENT_TYPE from TRM_CLIENT_INI where K_ID = ?", ini->Value());
    if (!clientType.IsNull() && !iniType.IsNull() && clientType.ToInt() == iniType.ToInt())
        return;
    VX::Ci18n::MessageBox1(kIDS_ClientIniMismatch, kMB_IconError);
    FocusField(ini);
    throw EAbort();
}

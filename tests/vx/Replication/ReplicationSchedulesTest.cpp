#include "Base/Services/Service.h"
#include "Data/Controls/TCTL_DBLookupCombo.h"

#include "Rights/Catalogue.h"
#include "Rights/UserRights.h"
#include "VXRO/Classes.h"
#include "tests/support/MainProgram.h"
#include "tests/support/Test.h"
#include <QToolButton>

namespace {

/// A user who may not set the state of a schedule.
class CNoReplicationRights : public UR::AUserRights {
public:
    explicit CNoReplicationRights(const RO::ADatabaseDef& def) : AUserRights(def) {
        fStored[UR::kOC_Replication] = UR::CPrivilegeFlags();
        MakeCurrent();
    }
};

class ReplicationSchedules : public CProgramTest {
protected:
    DB::TID GivenClient(const QString& name, int type) {
        return Given("TRM_CLIENT", {{"F_NAME", name}, {"F_BRANCH_NO", 1}, {"F_CLIENT_TYPE", type}});
    }
    DB::TID GivenSettings(const QString& name, int type) {
        return Given("TRM_CLIENT_INI", {{"F_NAME", name}, {"F_CLIENT_TYPE", type}});
    }
    int States() { return Count("LU_RM_SCHEDULE_STATUS where K_ID between 7 and 13"); }
};

TEST_F(ReplicationSchedules, PutTheEnginesStatesIntoADatabaseOnlyWhenItHasNoneOfThem) {
    Connection.Execute("delete from LU_RM_SCHEDULE_STATUS where K_ID >= 7");
    Connection.Execute("insert into LU_RM_SCHEDULE_STATUS (K_ID, F_TEXT) values (12, 'eigener Text')");

    InNextDialog([](Form& schedules) { schedules.Close(); });
    VX::AService::ExecLST(VXRO::kReplicationSchedule);
    EXPECT_EQ(States(), 1);
}

TEST_F(ReplicationSchedules, GetTheNextNumberAndRefuseSettingsOfAnotherClientType) {
    const DB::TID tablet = GivenClient("Tablet Nord", 1);
    GivenSettings("Für Tablets", 1);
    GivenSettings("Für Filialen", 0);
    Given("TRM_SCHEDULE", {{"F_NO", "A-1"}, {"K_CLIENT_ID", tablet}, {"F_ACTIVE", 0}, {"F_RESUBMISSION", 1}});
    InNextDialog([&](Form& schedules) {
        EXPECT_EQ(schedules.Title(), "Replikationspläne");
        EXPECT_EQ(schedules.Window()->findChild<QAction*>("fMenu_ReplicationSchedule"), nullptr);
        EXPECT_EQ(schedules.MenuItem("fMenu_ReplicationClient")->shortcut(), QKeySequence("Ctrl+Alt+C"));
        schedules.SelectRow("A-1");
        InNextDialog([&](Form& schedule) {
            EXPECT_EQ(schedule.Title(), "Replikationsplan");
            EXPECT_TRUE(schedule.IsEnabled("fCB_L_STATUS"));
            EXPECT_EQ(schedule.Find<TCTL_DBLookupCombo>("fCB_LC_NAME")->Button(TCTL_DBLookupCombo::kChoose)->toolTip(),
                      "Die Datensatzauswahl der Tabelle öffnen.");
            schedule.Find<TCTL_DBLookupCombo>("fCB_LI_NAME")
                ->Choose(Value("K_ID from TRM_CLIENT_INI where F_NAME = ?", "Für Filialen"));
            schedule.Press("OK");
            EXPECT_TRUE(schedule.IsOpen());
            EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("passt nicht")));
            schedule.Find<TCTL_DBLookupCombo>("fCB_LI_NAME")
                ->Choose(Value("K_ID from TRM_CLIENT_INI where F_NAME = ?", "Für Tablets"));
            schedule.Screenshot("ReplicationSchedule_Dialog");
            schedule.Press("OK");
        });
        schedules.Menu("Bearbeiten");
        InNextDialog([&](Form& schedule) {
            EXPECT_EQ(schedule.Text("fE_F_NO"), "0001");
            schedule.Find<TCTL_DBLookupCombo>("fCB_LC_NAME")->Choose(tablet);
            schedule.Press("OK");
        });
        schedules.Menu("Neu");
        schedules.Screenshot("ReplicationSchedule_List");
        schedules.Close();
    });
    VX::AService::ExecLST(VXRO::kReplicationSchedule);
    EXPECT_EQ(States(), 7);
    EXPECT_EQ(Value("LI_NAME from VRM_SCHEDULE where F_NO = ?", "A-1").ToString(), "Für Tablets");
    EXPECT_EQ(Count("TRM_SCHEDULE where F_NO = ?", "0001"), 1);
}

TEST_F(ReplicationSchedules, LeaveTheStateAloneWithoutTheRightToSetIt) {
    Given("TRM_SCHEDULE",
          {{"F_NO", "0001"}, {"K_CLIENT_ID", GivenClient("Filiale", 0)}, {"F_ACTIVE", 0}, {"F_RESUBMISSION", 1}});
    const auto open = [](bool maySet) {
        InNextDialog([maySet](Form& schedules) {
            InNextDialog([maySet](Form& schedule) {
                EXPECT_EQ(schedule.IsEnabled("fCB_L_STATUS"), maySet);
                EXPECT_EQ(schedule.Find<TCTL_DBLookupCombo>("fCB_L_STATUS")->CanModify(), maySet);
                schedule.Press("OK");
            });
            schedules.Menu("Bearbeiten");
            schedules.Close();
        });
        VX::AService::ExecLST(VXRO::kReplicationSchedule);
    };
    {
        const CNoReplicationRights rights(Database.Def());
        open(false);
    }
    // A user with the right, as after a change of user, may set it in the same dialog.
    open(true);
}

} // namespace

#include "Base/Services/Service.h"
#include "Rights/Catalogue.h"
#include "Rights/UserRights.h"
#include "VXRO/Classes.h"
#include "tests/support/MainProgram.h"
#include "tests/support/Test.h"

#include <QAction>
#include <QTabWidget>

namespace {

/// A user who holds no privilege of the replication.
class CNoReplicationRights : public UR::AUserRights {
public:
    explicit CNoReplicationRights(const RO::ADatabaseDef& def) : AUserRights(def) {
        fStored[UR::kOC_Replication] = UR::CPrivilegeFlags();
        MakeCurrent();
    }
};

class ReplicationLists : public CProgramTest {
protected:
    /// What a replication run leaves behind, as the replication engine would write it.
    DB::TID GivenRun() {
        return Given("TRM_LOG", {{"F_PROCESS_ID", 4711},
                                 {"F_START_TIME", TDateTime(QDate(2025, 3, 1), QTime(8, 0))},
                                 {"F_END_TIME", TDateTime(QDate(2025, 3, 1), QTime(8, 5))},
                                 {"F_TASK", 2},
                                 {"F_ACTION", "Abgleich Filiale Nord"},
                                 {"F_LOG", "Export begonnen\nExport beendet"},
                                 {"F_IMPORT_DATA", "keine"}});
    }

    static bool HasItem(Form& list, const char* name) { return list.Window()->findChild<QAction*>(name) != nullptr; }
};

TEST_F(ReplicationLists, TheLogShowsTheRunsAndLeadsToTheOtherLists) {
    GivenRun();
    InNextDialog([](Form& log) {
        EXPECT_EQ(log.Title(), "Replikations-Logs");
        EXPECT_THAT(log.Rows("FDBGrid"), ElementsAre(Contains("Abgleich Filiale Nord")));
        EXPECT_THAT(log.Text("fRLog").toStdString(), HasSubstr("Export beendet"));
        EXPECT_FALSE(HasItem(log, "fMenu_ReplicationManagementLog"));
        EXPECT_EQ(log.MenuItem("fMenu_ReplicationSchedule")->shortcut(), QKeySequence("Ctrl+Alt+P"));
        EXPECT_EQ(log.MenuItem("fMenu_ExportFilter")->shortcut(), QKeySequence("Ctrl+Alt+E"));
        log.Screenshot("ReplicationLog_List");
        InNextDialog([](Form& run) {
            EXPECT_EQ(run.Text("Benutzerdefinierte Tätigkeit"), "Abgleich Filiale Nord");
            run.Screenshot("ReplicationLog_Dialog");
            run.Page("Log");
            run.Page("Importdaten");
            run.Press("Abbrechen");
        });
        log.Menu("Bearbeiten");
        InNextDialog([](Form& clients) {
            EXPECT_EQ(clients.Title(), "Replikationsclients");
            clients.Close();
        });
        log.Menu("fMenu_ReplicationClient");
    });
    VX::AService::ExecLST(VXRO::kReplicationManagementLog);
}

TEST_F(ReplicationLists, WithoutTheRightTheLogTextStaysHidden) {
    GivenRun();
    const CNoReplicationRights rights(Database.Def());
    InNextDialog([](Form& log) {
        EXPECT_FALSE(log.IsVisible("fRLog"));
        InNextDialog([](Form& run) {
            auto* pages = run.Find<QTabWidget>("FPageControl");
            EXPECT_FALSE(pages->isTabVisible(pages->indexOf(run.Find("fTS_Log"))));
            EXPECT_TRUE(pages->isTabVisible(pages->indexOf(run.Find("fTS_ImportData"))));
            run.Press("Abbrechen");
        });
        log.Menu("Bearbeiten");
        log.Close();
    });
    VX::AService::ExecLST(VXRO::kReplicationManagementLog);
}

} // namespace

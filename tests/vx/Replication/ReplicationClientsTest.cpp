#include "Base/Services/Service.h"
#include "VXRO/Classes.h"
#include "tests/support/MainProgram.h"
#include "tests/support/Test.h"

namespace {

class ReplicationClients : public CProgramTest {};

TEST_F(ReplicationClients, AreStoredOnlyUnderANameThatCanNameAFile) {
    InNextDialog([](Form& clients) {
        EXPECT_EQ(clients.Title(), "Replikationsclients");
        EXPECT_EQ(clients.Window()->findChild<QAction*>("fMenu_ReplicationClient"), nullptr);
        EXPECT_EQ(clients.MenuItem("fMenu_ReplicationSchedule")->shortcut(), QKeySequence("Ctrl+Alt+P"));
        EXPECT_EQ(clients.MenuItem("fMenu_ExportFilter")->shortcut(), QKeySequence("Ctrl+Alt+E"));
        EXPECT_EQ(clients.MenuItem("fMenu_ReplicationManagementLog")->shortcut(), QKeySequence("Ctrl+Alt+L"));
        InNextDialog([](Form& client) {
            EXPECT_EQ(client.Title(), "Replikationsclient");
            EXPECT_EQ(client.Find<QWidget>("fCB_F_CLIENT_TYPE")->toolTip(), "Mobiles Gerät, wie z.B. Tablet.");
            client.Type("Filial-Nr", "7");
            client.Check("PRM");
            for (const char* bad : {"Nord\\Süd", "C:", "Filiale*"}) {
                client.Type("Name", bad);
                client.Press("OK");
                EXPECT_TRUE(client.IsOpen()) << bad;
                EXPECT_THAT(TakeMessages(), ElementsAre(AllOf(HasSubstr(bad), HasSubstr("Dateinamen")))) << bad;
            }
            // Blanks alone are no name, also a tab or a non-breaking space pasted from elsewhere.
            for (const char* blank : {"   ", "\t", "\u00a0 \u00a0"}) {
                client.Type("Name", blank);
                client.Press("OK");
                EXPECT_TRUE(client.IsOpen()) << blank;
                EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("Bitte füllen Sie das Feld \"Name\" aus."))) << blank;
            }
            client.Type("Name", "Filiale Nord Süd");
            client.Screenshot("ReplicationClient_Dialog");
            client.Press("OK");
        });
        clients.Menu("Neu");
        EXPECT_THAT(clients.Rows("FDBGrid"), Contains(Contains("Filiale Nord Süd")));
        clients.Screenshot("ReplicationClient_List");
        clients.Close();
    });
    VX::AService::ExecLST(VXRO::kReplicationClient);
    EXPECT_EQ(Value("F_CLIENT_TYPE from TRM_CLIENT where F_NAME = ?", "Filiale Nord Süd").ToInt(), 1);
}

TEST_F(ReplicationClients, KeepNoUserOnceItIsCleared) {
    const DB::TID user = GivenEmployee("Jana", "Kranz");
    const DB::TID client =
        Given("TRM_CLIENT", {{"F_NAME", "Tablet 1"}, {"F_BRANCH_NO", 3}, {"F_CLIENT_TYPE", 0}, {"K_USER_ID", user}});
    InNextDialog([](Form& clients) {
        ASSERT_THAT(clients.Rows("FDBGrid"), ElementsAre(Contains("Tablet 1")));
        EXPECT_TRUE(clients.Rows("FDBGrid")[0].join(' ').contains("Kranz"));
        InNextDialog([](Form& dialog) {
            EXPECT_TRUE(dialog.Text("fCB_LU_NO_AND_NAME").contains("Kranz"));
            dialog.Screenshot("ReplicationClient_User");
            dialog.Focus("fCB_LU_NO_AND_NAME");
            dialog.Key("Entf");
            dialog.Press("OK");
        });
        clients.Menu("Bearbeiten");
        clients.Close();
    });
    VX::AService::ExecLST(VXRO::kReplicationClient);
    EXPECT_TRUE(Value("K_USER_ID from TRM_CLIENT where K_ID = ?", client).IsNull());
}

} // namespace

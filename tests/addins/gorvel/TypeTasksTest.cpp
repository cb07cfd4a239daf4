#include "AddIn/Host/AddInManager.h"
#include "Platform/Menu.h"
#include "Rights/Privileges.h"
#include "Rights/UserRights.h"
#include "VXRO/Classes.h"
#include "tests/addins/gorvel/Fixture.h"

#include <QMenuBar>

namespace {

/// Three device types, of which the list shows two, and two task kinds with two tasks each.
class GorvelTypeTasks : public GorvelProgram {
protected:
    void SetUp() override {
        GorvelProgram::SetUp();
        fInspection = Given("TD_TASK_KIND", {{"F_DSGN", "Wartung"}});
        fCleaning = Given("TD_TASK_KIND", {{"F_DSGN", "Reinigung"}});
        fOil = Given("TD_TASK", {{"K_KIND_ID", fInspection}, {"F_DSGN", "Ölwechsel"}});
        fFilter = Given("TD_TASK", {{"K_KIND_ID", fInspection}, {"F_DSGN", "Filterwechsel"}});
        fWipe = Given("TD_TASK", {{"K_KIND_ID", fCleaning}, {"F_DSGN", "Abwischen"}});
        for (const char* name : {"Bohrer", "Säge", "Zange"}) {
            const DB::TID type = GivenType(name);
            Link(type, fOil);
            Link(type, fFilter);
            Link(type, fWipe);
        }
    }

    void Link(DB::TID type, DB::TID task) {
        Given("TD_TASK_LIST", {{"K_DEV_TYPE_ID", type}, {"K_TASK_ID", task}, {"F_ITEM_NO", ++fItemNo}});
    }
    /// The tasks that a device type links, in their order.
    QStringList TasksOf(const QString& type) {
        QStringList tasks;
        for (auto rows = Connection.Select("select T.F_DSGN from TD_TASK_LIST L join TD_TASK T on T.K_ID = L.K_TASK_ID "
                                           "join DEV_TYPE D on D.TYPE_ID = L.K_DEV_TYPE_ID where D.TYPE_NAME = ? "
                                           "order by L.F_ITEM_NO, L.K_ID",
                                           type);
             rows.Next();)
            tasks << rows[0].ToString();
        return tasks;
    }

    /// Runs the script in the device-type list, shown modally and narrowed to the drills and saws.
    static void InTypeList(const std::function<void(Form&)>& script) {
        InNextDialog([script](Form& list) {
            DB::CFilterManager& filter = FilterOf(KW::kTD_DevType);
            filter.AddExpression({.FieldName = "TYPE_NAME", .Compare = "<>", .Type = DB::kFE_Value, .Value = "Zange"});
            filter.ApplyFilter();
            script(list);
            list.Close();
        });
        VX::AService::GetService()->DeviceModule().ExecDialog(VX::kMD_DevTypes, nullptr);
    }

    static constexpr auto kRemoveAll =
        "Extras > Tätigkeiten > Verknüpfungen entfernen > Alle Verknüpfungen zu Tätigkeiten entfernen";
    static constexpr auto kRemoveKind =
        "Extras > Tätigkeiten > Verknüpfungen entfernen > Verknüpfungen zu Tätigkeiten einer Tätigkeitsart entfernen";
    static constexpr auto kAddTask = "Extras > Tätigkeiten > Eine Tätigkeit allen Arbeitsmitteltypen zuordnen";

    static const QAction* TopLevel(const QMenuBar* bar, const QString& caption) {
        for (const QAction* item : bar->actions())
            if (Platform::StripAccessKey(item->text()) == caption)
                return item;
        return nullptr;
    }

    DB::TID fInspection = 0, fCleaning = 0, fOil = 0, fFilter = 0, fWipe = 0;
    int fItemNo = 0;
    const QStringList fAll{"Ölwechsel", "Filterwechsel", "Abwischen"};
};

TEST_F(GorvelTypeTasks, RemovesTheLinksOfTheShownTypesOfOneKindOrAllOnlyWhenTheUserAgrees) {
    InTypeList([&](Form& list) {
        // Told twice that the list has opened, it still has one menu of tasks.
        KW::CAddInManager::Manager->OnOpenDialog(KW::kDLG_DevType);
        const QMenuBar* bar = list.Window()->findChild<QMenuBar*>();
        const QAction* extras = TopLevel(bar, "Extras");
        ASSERT_TRUE(extras);
        EXPECT_EQ(std::ranges::count_if(Platform::SubItems(extras),
                                        [](const QAction* item) { return item->text() == "&Tätigkeiten"; }),
                  1);
        list.Screenshot("GorvelTypeTasksMenu");
        // No, and a cancelled choice, change nothing.
        AnswerNext(kMR_No);
        list.Menu(kRemoveAll);
        InNextDialog([](Form& chooser) { chooser.Press("Abbrechen"); });
        list.Menu(kRemoveKind);
        EXPECT_EQ(TasksOf("Bohrer"), fAll);

        InNextDialog([&](Form& chooser) {
            EXPECT_EQ(chooser.Title(), "Auswahl der Tätigkeitsart");
            EXPECT_EQ(chooser.Items("fcxCB_TaskKind"), QStringList({"Sicherheitsprüfung", "Wartung", "Reinigung"}));
            EXPECT_EQ(chooser.Text("fcxCB_TaskKind"), "Sicherheitsprüfung");
            chooser.Choose("fcxCB_TaskKind", "Wartung");
            chooser.Screenshot("GorvelChooseTaskKind");
            chooser.Press("OK");
        });
        list.Menu(kRemoveKind);
        EXPECT_EQ(TasksOf("Bohrer"), QStringList({"Abwischen"})) << "two adjacent links of the kind";
        EXPECT_EQ(TasksOf("Säge"), QStringList({"Abwischen"}));
        EXPECT_EQ(TasksOf("Zange"), fAll) << "the list does not show it";

        AnswerNext(kMR_Yes);
        list.Menu(kRemoveAll);
        EXPECT_EQ(TasksOf("Bohrer"), QStringList());
        EXPECT_EQ(TasksOf("Säge"), QStringList());
        EXPECT_EQ(TasksOf("Zange"), fAll);
    });
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("alle Verknüpfungen"), HasSubstr("alle Verknüpfungen")));
}

TEST_F(GorvelTypeTasks, LinksAChosenTaskToEveryShownTypeAgainAtEachRun) {
    const DB::TID sweep = Given("TD_TASK", {{"K_KIND_ID", fCleaning}, {"F_DSGN", "Fegen"}});
    const QStringList swept{"Ölwechsel", "Filterwechsel", "Abwischen", "Fegen"};
    InTypeList([&](Form& list) {
        // A cancelled choice stores nothing.
        AnswerNext(kMR_Yes);
        InNextDialog([](Form& tasks) { tasks.Key("Esc"); });
        list.Menu(kAddTask);
        EXPECT_EQ(TasksOf("Bohrer"), fAll);

        for (int run = 0; run < 2; ++run) {
            AnswerNext(kMR_Yes);
            InNextDialog([](Form& tasks) { tasks.DoubleClickRow("Fegen"); });
            list.Menu(kAddTask);
        }
        EXPECT_THAT(TasksOf("Säge"), testing::UnorderedElementsAreArray(swept + QStringList{"Fegen"}));
        EXPECT_THAT(TasksOf("Bohrer"), testing::UnorderedElementsAreArray(swept + QStringList{"Fegen"}));
        EXPECT_EQ(TasksOf("Zange"), fAll);
    });
    // The list also shows the type of devices without one.
    EXPECT_EQ(Count("TD_TASK_LIST where K_TASK_ID = ?", sweep), 6);
}

TEST_F(GorvelTypeTasks, AnErrorOfTheDatabaseIsShownAndUndoesEveryRemoval) {
    // The saws' wiping cannot be removed; the drills come first and lose theirs until the error.
    Connection.Execute("create exception E_KEEP 'Diese Verknüpfung bleibt.'");
    Connection.Execute("create trigger T_KEEP for TD_TASK_LIST before delete as begin "
                       "if (exists(select 1 from DEV_TYPE where TYPE_ID = old.K_DEV_TYPE_ID and TYPE_NAME = 'Säge') "
                       "and old.K_TASK_ID = " +
                       QString::number(fWipe) + ") then exception E_KEEP; end");
    InTypeList([&](Form& list) {
        AnswerNext(kMR_Yes);
        list.Menu(kRemoveAll);
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("alle Verknüpfungen"), HasSubstr("bleibt")));
        EXPECT_EQ(TasksOf("Bohrer"), fAll);
        EXPECT_EQ(TasksOf("Säge"), fAll);

        // So also when the links of one kind go.
        InNextDialog([](Form& chooser) {
            chooser.Choose("fcxCB_TaskKind", "Reinigung");
            chooser.Press("OK");
        });
        list.Menu(kRemoveKind);
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("bleibt")));
        EXPECT_EQ(TasksOf("Bohrer"), fAll);
        EXPECT_EQ(TasksOf("Säge"), fAll);

        // The list is still usable afterwards.
        InNextDialog([](Form& chooser) {
            chooser.Choose("fcxCB_TaskKind", "Wartung");
            chooser.Press("OK");
        });
        list.Menu(kRemoveKind);
        EXPECT_EQ(TasksOf("Bohrer"), QStringList({"Abwischen"}));
    });
}

TEST_F(GorvelTypeTasks, ChangeNoTypeForAUserWhoMayOnlySeeThem) {
    const DB::TID group = GivenAdminRecord(ADB::kU_UserGroup, {{"F_USER_GROUP_NAME", "Leser"}});
    GivenAdminRecord(ADB::kUR_Table,
                     {{"K_CLASS_ID", VXRO::kDevType}, {"K_USER_GROUP_ID", group}, {"F_PRIVILEGE_VISIBLE", 1}});
    ADB_UR::CUserRights rights(Admin(), Database.Def());
    rights.SetUserId(GivenAdminRecord(ADB::kU_User, {{"F_USER_NAME", "ANNA"}, {"K_USER_GROUP_ID", group}}));
    rights.MakeCurrent();
    ASSERT_FALSE(VX::HasPrivilege(VXRO::kDevType, UR::kTP_Update));

    InTypeList([&](Form& list) {
        // Each command says so before it asks or chooses anything.
        for (const char* command : {kRemoveAll, kRemoveKind, kAddTask}) {
            SCOPED_TRACE(command);
            list.Menu(command);
            EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("Arbeitsmitteltyp")));
            EXPECT_EQ(TasksOf("Bohrer"), fAll);
        }
    });
}

} // namespace

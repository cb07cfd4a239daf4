#include "tests/addins/gorvel/Fixture.h"

#include "AddIn/Host/AddInManager.h"
#include "Platform/Menu.h"

#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScopeGuard>

namespace {

/// Three devices whose numbers and serial numbers run in opposite orders, and two that share a serial number.
class GorvelSort : public GorvelProgram {
protected:
    void SetUp() override {
        GorvelProgram::SetUp();
        GivenDevice("A", {{"SERIAL_NO", "S3"}});
        GivenDevice("B", {{"SERIAL_NO", "S2"}});
        GivenDevice("C", {{"SERIAL_NO", "S1"}});
        GivenDevice("D", {{"SERIAL_NO", "S1"}});
    }

    static QString HostSorting() { return Data(KW::kTD_Device).getIQuery()->GetSorting(); }
    /// As a new run of the program finds the list: sorted by its table's default.
    static void SortAsAtStart() {
        TCTL_Query& query = *Data(KW::kTD_Device).getIQuery();
        query.setSQL_Sorting("DEV_NO");
        query.Refresh();
    }
};

TEST_F(GorvelSort, PutsTogetherASortingThatTheListShowsAtOnceAndKeepsForTheNextRun) {
    InDeviceList([&](Form& list) {
        const QMenuBar* menu = list.Window()->findChild<QMenuBar*>();
        const auto sortMenus = [menu] {
            QStringList names;
            for (const QAction* item : menu->actions())
                if (item->isVisible() && item->text() == "S&ortieren")
                    names << Platform::NameOf(item);
            return names;
        };
        EXPECT_EQ(sortMenus(), QStringList({"fMainMenu_Sort_GV_AddIn_5"}));
        InNextDialog([](Form& dialog) {
            EXPECT_EQ(dialog.Title(), "Sortierungsassistent");
            // The list's own order is the first row; memos and hidden keys are not offered.
            EXPECT_EQ(dialog.Text("fL_No"), "1.");
            EXPECT_EQ(dialog.Text("fcxCB_Column"), "Inventar-Nr.");
            EXPECT_EQ(dialog.Text("fcxCB_Sort"), "A..Z");
            EXPECT_THAT(dialog.Items("fcxCB_Column"),
                        testing::AllOf(Contains("Serien-Nr."), Contains("Nächste Prüfung"), Not(Contains("Bemerkung")),
                                       Not(Contains("DEV_ID"))));
            EXPECT_EQ(dialog.Items("fcxCB_Column").value(0), "-");
            // Without a column the row has no direction.
            dialog.Choose("fcxCB_Column", "-");
            EXPECT_FALSE(dialog.IsEnabled("fcxCB_Sort"));
            EXPECT_FALSE(dialog.IsEnabled("Sortierung entfernen"));
            // A column that is chosen sorts from A to Z, unless the user says otherwise.
            dialog.Choose("fcxCB_Column", "Serien-Nr.");
            EXPECT_EQ(dialog.Text("fcxCB_Sort"), "A..Z");
            dialog.Press("Sortierung hinzufügen");
            dialog.Choose("fcxCB_Column_2", "Inventar-Nr.");
            dialog.Choose("fcxCB_Sort_2", "Z..A");
            dialog.Screenshot("GorvelSortExpert");
            dialog.Press("OK");
        });
        list.Menu("S&ortieren > Sortierungsassistent");
        EXPECT_EQ(HostSorting(), "SERIAL_NO ASC, DEV_NO DESC");
        EXPECT_EQ(ShownDevices(), QStringList({"D", "C", "B", "A"}));
        list.Screenshot("GorvelSortedList");

        // Opened again, it shows the rows of the sorting, and OK without a change writes nothing.
        InNextDialog([](Form& dialog) {
            EXPECT_EQ(dialog.Text("fcxCB_Column"), "Serien-Nr.");
            EXPECT_EQ(dialog.Text("fcxCB_Sort_2"), "Z..A");
            dialog.Press("OK");
        });
        list.Menu("S&ortieren > Sortierungsassistent");
    });
    EXPECT_EQ(Sortings().ReadString("3"), "SERIAL_NO ASC, DEV_NO DESC");

    SortAsAtStart();
    InDeviceList([&](Form& /*list*/) {
        EXPECT_EQ(HostSorting(), "SERIAL_NO ASC, DEV_NO DESC");
        EXPECT_EQ(ShownDevices(), QStringList({"D", "C", "B", "A"}));
    });
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(GorvelSort, AppliesOnlyASavedSortingThatNamesTheListsColumns) {
    struct {
        QString saved;
        QString shown;
    } const cases[] = {
        {"SERIAL_NO desc", "SERIAL_NO desc"},        {"SERIAL_NO", "SERIAL_NO"},
        {"SERIAL_NO ASC, NO_SUCH_COLUMN", "DEV_NO"}, {"SERIAL_NO, (select 1 from RDB$DATABASE)", "DEV_NO"},
        {"SERIAL_NO; delete from DEVICE", "DEV_NO"}, {"SERIAL_NO DESC NULLS FIRST", "DEV_NO"},
    };
    for (const auto& test : cases) {
        Sortings().WriteString("3", test.saved);
        SortAsAtStart();
        InDeviceList([](Form&) {});
        EXPECT_EQ(HostSorting(), test.shown) << test.saved.toStdString();
    }
    EXPECT_EQ(Count("DEVICE"), 4);

    // Without the setting, nothing is read or written.
    Options().WriteString("SaveSorting", "false");
    Sortings().WriteString("3", "SERIAL_NO");
    SortAsAtStart();
    InDeviceList([](Form&) {});
    EXPECT_EQ(HostSorting(), "DEV_NO");
    EXPECT_EQ(Sortings().ReadString("3"), "SERIAL_NO");
}

TEST_F(GorvelSort, TheOptionsDialogSetsTheSwitchesThatTheListsFollow) {
    InNextDialog([](Form& dialog) {
        EXPECT_EQ(dialog.Title(), "AddIn Gorvel - Einstellungen");
        EXPECT_EQ(dialog.Text("fcxCB_Sort"), "S&ortierungsassistent verwenden.");
        EXPECT_TRUE(dialog.IsChecked("fcxCB_Sort"));
        EXPECT_TRUE(dialog.IsChecked("fRB_KeepFilter"));
        const auto* keep = dialog.Window()->findChild<QWidget*>("fRB_KeepFilter");
        EXPECT_GE(keep->height(), keep->sizeHint().height()) << "the choice is squeezed away";
        // Without the filter assistant its group has nothing to set.
        dialog.Check("fcxCB_Filter", false);
        EXPECT_FALSE(dialog.IsEnabled("fcxCB_ShowFilterAssi_AtStart"));
        dialog.Check("fcxCB_Filter");
        dialog.Check("fcxCB_Sort", false);
        dialog.Screenshot("GorvelOptions");
        dialog.Press("OK");
    });
    KW::CAddInManager::Manager->getLoadedAddIns().Find("TRAVOLK::Gorvel")->ExecuteOptionsDialog();
    EXPECT_EQ(Options().ReadString("SortActive"), "false");
    EXPECT_EQ(Options().ReadString("FilterActive"), "true");

    // The list keeps its own sort menu.
    InDeviceList([](Form& list) {
        const QMenuBar* menu = list.Window()->findChild<QMenuBar*>();
        QStringList names;
        for (const QAction* item : menu->actions())
            if (item->isVisible() && item->text() == "S&ortieren")
                names << Platform::NameOf(item);
        EXPECT_EQ(names, QStringList({"FSort"}));
    });
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(GorvelSort, TheExtrasItemSwitchesTheKeepingOfSortingsOffAndOnAgain) {
    Form main = MainWindow();
    const QAction* item = nullptr;
    for (const QMenu* menu : main.Window()->findChildren<QMenu*>())
        for (const QAction* action : menu->actions())
            if (Platform::NameOf(action) == "MenuItem_GV_SaveSorting")
                item = action;
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isChecked());
    main.Menu("Extras > Sortierungen der Listen speichern");
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(Options().ReadString("SaveSorting"), "false");
    main.Menu("Extras > Sortierungen der Listen speichern");
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(Options().ReadString("SaveSorting"), "true");
}

/// 3000 devices, and the order by the next test that the list kept from the last run.
class GorvelSortedAtStart : public GorvelProgram {
protected:
    void BeforeStart() override {
        GivenManyDevices(3000);
        Sortings().WriteString("3", "NEXT_SAFETY_TEST");
    }
};

TEST_F(GorvelSortedAtStart, TheListChosenOnADeviceOpensOnItsRowInTheKeptOrderReadingOnlyTheKeysAroundIt) {
    TUDAC_Database& program = *Data(KW::kTD_Device).getIQuery()->Database();
    // In the list's order, with its equal dates as its select gives them.
    QStringList order;
    for (auto rows = program.Select("select DEV_ID from C_DEVICE order by NEXT_SAFETY_TEST"); rows.Next();)
        order << rows[0].ToString();
    ASSERT_EQ(order.size(), 3000);
    const DB::TID wanted = order[2200].toLongLong();
    const auto fetched = program.RowsFetched();
    // Where a row stands among the others is told by counting the rows before it; the list opens on its row once.
    QStringList statements;
    program.OnMonitor = [&](const QString& text) { statements << text; };
    const auto monitoring = qScopeGuard([&] { program.OnMonitor = nullptr; });
    const auto counts = [&] { return statements.filter(QRegularExpression(R"(count\(\*\).* where )")).size(); };
    InNextDialog([&](Form& list) {
        TDataSet& rows = *Data(KW::kTD_Device).GetLST_DataSet();
        EXPECT_EQ(Data(KW::kTD_Device).getIQuery()->GetSorting(), "NEXT_SAFETY_TEST");
        EXPECT_EQ(DB::GetID(&rows, "DEV_ID"), wanted);
        EXPECT_EQ(rows.RowIndex(), 2200);
        // The counts, the rows of its date and the screens around it.
        EXPECT_LT(program.RowsFetched() - fetched, 1000);
        EXPECT_EQ(counts(), 1) << statements.join("\n").toStdString();
        list.Screenshot("GorvelSortedListOnItsRow");
        const TField& key = *rows.FieldByName("DEV_ID");
        for (const int row : {0, 2199, 2201, 2999})
            EXPECT_TRUE(rows.FetchRows(row + 1) > row && rows.ValueAt(row, key).ToString() == order[row]) << row;
        list.Close();
    });
    EXPECT_EQ(Data(KW::kTD_Device).GetLSTForm()->ChooseRecordID(wanted), 0);
}

/// More customers than a screen holds, whose short names run against their numbers, with the kept order by name.
class GorvelCustomersSortedAtStart : public GorvelProgram {
protected:
    void BeforeStart() override {
        Connection.Execute(R"(
execute block as
declare I integer = 1;
begin
    while (I <= 600) do begin
        insert into CUSTOMER (CUST_ID, F_ACRONYM, CUST_NO)
        values (gen_id(G_ID, 1), 'Kunde ' || lpad(mod(:I * 7919, 601), 5, '0'), 'K' || lpad(:I, 5, '0'));
        I = I + 1;
    end
end)");
        Sortings().WriteString("1", "F_ACRONYM desc");
    }
};

TEST_F(GorvelCustomersSortedAtStart, TheListChosenOnACustomerOpensOnItsRowInTheKeptOrderCountingTheRowsBeforeItOnce) {
    TCTL_Query& query = *Data(KW::kTD_Customer).getIQuery();
    TUDAC_Database& program = *query.Database();
    QStringList order;
    for (auto rows = program.Select("select CUST_ID from CUSTOMER order by F_ACRONYM desc"); rows.Next();)
        order << rows[0].ToString();
    ASSERT_GE(order.size(), 600);
    const DB::TID wanted = order[400].toLongLong();
    QStringList statements;
    program.OnMonitor = [&](const QString& text) { statements << text; };
    const auto monitoring = qScopeGuard([&] { program.OnMonitor = nullptr; });
    InNextDialog([&](Form& list) {
        EXPECT_EQ(query.GetSorting(), "F_ACRONYM desc");
        EXPECT_EQ(query.GetCurrID(), wanted);
        EXPECT_EQ(query.RowIndex(), 400);
        EXPECT_EQ(statements.filter(QRegularExpression(R"(count\(\*\).* where )")).size(), 1)
            << statements.join("\n").toStdString();
        list.Screenshot("GorvelSortedCustomersOnTheirRow");
        list.Close();
    });
    EXPECT_EQ(Data(KW::kTD_Customer).GetLSTForm()->ChooseRecordID(wanted), 0);
}

} // namespace

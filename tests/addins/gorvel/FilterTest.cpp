#include "AddIn/Host/AddInManager.h"
#include "Platform/Application.h"
#include "tests/addins/gorvel/Fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

class GorvelFilter : public GorvelProgram {
protected:
    void SetUp() override {
        Options().WriteString("ShowFilterAssi_FieldInvNo", "true");
        GorvelProgram::SetUp();
        const DB::TID acme = GivenCustomer("ACME");
        const DB::TID other = GivenCustomer("OTHER");
        GivenDevice("A-1", {{"CUST_ID", acme}});
        GivenDevice("O'Neil", {{"CUST_ID", acme}});
        GivenDevice("B-1", {{"CUST_ID", other}});
        GivenDevice("Retired", {{"CUST_ID", acme}, {"STATUS", 14}});
    }

    static std::vector<DB::CFilterExpression> Expressions() { return FilterOf(KW::kTD_Device).Expressions(); }
};

TEST_F(GorvelFilter, NarrowsTheModalListWhileTheUserTypesAndKeepsWhatItCannotShow) {
    InDeviceList([&](Form& list) {
        // Kelmi's "not retired", which the assistant must not turn into "retired"; held twice, it comes back once.
        for (int twice = 0; twice < 2; ++twice)
            FilterOf(KW::kTD_Device)
                .AddExpression({.FieldName = "STATUS", .Compare = "<>", .Type = DB::kFE_Value, .Value = "14"});
        FilterOf(KW::kTD_Device).ApplyFilter();
        list.Menu("Filter > Filterassistent");
        Form assistant = Form::Named("DLG_Filter_Inventory");
        ASSERT_TRUE(assistant.IsOpen());
        EXPECT_EQ(assistant.Title(), "Filterassistent");
        // The range of the last test stands under its heading.
        EXPECT_EQ(assistant.Text("fL_Tested"), "Letzter Termin:");
        EXPECT_EQ(assistant.Text("fL_Tested1"), "&zwischen");
        EXPECT_FALSE(list.IsEnabled("Filter > Filterassistent"));
        EXPECT_EQ(assistant.Text("fcxCB_STATUS"), "");

        assistant.Type("fcxCB_CUST", "AC");
        EXPECT_EQ(ShownDevices(), QStringList()) << "AC is no customer";
        assistant.Type("fcxCB_CUST", "ACME");
        EXPECT_EQ(ShownDevices(), QStringList({"A-1", "O'Neil"}));
        assistant.Type("fcxCB_DEV_NO", "O'Neil");
        EXPECT_EQ(ShownDevices(), QStringList({"O'Neil"}));
        assistant.Screenshot("GorvelInventoryFilter");
        list.Screenshot("GorvelFilteredList");
        const auto expressions = Expressions();
        ASSERT_EQ(expressions.size(), 3u);
        EXPECT_EQ(expressions[0].FieldName, "STATUS");
        EXPECT_EQ(expressions[0].Compare, "<>");
        EXPECT_EQ(expressions[1].FieldName, "DEV_NO");
        EXPECT_EQ(expressions[1].Value, "O'Neil");
        EXPECT_EQ(expressions[1].Tag, 72);
        EXPECT_EQ(expressions[2].FieldName, "L_CUSTOMER");

        assistant.Type("fcxCB_DEV_NO", "%-1");
        EXPECT_EQ(ShownDevices(), QStringList({"A-1"}));
        EXPECT_EQ(Expressions()[1].Compare, "LIKE");
        assistant.Type("fcxCB_DEV_NO", "");
        assistant.Type("fcxCB_CUST", "");
        EXPECT_EQ(ShownDevices(), QStringList({"A-1", "B-1", "O'Neil"}));
        EXPECT_EQ(Expressions().size(), 1u);

        // A date counts once it is typed whole.
        Connection.Execute("update DEVICE set NEXT_SAFETY_TEST = '2024-03-01' where DEV_NO = 'B-1'");
        assistant.Type("fcxCB_TestDate", "01.03.24");
        EXPECT_EQ(Expressions().size(), 1u);
        assistant.Type("fcxCB_TestDate", "01.03.2024");
        EXPECT_EQ(ShownDevices(), QStringList({"B-1"}));
        // Typed short, the date counts once the user leaves the field; an impossible one is refused, and the filter
        // stays as it was.
        assistant.Type("fcxCB_TestDate", "1.3.24");
        assistant.Key("Tab");
        EXPECT_EQ(assistant.Text("fcxCB_TestDate"), "01.03.2024");
        EXPECT_EQ(ShownDevices(), QStringList({"B-1"}));
        EXPECT_THAT(Messages(), IsEmpty());
        // A date pasted with blanks around it counts as well.
        Connection.Execute("update DEVICE set NEXT_SAFETY_TEST = '2024-02-01' where DEV_NO = 'B-1'");
        QApplication::clipboard()->setText(" 01.02.2024 ");
        auto* dueBy = assistant.Find<QLineEdit>("fcxCB_TestDate");
        dueBy->setFocus();
        dueBy->selectAll();
        dueBy->paste();
        assistant.Key("Tab");
        EXPECT_EQ(assistant.Text("fcxCB_TestDate"), "01.02.2024");
        EXPECT_EQ(Expressions().back().Value, "01.02.2024");
        EXPECT_THAT(Messages(), IsEmpty());
        Connection.Execute("update DEVICE set NEXT_SAFETY_TEST = '2024-03-01' where DEV_NO = 'B-1'");
        assistant.Type("fcxCB_TestDate", "01.03.2024");
        assistant.Type("fcxCB_TestDate", "31.02.2025");
        assistant.Key("Tab");
        EXPECT_THAT(TakeMessages(), testing::ElementsAre(HasSubstr("„31.02.2025“ ist kein gültiges Datum")));
        EXPECT_EQ(ShownDevices(), QStringList({"B-1"}));
        EXPECT_EQ(Expressions().back().Value, "01.03.2024");
        assistant.Close();
        EXPECT_TRUE(list.IsEnabled("Filter > Filterassistent"));
    });
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(GorvelFilter, TakesItsDatesAsGermansTypeThemAndRefusesWhatIsNoDate) {
    Connection.Execute("update DEVICE set NEXT_SAFETY_TEST = '2025-03-03', LAST_SAFETY_TEST = '2025-03-03' "
                       "where DEV_NO = 'A-1'");
    Connection.Execute("update DEVICE set NEXT_SAFETY_TEST = '2025-03-04', LAST_SAFETY_TEST = '2025-03-02' "
                       "where DEV_NO = 'B-1'");
    Connection.Execute("update DEVICE set LAST_SAFETY_TEST = '2025-03-04' where DEV_NO = 'O''Neil'");
    const std::pair<const char*, QStringList> fields[] = {
        {"fcxCB_TestDate", {"A-1"}}, {"fcxCB_Tested1", {"A-1", "O'Neil"}}, {"fcxCB_Tested2", {"A-1", "B-1"}}};
    const QLocale before;
    for (const QLocale& locale :
         {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedKingdom)}) {
        QLocale::setDefault(locale);
        InDeviceList([&](Form& list) {
            list.Menu("Filter > Filterassistent");
            Form assistant = Form::Named("DLG_Filter_Inventory");
            ASSERT_TRUE(assistant.IsOpen());
            for (const auto& [field, shown] : fields) {
                for (const QString typed : {"03.03.2025", "3.3.25", "030325"}) {
                    SCOPED_TRACE(locale.name().toStdString() + " " + field + " " + typed.toStdString());
                    assistant.Type(field, "");
                    assistant.Type(field, typed);
                    assistant.Key("Tab");
                    EXPECT_EQ(assistant.Text(field), "03.03.2025");
                    EXPECT_EQ(ShownDevices(), shown);
                    ASSERT_FALSE(Expressions().empty());
                    EXPECT_EQ(Expressions().back().Value, "03.03.2025");
                }
                SCOPED_TRACE(locale.name().toStdString() + " " + field + " 31.02.2025");
                assistant.Type(field, "31.02.2025");
                assistant.Key("Tab");
                EXPECT_THAT(TakeMessages(), testing::ElementsAre(HasSubstr("„31.02.2025“ ist kein gültiges Datum")));
                EXPECT_EQ(ShownDevices(), shown);
                EXPECT_EQ(Expressions().back().Value, "03.03.2025");
                if (locale.language() == QLocale::English && std::string_view(field) == "fcxCB_TestDate")
                    assistant.Screenshot("GorvelFilterRefusesADate_en_GB");
                assistant.Type(field, "");
            }
            assistant.Close();
        });
    }
    QLocale::setDefault(before);
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(GorvelFilter, TypedAtFullSpeedTheListFollowsOnceTypingPauses) {
    InDeviceList([&](Form& list) {
        list.Menu("Filter > Filterassistent");
        Form assistant = Form::Named("DLG_Filter_Inventory");
        assistant.Focus("fcxCB_CUST");
        int applied = 0;
        QObject::connect(&FilterOf(KW::kTD_Device), &DB::CFilterManager::FilterChanged, [&] { ++applied; });
        auto* customer = assistant.Window()->findChild<QComboBox*>("fcxCB_CUST");
        for (const QChar character : QString("ACME")) {
            QTest::keyClick(customer, character.toLatin1());
            Platform::ProcessMessages();
        }
        EXPECT_EQ(applied, 0) << "no keystroke waits for the list";
        EXPECT_EQ(customer->currentText(), "ACME");
        Settle();
        EXPECT_EQ(applied, 1);
        EXPECT_EQ(ShownDevices(), QStringList({"A-1", "O'Neil", "Retired"}));

        // A choice from the list and the clear button apply at once.
        customer->setCurrentIndex(customer->findText("OTHER"));
        Q_EMIT customer->activated(customer->currentIndex());
        EXPECT_EQ(ShownDevices(), QStringList({"B-1"}));
        assistant.Press("fcxBtn_CUST");
        EXPECT_EQ(ShownDevices(), QStringList({"A-1", "B-1", "O'Neil", "Retired"}));
        assistant.Close();
    });
}

TEST_F(GorvelFilter, ShowsAnExpressionByIdAsItsTextAndOpensAgainWhereTheUserLeftIt) {
    Options().WriteString("ShowFilterAssi_AtStart", "true");
    const DB::TID acme = Value("CUST_ID from CUSTOMER where F_ACRONYM = 'ACME'").ToInt64();
    InDeviceList([&](Form& list) {
        FilterOf(KW::kTD_Device)
            .AddExpression(
                {.FieldName = "CUST_ID", .Compare = "=", .Type = DB::kFE_Value, .Value = QString::number(acme)});
        // An id without a value names no record: it stays on its own column.
        FilterOf(KW::kTD_Device).AddExpression({.FieldName = "COST_CENTRE_ID", .Compare = "=", .Type = DB::kFE_Null});
        // Nor does a due date without a value, though the due-date field shows any comparison of a date.
        FilterOf(KW::kTD_Device).AddExpression({.FieldName = "NEXT_SAFETY_TEST", .Compare = "=", .Type = DB::kFE_Null});
        FilterOf(KW::kTD_Device).ApplyFilter();
        list.Menu("Filter > Filterassistent");
        Form assistant = Form::Named("DLG_Filter_Inventory");
        EXPECT_EQ(assistant.Text("fcxCB_CUST"), "ACME");
        EXPECT_EQ(assistant.Text("fcxCB_COST"), "");
        assistant.Type("fcxCB_DEV_NO", "A-1");
        const auto expressions = Expressions();
        ASSERT_EQ(expressions.size(), 4u);
        EXPECT_EQ(expressions[0].FieldName, "COST_CENTRE_ID");
        EXPECT_EQ(expressions[0].Type, DB::kFE_Null);
        EXPECT_EQ(expressions[1].FieldName, "NEXT_SAFETY_TEST");
        EXPECT_EQ(expressions[1].Type, DB::kFE_Null);
        EXPECT_EQ(expressions[3].FieldName, "L_CUSTOMER");
        EXPECT_EQ(expressions[3].Value, "ACME");
        EXPECT_EQ(expressions[3].Tag, 72);
        EXPECT_EQ(ShownDevices(), QStringList({"A-1"}));
    });
    EXPECT_FALSE(Form::Named("DLG_Filter_Inventory").IsOpen());
    InDeviceList([&](Form&) { EXPECT_TRUE(Form::Named("DLG_Filter_Inventory").IsOpen()); });
}

TEST_F(GorvelFilter, OffersTheLocationsAndDepartmentsOfTheCustomerWhereTheProgramTiesThemToCustomers) {
    const DB::TID acme = Value("CUST_ID from CUSTOMER where F_ACRONYM = 'ACME'").ToInt64();
    const DB::TID other = Value("CUST_ID from CUSTOMER where F_ACRONYM = 'OTHER'").ToInt64();
    const DB::TID hall = Given("LOCATION", {{"CUST_ID", acme}, {"LOCATION_NAME", "Halle 3"}, {"F_BUILDING", "A"}});
    Given("LOCATION", {{"CUST_ID", other}, {"LOCATION_NAME", "Lager"}, {"F_BUILDING", "B"}});
    const DB::TID east = Given("COST_CENTRE", {{"CUST_ID", acme}, {"COST_CENTRE_NAME", "Ost"}});
    Given("COST_CENTRE", {{"CUST_ID", other}, {"COST_CENTRE_NAME", "West"}});
    Given("T_DEPARTMENT", {{"K_CUST_ID", acme}, {"F_NAME", "Einkauf"}});
    Given("T_DEPARTMENT", {{"K_CUST_ID", other}, {"F_NAME", "Vertrieb"}});
    Connection.Execute("update DEVICE set LOCATION_ID = ?, COST_CENTRE_ID = ? where DEV_NO = 'A-1'", hall, east);
    BTL::AIni vx(BTL::GetUserIniPath() + "VX.ini", "OPTIONS");
    vx.WriteString("CustomerLocations", "TRUE");
    vx.WriteString("CustomerCostCentres", "FALSE");
    vx.WriteString("CustomerDepartments", " true ");
    const auto names = [](const QStringList& items) { return items.filter(QRegularExpression("^[A-Z]")); };

    InDeviceList([&](Form& list) {
        // What the user has filtered in the list of locations.
        DB::CFilterManager& locations = FilterOf(KW::kTD_Location);
        locations.AddExpression({.FieldName = "F_BUILDING", .Compare = "<>", .Type = DB::kFE_Value, .Value = "Z"});
        locations.SetPrimaryFilter("LOCATION_NAME <> 'Keller'");
        const auto before = locations.Expressions();

        list.Menu("Filter > Filterassistent");
        Form assistant = Form::Named("DLG_Filter_Inventory");
        assistant.Focus("fcxCB_LOC");
        EXPECT_EQ(names(assistant.Items("fcxCB_LOC")), QStringList({"Halle 3 (ACME)", "Lager (OTHER)"}));
        assistant.Focus("fcxCB_COST");
        EXPECT_EQ(names(assistant.Items("fcxCB_COST")), QStringList({"Ost (ACME)", "West (OTHER)"}));

        assistant.Type("fcxCB_CUST", "ACME");
        assistant.Focus("fcxCB_LOC");
        EXPECT_EQ(assistant.Items("fcxCB_LOC"), QStringList({"Halle 3"}));
        assistant.Focus("fcxCB_DEPARTMENT");
        EXPECT_EQ(assistant.Items("fcxCB_DEPARTMENT"), QStringList({"Einkauf"}));
        assistant.Focus("fcxCB_COST");
        EXPECT_EQ(names(assistant.Items("fcxCB_COST")), QStringList({"Ost (ACME)", "West (OTHER)"}))
            << "cost centres belong to no customer here, and the list is not read again";
        EXPECT_EQ(locations.Expressions(), before);
        EXPECT_EQ(locations.GetPrimaryFilter(), "LOCATION_NAME <> 'Keller'");

        assistant.Choose("fcxCB_LOC", "Halle 3");
        assistant.Choose("fcxCB_COST", "Ost (ACME)");
        EXPECT_EQ(ShownDevices(), QStringList({"A-1"}));
        const auto expressions = Expressions();
        ASSERT_EQ(expressions.size(), 3u);
        EXPECT_EQ(expressions[1].Value, "Halle 3");
        EXPECT_EQ(expressions[2].FieldName, "L_COST_CENTRE");
        EXPECT_EQ(expressions[2].Value, "Ost");

        // A list restricted to a customer restricts the choice as the chosen customer does.
        FilterOf(KW::kTD_Device).SetPrimaryFilter("CUST_ID = " + QString::number(other));
        assistant.Type("fcxCB_LOC", "");
        assistant.Type("fcxCB_COST", "");
        assistant.Type("fcxCB_CUST", "");
        assistant.Focus("fcxCB_LOC");
        EXPECT_EQ(assistant.Items("fcxCB_LOC"), QStringList({"Lager"}));
        assistant.Focus("fcxCB_DEPARTMENT");
        EXPECT_EQ(assistant.Items("fcxCB_DEPARTMENT"), QStringList({"Vertrieb"}));
        EXPECT_EQ(FilterOf(KW::kTD_Department).GetPrimaryFilter(), "") << "it had none before";
        EXPECT_EQ(locations.Expressions(), before);
        EXPECT_EQ(locations.GetPrimaryFilter(), "LOCATION_NAME <> 'Keller'");
        FilterOf(KW::kTD_Device).ClearPrimaryFilter();
        assistant.Close();
    });
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(GorvelFilter, StepsAsideForARecordDialogAndComesBackWithTheFilterAsTheUserLeftIt) {
    for (const bool clear : {true, false}) {
        SCOPED_TRACE(clear ? "Löschen" : "Beibehalten");
        Options().WriteString("ClearFilterExps_OnOpenFilterDLG", clear ? "true" : "false");
        InDeviceList([&](Form& list) {
            list.Menu("Filter > Filterassistent");
            Form assistant = Form::Named("DLG_Filter_Inventory");
            assistant.Type("fcxCB_CUST", "ACME");
            ASSERT_EQ(ShownDevices(), QStringList({"A-1", "O'Neil", "Retired"}));
            for (const char* button : {"Abbrechen", "OK"}) {
                InNextDialog([&](Form& dialog) {
                    EXPECT_FALSE(assistant.IsOpen()) << "hidden while the record dialog is open";
                    dialog.Press(button);
                });
                list.Menu("Daten > Bearbeiten");
                EXPECT_TRUE(assistant.IsOpen()) << button;
                EXPECT_EQ(assistant.Text("fcxCB_CUST"), "ACME") << button;
                EXPECT_EQ(ShownDevices(), QStringList({"A-1", "O'Neil", "Retired"})) << button;
            }
            assistant.Close();
        });
    }
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(GorvelFilter, StepsAsideForTheButtonsOfADialogAboveItsList) {
    InDeviceList([&](Form& list) {
        list.Menu("Filter > Filterassistent");
        Form assistant = Form::Named("DLG_Filter_Inventory");
        // Moved by the user to where the sort dialog will have its buttons.
        assistant.Window()->move(300, 100);
        InNextDialog([&](Form& dialog) {
            EXPECT_TRUE(assistant.Window()->isVisible());
            for (const char* name : {"OK", "Abbrechen"}) {
                const auto* button = dialog.Find<QPushButton>(name);
                EXPECT_FALSE(QRect(button->mapToGlobal(QPoint()), button->size())
                                 .intersects(assistant.Window()->frameGeometry()))
                    << name;
            }
            if (const QString folder = qEnvironmentVariable("VX_SCREENSHOTS"); !folder.isEmpty())
                dialog.Window()->screen()->grabWindow(0).save(folder + "/FilterAssistantBesideDialog.png");
            dialog.Press("Abbrechen");
        });
        list.Press("Sortieren");
        assistant.Close();
    });
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(GorvelFilter, AnotherAddInHoldsTheFilterThatTheClearModeWouldEmpty) {
    Options().WriteString("ClearFilterExps_OnOpenFilterDLG", "true");
    const auto send = [](const QString& message) {
        return KW::CAddInManager::Manager->getLoadedAddIns().SendTo("TRAVOLK::Test", "TRAVOLK::Gorvel", message,
                                                                    nullptr);
    };
    const auto openWithAcme = [](const std::function<void(Form&)>& check) {
        InDeviceList([&](Form& list) {
            FilterOf(KW::kTD_Device).AddExpression({.FieldName = "L_CUSTOMER", .Value = "ACME"});
            FilterOf(KW::kTD_Device).ApplyFilter();
            list.Menu("Filter > Filterassistent");
            Form assistant = Form::Named("DLG_Filter_Inventory");
            check(assistant);
            assistant.Close();
            FilterOf(KW::kTD_Device).ClearExpressions();
            FilterOf(KW::kTD_Device).ApplyFilter();
        });
    };
    EXPECT_EQ(send("HoldFilter_Act"), 1);
    openWithAcme([](Form& assistant) {
        EXPECT_EQ(assistant.Text("fcxCB_CUST"), "ACME");
        EXPECT_EQ(ShownDevices(), QStringList({"A-1", "O'Neil", "Retired"}));
    });
    EXPECT_EQ(send("holdfilter_deact"), -1) << "the message is named exactly";
    EXPECT_EQ(send("HoldFilter_Deact"), 1);
    openWithAcme([](Form& assistant) {
        EXPECT_EQ(assistant.Text("fcxCB_CUST"), "");
        EXPECT_EQ(ShownDevices(), QStringList({"A-1", "B-1", "O'Neil", "Retired"}));
    });
    EXPECT_THAT(Messages(), IsEmpty());
}

} // namespace

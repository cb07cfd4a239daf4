#include "tests/support/MainProgram.h"
#include "tests/support/Test.h"

#include "AddIn/Host/Service.h"
#include "BTL/Folders.h"
#include "Base/Forms/Base_DbLST.h"
#include "Platform/Menu.h"
#include "vx/Shell/VX_Start.h"
#include "vx/Startup/VX_DB.h"

#include <QMenuBar>

namespace {

using MainWindowTest = CProgramTest;

TEST_F(MainWindowTest, EveryListItemOpensAListOfItsOwn) {
    MainWindow().Screenshot("Start");
    QStringList items = {"fMenuD_Customer",  "fMenuD_Manufacturer", "fMenuD_Department",    "fMenuD_CostCentre",
                         "fMenuD_Location",  "fMenuD_Employee",     "fMenuD_TestEquipment", "fMenuD_TestEquipmentType",
                         "fMenu_Dictionary", "fMenuDbConflicts"};
    for (const auto* menu : {"fMainMenu_WorkEquipment", "fMenuWE_Functions", "fMainMenu_ElecInst", "fMainMenu_AnyForm"})
        for (const auto* item : Platform::SubItems(MainWindow().MenuItem(menu)))
            if (!item->isSeparator() && !item->menu())
                items << item->objectName();

    QSet<QWidget*> lists;
    for (const auto& item : items) {
        SCOPED_TRACE(item.toStdString());
        InNextDialog([&](Form& list) {
            EXPECT_FALSE(VX_Start->IsVisible());
            lists << list.Window();
            list.Close();
        });
        MainWindow().Menu(item);
    }
    EXPECT_EQ(lists.size(), 35);
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(MainWindowTest, EveryItemThatCanBeChosenOpensSomething) {
    // Help and web addresses go to the desktop, of which this installation has none; they say so.
    const QStringList tellingOnly = {"FMenuHelp",   "FMenuContent",  "fMenu_HomePage", "fMenu_News",
                                     "fMenu_Forum", "fMenu_Support", "fMenu_ExtraURL", "fMenu_VendorURL"};
    QStringList chosen;
    QStringList disabled;
    for (QAction* item : ChoosableItems(VX_Start->GetMainMenu()->actions(), disabled)) {
        const QString name = item->objectName();
        if (name == "fMenuD_End") // Ends the program, which the tests do for themselves.
            continue;
        SCOPED_TRACE((name + " " + item->text()).toStdString());
        chosen << name;
        const auto messages = Messages().size();
        bool opened = false;
        if (!tellingOnly.contains(name)) {
            InNextDialog([&](Form& window) {
                opened = true;
                window.Close();
            });
        }
        item->trigger();
        Settle();
        EXPECT_TRUE(tellingOnly.contains(name) ? Messages().size() > messages : opened);
        EXPECT_TRUE(VX_Start->IsVisible());
    }
    EXPECT_GE(chosen.size(), 53) << chosen.join(' ').toStdString();
    // Without add-ins there is nothing to detect or to measure with.
    EXPECT_THAT(disabled,
                testing::UnorderedElementsAre("FMenuDeviceDetection", "fMenu_TesterAddIns", "FMainMenu_Multimeter"));
}

TEST_F(MainWindowTest, OffersOnlyWhatApplies) {
    auto window = MainWindow();
    for (const auto* hidden : {"fMainMenuMA_Machine", "fMenu_Replication", "fMainMenu_Debug", "fMenu_ChangeUser",
                               "fMenu_ExtraURL", "fBtn_Machine", "fBtn_ExtraApp"})
        EXPECT_FALSE(window.IsVisible(hidden)) << hidden;
    window.Key("Strg+Alt+P"); // A hidden item's shortcut must open nothing.

    const int height = VX_Start->height();
    VX_Start->resize(900, 700);
    EXPECT_EQ(VX_Start->size(), QSize(900, height));

    InNextDialog([](Form& list) {
        EXPECT_EQ(qobject_cast<TBase_DbLST*>(list.Window())->DialogNo(), KW::kDLG_Device);
        list.Close();
    });
    window.Press("fBtn_WE_Device");
}

TEST_F(MainWindowTest, OpensItsAreasWithTheEnterKey) {
    auto window = MainWindow();
    for (const auto& [button, title] : {std::pair{"fBtn_WE_Device", "Arbeitsmittel"},
                                        {"fBtn_ElecInst", "Installationen"},
                                        {"fBtn_AnyForm", "Formularberichte"}}) {
        SCOPED_TRACE(button);
        QString opened;
        InNextDialog([&](Form& list) {
            opened = list.Title();
            list.Close();
        });
        for (int tabs = 0; tabs < 10 && window.Window()->focusWidget()->objectName() != button; ++tabs)
            window.Key("Tab");
        window.Key("Eingabe");
        EXPECT_EQ(opened, QString(title));
    }
}

TEST_F(MainWindowTest, PlacesTheAddInsItemsByTheirGroups) {
    QAction item("Eigenes");
    for (const auto& [group, menu] : {std::pair{KW::kMG_Data, "fMenuD_AddInsData"},
                                      {KW::kMG_Export, "fMenuD_Export"},
                                      {KW::kMG_Help, "fMenu_AddInsHelp"},
                                      {KW::kMG_TopLevel, "FMainMenu"}}) {
        ASSERT_TRUE(VX_Start->InsertMenuItemW(&item, group));
        EXPECT_EQ(Platform::MenuOf(&item)->objectName(), menu);
        EXPECT_TRUE(MainWindow().IsVisible("Eigenes"));
        VX_Start->RemoveMenuItem(&item);
    }
    EXPECT_FALSE(MainWindow().IsVisible("fMenuD_AddInsData"));
    EXPECT_TRUE(MainWindow().IsVisible("fMenuD_Export"));
    EXPECT_FALSE(VX_Start->InsertMenuItemW(&item, KW::kMG_Other));
    EXPECT_EQ(Platform::MenuOf(&item), nullptr);
}

TEST_F(MainWindowTest, StaysHiddenAfterAListWhenAnAddInHasAskedForThat) {
    auto* service = KW::AService::GetService();
    InNextDialog([&](Form& list) {
        service->ShowStartDLG();
        EXPECT_FALSE(VX_Start->IsVisible());
        service->HideStartDLG();
        list.Close();
    });
    MainWindow().Key("Strg+H");
    EXPECT_FALSE(VX_Start->IsVisible());
    service->ShowStartDLG();
    EXPECT_TRUE(VX_Start->IsVisible());
}

TEST_F(MainWindowTest, CommitsAForgottenTransactionWhenItShowsAndRollsOneBackAtTheEnd) {
    const auto leaveOpen = [](const QString& acronym) {
        VX_DB->FDatabase.StartTransaction();
        VX_DB->FDatabase.Execute("insert into CUSTOMER (F_ACRONYM, CUST_NO) values (?, ?)", acronym, acronym);
    };
    VX_Start->HideStartDLG();
    leaveOpen("KEPT");
    VX_Start->ShowStartDLG();
    EXPECT_EQ(Count("CUSTOMER where F_ACRONYM = 'KEPT'"), 1);

    leaveOpen("LOST");
    VX_Start->ReleaseProgramItems();
    EXPECT_FALSE(VX_DB->FDatabase.InTransaction());
    EXPECT_EQ(Count("CUSTOMER where F_ACRONYM = 'LOST'"), 0);
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("Faulty add-in?")));
}

TEST_F(MainWindowTest, TellsSupportWhereTheDataIs) {
    InNextDialog([](Form& support) {
        support.Screenshot("Support");
        EXPECT_EQ(support.Text("fE_DataPath"), BTL::GetUserDataPath());
        EXPECT_TRUE(support.Text("fE_URDatabase").endsWith("ADMIN_DB.FDB"));
        EXPECT_FALSE(support.IsEnabled("fBtn_RemoteControl"));
        InNextDialog([](Form& login) { login.Press("Abbrechen"); });
        support.Press("fBtn_Database");
        support.Page("Benutzer");
        EXPECT_EQ(support.Text("Benutzername"), "SYSDBA");
        support.Press("Schließen");
    });
    MainWindow().Menu("Support Info");
    InNextDialog([](Form& copyrights) {
        copyrights.Screenshot("Copyrights");
        copyrights.Key("Esc");
    });
    MainWindow().Menu("Copyrights");
    EXPECT_THAT(Messages(), IsEmpty());
}

} // namespace

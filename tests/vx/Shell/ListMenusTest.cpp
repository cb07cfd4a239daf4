#include "AddIn/Host/Service.h"
#include "BTL/Folders.h"
#include "BTL/Ini.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Modules/DeviceModule.h"
#include "Base/Services/Service.h"
#include "Base/Tables/Base_DB.h"
#include "DB/Filter/FilterManager.h"
#include "VXRO/Classes.h"
#include "tests/support/Dialogs.h"
#include "tests/support/MainProgram.h"
#include "tests/support/Test.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

namespace {

using testing::Ge;

const QString kFixedFilters = "Feste Filter";
const QString kInstruction = "Einweisung durchführen";

/// The main program with the add-ins that hang items into the device, type, installation-report and report lists.
class ListMenus : public CProgramTest {
protected:
    void SetUp() override {
        GivenType("GBH 2-26");
        BTL::AIni(BTL::GetUserIniPath() + "AddIn_Kelmi.ini", "Options").WriteString("ShowFirstUseHint", "false");
        for (const char* name : {"Kelmi", "Pelvo", "Quenta"})
            UseAddIn(name);
        ASSERT_TRUE(StartProgram());
    }

    /// The object names of the lists that have been made.
    static QStringList MadeLists() {
        QStringList names;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<TBase_DbLST*>(window))
                names << window->objectName();
        names.sort();
        return names;
    }

    /// How many entries of these menus and their submenus have that caption.
    static int CountOf(const QList<QAction*>& items, const QString& caption) {
        int count = 0;
        for (const QAction* item : items) {
            count += item->text().remove('&').remove("...") == caption;
            if (item->menu())
                count += CountOf(item->menu()->actions(), caption);
        }
        return count;
    }

    /// The captions of the entries of a list's "Extras" menu, hidden ones included.
    static QStringList Extras(TBase_Form& list) {
        QStringList captions;
        for (const QAction* item : static_cast<TBase_DbLST&>(list).FMenu_Extras->actions())
            captions << item->text();
        return captions;
    }
};

TEST_F(ListMenus, TheListsAreMadeWhenFirstShownAndThenCarryTheAddInsItemsThatWork) {
    // The add-ins have put their items into four lists, and no list has been made for them.
    EXPECT_THAT(MadeLists(), IsEmpty());

    bool instructed = false;
    InNextDialog([&](Form& types) {
        types.Screenshot("ListMenus-Types");
        InNextDialog([&](Form& instruction) {
            instructed = true;
            instruction.Close();
        });
        types.SelectRow("GBH 2-26");
        types.Menu(kInstruction);
        types.Close();
    });
    VX::AService::GetService()->DeviceModule().ExecDialog(VX::kMD_DevTypes, nullptr);
    EXPECT_TRUE(instructed);

    DB::CFilterManager& filter = *TBase_DB::Of(VXRO::kDevice)->GetLSTForm()->getFilterManager();
    InNextDialog([&](Form& devices) {
        EXPECT_THAT(devices.MenuItem(kFixedFilters)->menu()->actions().size(), Ge(4));
        EXPECT_TRUE(
            Extras(*static_cast<TBase_Form*>(devices.Window())).filter(QRegularExpression("^Quenta - ")).size() == 1);
        devices.Menu(kFixedFilters + " > Überfällig");
        EXPECT_FALSE(filter.IsEmpty());
        devices.Screenshot("ListMenus-Devices");
        devices.Close();
    });
    VX::AService::GetService()->DeviceModule().ExecDialog(VX::kMD_Devices, nullptr);
}

TEST_F(ListMenus, AListThatAnAddInAsksForBeforeItIsShownIsMadeThenWithTheItems) {
    KW::AService& host = *KW::AService::GetService();
    TBase_Form& installationReports = *host.GetDLG(KW::kDLG_VDE0100Report);
    EXPECT_NE(Form(installationReports).MenuItem(kFixedFilters), nullptr);
    // Hidden until an import has brought reports to relabel, but there.
    EXPECT_THAT(Extras(*host.GetDLG(KW::kDLG_TestReport)), Contains("Art der Prüfung aller Prüfberichte ändern..."));
    EXPECT_EQ(MadeLists().size(), 2);

    installationReports.Show();
    Form(installationReports).Screenshot("ListMenus-InstallationReports");
    installationReports.Close();
}

} // namespace

namespace {

TEST_F(ListMenus, ReopenedListsCarryEachItemOnceAndItWorks) {
    KW::AService& host = *KW::AService::GetService();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        bool instructed = false;
        InNextDialog([&](Form& types) {
            EXPECT_EQ(CountOf(types.Window()->findChild<QMenuBar*>()->actions(), kInstruction), 1);
            InNextDialog([&](Form& instruction) {
                instructed = true;
                instruction.Close();
            });
            types.SelectRow("GBH 2-26");
            types.Menu(kInstruction);
            if (round == 2)
                types.Screenshot("ListMenus-TypesReopened");
            types.Close();
        });
        VX::AService::GetService()->DeviceModule().ExecDialog(VX::kMD_DevTypes, nullptr);
        EXPECT_TRUE(instructed);

        TBase_Form& installationReports = *host.GetDLG(KW::kDLG_VDE0100Report);
        EXPECT_EQ(Form(installationReports).MenuItem(kFixedFilters)->menu()->actions().size() > 0, true);
        EXPECT_EQ(Extras(*host.GetDLG(KW::kDLG_TestReport)).count("Art der Prüfung aller Prüfberichte ändern..."), 1);
        installationReports.Show();
        installationReports.Close();
        host.GetDLG(KW::kDLG_TestReport)->Close();
        QApplication::processEvents();

        InNextDialog([&](Form& devices) {
            EXPECT_EQ(
                Extras(*static_cast<TBase_Form*>(devices.Window())).filter(QRegularExpression("^Quenta - ")).size(), 1);
            EXPECT_GE(devices.MenuItem(kFixedFilters)->menu()->actions().size(), 4);
            devices.Close();
        });
        VX::AService::GetService()->DeviceModule().ExecDialog(VX::kMD_Devices, nullptr);
    }
}

} // namespace

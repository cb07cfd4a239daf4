#include "AddIn/Host/AddInManager.h"
#include "AddIn/Host/ModuleAddIn.h"
#include "AddIn/Interface/Module.h"
#include "Platform/Menu.h"
#include "tests/addins/gorvel/Fixture.h"

#include <QAbstractItemView>
#include <QDate>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>

namespace {

/// A list that opens with its filter assistant beside it, and a user who keeps typing where the keyboard is.
class GorvelKeyboard : public GorvelProgram {
protected:
    void BeforeStart() override { Options().WriteString("ShowFilterAssi_AtStart", "true"); }

    /// Presses the key in the window that has the keyboard, as a user does, without bringing any to the front.
    static void PressWhereTheKeyboardIs(const QString& key) {
        Settle();
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(target, nullptr) << "no window has the keyboard";
        const QKeySequence keys = Platform::TextToShortCut(key);
        QTest::keyClick(target, keys[0].key(), keys[0].keyboardModifiers());
        Settle();
    }

    /// The title of the menu of a window's menu bar that the key opens where the keyboard is.
    static QString MenuOpenedBy(const QString& key) {
        QString opened;
        QObject watch;
        for (QWidget* window : QApplication::topLevelWidgets())
            for (QMenu* menu : window->findChildren<QMenu*>())
                QObject::connect(menu, &QMenu::aboutToShow, &watch, [&opened, menu] { opened = menu->title(); });
        const QPointer<QWidget> focus = QApplication::focusWidget();
        PressWhereTheKeyboardIs(key);
        // The user closes the menu and leaves the menu bar with Escape; the test's screen has closed the menu already.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<QMenu*>(window))
                window->close();
        if (focus && !opened.isEmpty()) {
            focus->activateWindow();
            focus->setFocus();
        }
        Settle();
        return opened;
    }

    /// The list has the keyboard in its grid, whose keys move the current row, and Alt+B opens its reports menu, not a
    /// field of the assistant, whose "A&bteilung" or "&Beschreibung" answers the same key.
    static void ExpectTheListHasTheKeyboard(Form& list, TDataSet& rows, const char* when) {
        Settle();
        EXPECT_EQ(QApplication::activeWindow(), list.Window()) << when;
        EXPECT_TRUE(qobject_cast<QAbstractItemView*>(QApplication::focusWidget())) << when;
        const int row = rows.RowIndex();
        PressWhereTheKeyboardIs(row == 0 ? "Ab" : "Auf");
        EXPECT_NE(rows.RowIndex(), row) << when;
        EXPECT_EQ(MenuOpenedBy("Alt+B"), "&Berichte") << when;
    }
};

/// The hazard-assessment module beside, whose list of analyses the assistants reach only by messages.
class GorvelKeyboardHazard : public GorvelKeyboard {
protected:
    void BeforeStart() override {
        UseAddIn("Rundo");
        GorvelKeyboard::BeforeStart();
    }

    static P_RU::IModule& Module() {
        return *KW::ModuleOf(*KW::CAddInManager::Manager->getLoadedAddIns().Find("HOLVEN::RUNDO"));
    }
};

TEST_F(GorvelKeyboard, TheDeviceListKeepsTheKeyboardBesideItsAssistantUntilTheUserAsksForTheAssistant) {
    GivenDevice("A-1");
    GivenDevice("A-2");
    TDataSet& rows = *Data(KW::kTD_Device).GetLST_DataSet();
    InDeviceList([&](Form& list) {
        Form assistant = Form::Named("DLG_Filter_Inventory");
        ASSERT_TRUE(assistant.IsOpen());
        ExpectTheListHasTheKeyboard(list, rows, "opened");

        // Back from a record dialog, before which the assistant stepped aside.
        InNextDialog([](Form& dialog) { dialog.Press("Abbrechen"); });
        list.Press("Bearbeiten");
        EXPECT_TRUE(assistant.IsOpen());
        ExpectTheListHasTheKeyboard(list, rows, "after the record dialog");

        // Back from the find dialog, which the list's F12 opens.
        InNextDialog([](Form& dialog) { dialog.Press("Abbrechen"); });
        PressWhereTheKeyboardIs("F12");
        ExpectTheListHasTheKeyboard(list, rows, "after the find dialog");

        // Chosen from the list's menu, the assistant takes the keyboard in its choice of the filter it opens with.
        assistant.Close();
        list.Menu("Filter > Filterassistent");
        Settle();
        EXPECT_EQ(QApplication::activeWindow(), assistant.Window());
        auto* radio = qobject_cast<QRadioButton*>(QApplication::focusWidget());
        ASSERT_TRUE(radio);
        EXPECT_TRUE(radio->isChecked());
        EXPECT_EQ(MenuOpenedBy("Alt+B"), "");
        EXPECT_EQ(QApplication::focusWidget(), assistant.Find("fcxCB_DEPARTMENT"));
        assistant.Screenshot("GorvelAssistantWithTheKeyboard");
    });
}

TEST_F(GorvelKeyboardHazard, TheListOfAnalysesKeepsTheKeyboardBesideItsAssistant) {
    for (const char* no : {"GB-1", "GB-2"})
        Given("THA_HAZARD_ANALYSIS", {{"F_NO", no}, {"F_DATE", QDate(2024, 5, 1)}, {"F_TESTER_NAME", "Ute Berg"}});
    auto& list = *dynamic_cast<TBase_DbLST*>(Module().GetReportListDialog());
    InNextDialog([&](Form& shown) {
        ASSERT_TRUE(Form::Named("DLG_Filter_HazardAnalysis").IsOpen());
        ExpectTheListHasTheKeyboard(shown, *list.getDataSet(), "opened");
        InNextDialog([](Form& dialog) { dialog.Press("Abbrechen"); });
        shown.Menu("Sortieren > Sortierungsassistent");
        ExpectTheListHasTheKeyboard(shown, *list.getDataSet(), "after the sort assistant");
        shown.Screenshot("GorvelAnalysesBesideTheirAssistant");
        shown.Close();
    });
    list.ShowModal();
}

} // namespace

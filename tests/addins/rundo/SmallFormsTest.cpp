#include "tests/addins/rundo/Fixture.h"

#include "BTL/FormCreator.h"
#include "addins/rundo/DLG_DatePicker.h"
#include "addins/rundo/DLG_WaitForDataSplash.h"

#include <QLabel>

namespace {

using SmallForms = RundoUnit;

TEST_F(SmallForms, TheDatePickerHandsBackTheChosenDateOnOkOnly) {
    const TDateTime start(QDate(2024, 3, 1));
    TDateTime date = start;
    BTL::GAuto_FormPtr<TDLG_DatePicker> picker;
    InNextDialog([](Form& dialog) {
        dialog.Screenshot("DatePicker");
        EXPECT_EQ(dialog.Title(), "Prüfdatum");
        dialog.Type("fDateEdit", "30.06.2025");
        dialog.Press("Abbrechen");
    });
    EXPECT_FALSE(ExecuteDatePicker(&*picker, date, "&Geprüft am:", "Prüfdatum"));
    EXPECT_EQ(date.Date(), start.Date());
    EXPECT_EQ(picker->fLbl_Date->text(), "&Geprüft am:");

    BTL::GAuto_FormPtr<TDLG_DatePicker> fresh;
    InNextDialog([](Form& dialog) {
        EXPECT_EQ(dialog.Title(), "Datumsauswahl");
        dialog.Type("fDateEdit", "300625");
        dialog.Press("OK");
    });
    EXPECT_TRUE(ExecuteDatePicker(&*fresh, date));
    EXPECT_EQ(date.Date(), QDate(2025, 6, 30));
    EXPECT_EQ(fresh->fLbl_Date->text(), "&Datum:");

    // The calendar opens with F4; it offers no empty date, which the carry-forward could not take.
    InNextDialog([](Form& dialog) {
        ChooseInNextPopup("Heute");
        dialog.Key("F4");
        dialog.Press("OK");
    });
    EXPECT_TRUE(ExecuteDatePicker(&*fresh, date));
    EXPECT_EQ(date.Date(), QDate::currentDate());
}

TEST_F(SmallForms, NestedWaitingScopesShowOneSplashUntilTheOuterEnds) {
    {
        const CWaitForDataSplash outer;
        TWaitForDataSplashDLG* splash = CWaitForDataSplash::Shown();
        ASSERT_NE(splash, nullptr);
        EXPECT_TRUE(splash->isVisible());
        EXPECT_EQ(splash->fLabel->text(), "Die Daten werden geladen...");
        Form(splash).Screenshot("WaitForDataSplash");
        {
            const CWaitForDataSplash inner(true, 600000514);
            EXPECT_EQ(CWaitForDataSplash::Shown(), splash);
            EXPECT_EQ(splash->fLabel->text(), "Die Daten werden geladen...");
        }
        EXPECT_EQ(CWaitForDataSplash::Shown(), splash);
        const CWaitForDataSplash hidden(false);
    }
    EXPECT_EQ(CWaitForDataSplash::Shown(), nullptr);
}

} // namespace

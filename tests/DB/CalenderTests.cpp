#include "BTL/IniFile.h"
#include "DB/Calender.h"
#include "tests/support/Test.h"

#include <QFile>

namespace {

QDate Next(QDate start, int interval, int unit) {
    BCL::CCalender calendar;
    calendar._setDate(start);
    return calendar.NextDate(interval, unit);
}

TEST(Calender, ItsDialogSetsTheRulesThatEveryCalendarObeys) {
    QFile::remove(BCL::CCalender::RulesFile());
    const QDate christmasEve2024(2024, 12, 24);
    EXPECT_EQ(Next(christmasEve2024, 1, BCL::kIU_Years), QDate(2025, 12, 24));
    EXPECT_EQ(Next({2025, 3, 13}, 2, BCL::kIU_Days), QDate(2025, 3, 15)) << "By default every day counts.";

    InNextDialog([](Form& dialog) {
        EXPECT_FALSE(dialog.IsEnabled("Sa"));
        dialog.Check("Prüftermine nur auf Arbeitstage legen");
        EXPECT_TRUE(dialog.IsChecked("Fr"));
        EXPECT_FALSE(dialog.IsChecked("Sa"));
        dialog.Type("Weitere freie Tage (TT.MM. jedes Jahr, TT.MM.JJJJ einmal)", "31.02.");
        dialog.Press("Hinzufügen");
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("„31.02.“ ist kein Datum")));
        dialog.Type("Weitere freie Tage (TT.MM. jedes Jahr, TT.MM.JJJJ einmal)", "24.12.");
        dialog.Press("Hinzufügen");
        dialog.Type("Weitere freie Tage (TT.MM. jedes Jahr, TT.MM.JJJJ einmal)", "2.1.2026");
        dialog.Key("Eingabe");
        EXPECT_EQ(dialog.Items("Freie Tage"), QStringList({"24.12.", "02.01.2026"}));
        dialog.Screenshot("CalendarRules");
        dialog.Press("OK");
    });
    BCL::CCalender configured;
    EXPECT_TRUE(configured.Configure());
    EXPECT_TRUE(configured.Rules().WorkingDaysOnly);
    EXPECT_EQ(Next(christmasEve2024, 1, BCL::kIU_Years), QDate(2025, 12, 23));
    EXPECT_EQ(Next({2025, 1, 2}, 1, BCL::kIU_Years), QDate(2025, 12, 31));
    EXPECT_EQ(Next({2025, 3, 13}, 2, BCL::kIU_Days), QDate(2025, 3, 14));

    InNextDialog([](Form& dialog) {
        EXPECT_TRUE(dialog.IsChecked("Prüftermine nur auf Arbeitstage legen")) << "It shows what was saved.";
        for (const char* day : {"Mo", "Di", "Mi", "Do", "Fr"})
            dialog.Check(day, false);
        dialog.Press("OK");
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("mindestens einen Arbeitstag")));
        EXPECT_TRUE(dialog.IsOpen());
        dialog.SelectRow("24.12.");
        dialog.Press("Entfernen");
        dialog.Press("Abbrechen");
    });
    const QString saved = BTL::CIniFile::Read(BCL::CCalender::RulesFile())->Text();
    EXPECT_FALSE(BCL::CCalender().Configure());
    EXPECT_EQ(BTL::CIniFile::Read(BCL::CCalender::RulesFile())->Text(), saved) << "Cancel writes nothing.";
    EXPECT_EQ(Next(christmasEve2024, 1, BCL::kIU_Years), QDate(2025, 12, 23));
    EXPECT_FALSE(Next({2025, 1, 1}, 0, BCL::kIU_Days).isValid());
}

} // namespace

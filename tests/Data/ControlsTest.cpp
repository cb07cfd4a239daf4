#include "Data/Controls/GridDelegate.h"
#include "Data/Controls/TCTL_DBEdit.h"
#include "Data/Controls/TCTL_DBGrid.h"
#include "Data/Controls/TCTL_DBLookupCombo.h"
#include "Data/Controls/TCTL_DBNavigator.h"
#include "Data/MemTable.h"
#include "Platform/Form.h"
#include "tests/support/Test.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QTextEdit>

#include <span>

namespace {

constexpr char kMemo[] = R"({\rtf1\ansi Kabel {\b defekt}\par })";

/// A window with a grid, and a control for each field of its devices.
struct Controls : testing::Test {
    Controls() {
        Devices.AddField("Name", kFT_String, 20);
        Devices.AddField("Termin", kFT_Date);
        Devices.AddField("Aktiv", kFT_SmallInt)->IsFlag = true;
        Devices.AddField("Memo", kFT_Memo);
        Devices.AddField("Status", kFT_Integer);
        Devices.AppendRecord({"Bohrer", QDate(2025, 3, 1), 1, kMemo, 1});
        Devices.AppendRecord({"Anlasser", nullptr, 0, nullptr, 2});
        Devices.First();
        States.AddField("ID", kFT_Integer);
        States.AddField("TEXT", kFT_String);
        States.AppendRecord({1, "in Betrieb"});
        States.AppendRecord({2, "gesperrt"});

        Window.setCentralWidget(new QWidget);
        auto* layout = new QFormLayout(Window.centralWidget());
        auto* navigator = new TCTL_DBNavigator;
        navigator->SetDataSource(&Source);
        Grid->SetDataSource(&Source);
        layout->addRow(navigator);
        layout->addRow(Grid);
        for (const TField* field : std::span(Devices.Fields()).first(4))
            layout->addRow(field->FieldName, DB::CreateControlFor(&Source, *field, nullptr));
        Status->SetDataField("Status");
        Status->SetList(&States, "ID", "TEXT");
        Status->AddButton(TCTL_DBLookupCombo::kClear);
        layout->addRow("Status", Status);
        DB::BindControls(&Window, &Source);
        Window.resize(760, 560);
        Window.Show();
        Settle();
    }
    QString Text(const char* field) { return Devices.FieldByName(field)->AsString(); }

    TMemTable Devices;
    TMemTable States;
    TDataSource Source{nullptr, &Devices};
    TForm Window;
    TCTL_DBGrid* Grid = new TCTL_DBGrid;
    TCTL_DBLookupCombo* Status = new TCTL_DBLookupCombo;
    Form User{Window};
};

TEST_F(Controls, PostWhatIsTypedAndLeaveAnUneditedMemoAlone) {
    User.Screenshot("DataControls");
    EXPECT_EQ(Devices.State(), kDS_Browse);
    EXPECT_EQ(Status->Text(), "in Betrieb");
    User.Check("Aktiv", false);
    Status->Choose(2);
    User.Type("Termin", "31.02.2025");
    User.Type("Name", "Bohrhammer");
    EXPECT_THROW(Devices.Post(), EDatabaseError);
    EXPECT_EQ(User.Text("Termin"), "31.02.2025");
    User.Type("Termin", "28.2.2025");
    Devices.Post();
    EXPECT_THAT(User.Rows().first(), ElementsAre("Bohrhammer", "28.02.2025", "Nein", testing::_, "2"));
    EXPECT_EQ(Text("Memo"), kMemo);

    User.Find<QTextEdit>("Memo")->insertPlainText("Neu: ");
    Devices.Post();
    EXPECT_THAT(Text("Memo").toStdString(), HasSubstr("Neu: "));
}

TEST_F(Controls, ADateFieldTakesADateAsGermansTypeItWhateverTheLocale) {
    const QLocale before;
    for (const QLocale& locale :
         {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedKingdom)}) {
        QLocale::setDefault(locale);
        for (const QString typed : {"03.03.2025", "3.3.25", "030325", "03032025"}) {
            SCOPED_TRACE(locale.name().toStdString() + " " + typed.toStdString());
            User.Type("Termin", typed);
            Devices.Post();
            EXPECT_EQ(Devices.FieldByName("Termin")->AsDate(), QDate(2025, 3, 3));
        }
        User.Type("Termin", "310225");
        EXPECT_THROW(Devices.Post(), EDatabaseError);
        Devices.Cancel();
        EXPECT_EQ(Devices.FieldByName("Termin")->AsDate(), QDate(2025, 3, 3));
    }
    QLocale::setDefault(before);
}

TEST_F(Controls, ADateCellOfTheGridTakesADateAsGermansTypeItAndRefusesWhatIsNoDate) {
    Grid->SetOption(kGO_Editing, true);
    const auto typeIntoCell = [&](const QString& typed) {
        const QModelIndex cell = Grid->model()->index(0, 1);
        Grid->setFocus();
        Grid->setCurrentIndex(cell);
        Grid->edit(cell);
        Settle();
        auto* editor = Grid->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr) << "the cell opens no editor";
        editor->setFocus();
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
    };
    const QLocale before;
    for (const QLocale& locale :
         {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedKingdom)}) {
        QLocale::setDefault(locale);
        for (const QString typed : {"03.03.2025", "3.3.25", "030325"}) {
            SCOPED_TRACE(locale.name().toStdString() + " " + typed.toStdString());
            Devices.First();
            Devices.Edit();
            Devices.FieldByName("Termin")->SetValue(QDate(2024, 1, 1));
            Devices.Post();
            typeIntoCell(typed);
            Devices.CheckBrowseMode();
            EXPECT_EQ(Devices.FieldByName("Termin")->AsDate(), QDate(2025, 3, 3));
            EXPECT_EQ(User.Rows().first()[1], "03.03.2025");
        }
        TakeMessages();
        typeIntoCell("31.02.2025");
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("31.02.2025")));
        if (locale.language() == QLocale::English)
            User.Screenshot("GridRefusesADate_en_GB");
        Devices.CheckBrowseMode();
        EXPECT_EQ(Devices.FieldByName("Termin")->AsDate(), QDate(2025, 3, 3));
    }
    QLocale::setDefault(before);
}

namespace {

/// What a release build logs as critical while `work` runs.
[[maybe_unused]] QString CriticalLogOf(const std::function<void()>& work) {
    static QString logged;
    logged.clear();
    const auto previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg)
            logged += text;
    });
    work();
    qInstallMessageHandler(previous);
    return logged;
}

} // namespace

TEST_F(Controls, AFieldThatTheDataSetLacksStopsTheFormWhereItIsMade) {
    const std::pair<std::function<void()>, const char*> cases[] = {
        // Whichever comes first, the name or the source.
        {[&] {
             TCTL_DBEdit edit;
             edit.setObjectName("fE_Nmae");
             edit.SetDataField("Nmae");
             DB::BindControls(Window.centralWidget(), &Source);
             edit.SetDataSource(&Source);
         },
         "\"fE_Nmae\" .* names the field \"Nmae\""},
        {[&] {
             TCTL_DBEdit edit;
             edit.SetDataSource(&Source);
             edit.SetDataField("Termn");
         },
         "names the field \"Termn\""},
        // A dataset without fields yet gets them when it opens, and is asked then.
        {[] {
             TCTL_DBEdit later;
             TMemTable empty;
             TDataSource withoutFields(nullptr, &empty);
             later.SetDataSource(&withoutFields);
             later.SetDataField("Namne");
             empty.AddField("Name", kFT_String, 40);
             empty.Open();
         },
         "names the field \"Namne\""},
    };
    GTEST_FLAG_SET(death_test_style, "fast");
    for (const auto& [work, message] : cases) {
        SCOPED_TRACE(message);
#ifdef NDEBUG
        // A release build logs it and goes on.
        EXPECT_THAT(CriticalLogOf(work).toStdString(), testing::ContainsRegex(message));
#else
        EXPECT_DEATH(work(), message);
#endif
    }
}

TEST_F(Controls, GridAndDataSetKeepInStep) {
    User.SelectRow("Anlasser");
    EXPECT_EQ(Text("Name"), "Anlasser");
    Grid->OrderBy(*Devices.FieldByName("Name"), true);
    EXPECT_EQ(Grid->currentIndex().row(), 0);
    User.Key("Strg+Ende");
    EXPECT_EQ(Text("Name"), "Bohrer");

    Devices.FieldByName("Name")->Required = true;
    User.Type("Name", "");
    User.SelectRow("Anlasser");
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("Name")));
    EXPECT_EQ(Grid->currentIndex().row(), 1);
}

TEST_F(Controls, GridEditsInPlace) {
    Grid->SetOptions(kGO_Editing | kGO_Insert);
    User.SelectRow("Anlasser");
    for (const char* key : {"Down", "7", "8", "Tab", "Up"})
        User.Key(key);
    EXPECT_EQ(Devices.State(), kDS_Browse);
    EXPECT_EQ(User.Rows().last().first(), "78");
    EXPECT_EQ(Text("Name"), "Anlasser");
}

TEST_F(Controls, GridMakesRoomForTheBoldTextOfAMarkedCell) {
    TMemTable reports;
    reports.AddField("Ergebnis", kFT_String);
    reports.AppendRecord({"Bestanden"});
    reports.AppendRecord({"Nicht bestanden, Mängel"});
    TDataSource source{nullptr, &reports};
    Grid->OnCellStyle = [](int row, const TField&, CCellStyle& style) { style.Bold = row >= 1; };
    Grid->SetDataSource(&source);
    Settle();
    QFont bold = Grid->font();
    bold.setBold(true);
    EXPECT_GE(Grid->columnWidth(0),
              QFontMetrics(bold).horizontalAdvance("Nicht bestanden, Mängel") + 2 * CGridDelegate::kPadding);
    // A longer text that comes later, as a new test does in an open list, widens the column too.
    reports.AppendRecord({"Nicht bestanden, Mängel am Gehäuse"});
    Settle();
    EXPECT_GE(Grid->columnWidth(0),
              QFontMetrics(bold).horizontalAdvance("Nicht bestanden, Mängel am Gehäuse") + 2 * CGridDelegate::kPadding);
    Grid->SetDataSource(&Source);
}

/// A cell's text shows as the painter shows a line cut off to its width, also when another cell has shown it before.
TEST(GridDelegate, DrawsACellsTextAsThePainterDoes) {
    struct CCase {
        QString Text;
        Qt::Alignment Alignment;
        int Width;
        bool Bold;
    } cases[] = {
        {"Bohrmaschine", Qt::AlignLeft, 160, false},
        {"Bohrmaschine mit Schlagwerk und Koffer", Qt::AlignLeft, 90, false},
        {"12.345", Qt::AlignRight, 80, false},
        {"1234567890123", Qt::AlignRight, 40, false},
        {"Ja", Qt::AlignHCenter, 50, true},
        {"Nicht bestanden, Mängel", Qt::AlignLeft, 200, true},
        {"Kabel\tdefekt\r\nerneuert", Qt::AlignLeft, 200, false},
        {"  eingerückt  ", Qt::AlignRight, 120, false},
        {"", Qt::AlignLeft, 60, false},
        {"Prüfgerät", Qt::AlignLeft, 0, false},
    };
    CCellTexts texts;
    const auto paint = [&texts](const CCase& cell, bool byDelegate) {
        QImage image(240, 24, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        QFont font = painter.font();
        font.setBold(cell.Bold);
        painter.setFont(font);
        const QRect area(CGridDelegate::kPadding, 0, cell.Width, image.height());
        const Qt::Alignment alignment = cell.Alignment | Qt::AlignVCenter;
        if (byDelegate)
            texts.Draw(painter, area, alignment, cell.Text);
        else
            painter.drawText(area, int(alignment) | Qt::TextSingleLine,
                             painter.fontMetrics().elidedText(cell.Text, Qt::ElideRight, area.width()));
        return image;
    };
    for (int round = 0; round < 2; ++round)
        for (const CCase& cell : cases)
            EXPECT_TRUE(paint(cell, true) == paint(cell, false)) << cell.Text.toStdString() << ", " << cell.Width;
}

TEST_F(Controls, GridKeepsItsLayoutOverReopening) {
    Devices.Close();
    Grid->LoadLayout("Termin:150:1,Gone:5:1,rubbish,Name:0:0");
    Devices.Open();
    EXPECT_EQ(Grid->VisibleFields().front()->FieldName, "Termin");
    EXPECT_TRUE(Grid->isColumnHidden(0));
    Grid->setColumnWidth(1, 160);
    EXPECT_THAT(Grid->SaveLayout().toStdString(), testing::StartsWith("Termin:160:1,Name:0:0,"));
}

} // namespace

TEST_F(Controls, ALookupsListOpensAndIsSearchedFromTheKeyboardAndTabReachesItsButton) {
    User.Focus("Status");
    User.Key("Tab");
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "Clear") << "the button follows its text";
    User.Key("Umschalt+Tab");
    User.Key("g");
    EXPECT_EQ(Status->Text(), "gesperrt");
    User.Key("Tab");
    User.Key("Tab");
    EXPECT_EQ(Devices.FieldByName("Status")->AsInteger(), 2) << "typing takes the entry";
}

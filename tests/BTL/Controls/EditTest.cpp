#include "BTL/Controls/DrawText.h"
#include "BTL/Controls/TextVerifier.h"
#include "tests/support/Test.h"
#include "ui_EditForm.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QToolButton>

namespace {

/// A window with an edit for the whole numbers from 1 to 10, a plain edit and a label.
class Edit : public testing::Test, protected Ui::EditForm {
protected:
    Edit() {
        setupUi(&fWindow);
        fWindow.show();
        fWindow.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&fWindow));
    }

    QString TypeAndLeave(TCTL_Edit::EEditValueType type, const QString& keys) {
        fEdit->SetValueType(type);
        fEdit->clear();
        fEdit->setFocus();
        QTest::keyClicks(fEdit, keys);
        fOther->setFocus();
        return fEdit->text();
    }

    QToolButton* Button(EControlButton kind) { return fEdit->findChild<QToolButton*>(QString("fEdit_B%1").arg(kind)); }

    void Drop(const QStringList& files) {
        QMimeData data;
        data.setUrls(QUrl::fromStringList(QStringList(files).replaceInStrings("/x/", "file:///x/")));
        QDragEnterEvent enter({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(fOther, &enter);
        QDropEvent drop({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, {});
        if (enter.isAccepted())
            QApplication::sendEvent(fOther, &drop);
    }

    QWidget fWindow;
};

void ExpectVerdicts(const BTL::ATextVerifier& verifier, const QStringList& valid, const QStringList& invalid) {
    for (const QString& text : valid + invalid)
        EXPECT_EQ(verifier.IsValid(text), valid.contains(text)) << text.toStdString();
}

bool ShowsRed(QWidget* control) {
    const QImage image = control->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == QColor(Qt::red))
                return true;
    return false;
}

} // namespace

TEST(TextVerifier, KnowsWhatMayBeTyped) {
    ExpectVerdicts(BTL::CNumberTextVerifier(1, 2), {"12", "+5", "-", "  12"}, {"", "12 ", "1.5", "12a", "--"});
    ExpectVerdicts(BTL::CFloatTextVerifier(0, 0), {"1,5", "1.5", "3,", "+"}, {"", "1,5,", "x"});
    ExpectVerdicts(BTL::CUnitTextVerifier("EUR"), {"1,5 EUR", "EUR2", "2"}, {"", "EUR", "1EUREUR"});
    ExpectVerdicts(BTL::CTimeTextVerifier(), {"", "7", "7:", "7:30", "23:59:999", "99:_"},
                   {"24:00", "7:60", ":30", "7::", "1:2:3:", "1:2:3:4", "-1"});
    ExpectVerdicts(BTL::CDateTextVerifier(), {"", "1.2.", "31.12.2024", "1_.__.____"}, {"1.2.3.4", "abc", "1.x"});
}

TEST_F(Edit, CompletesTheValueWhenItIsLeft) {
    const QDate today = QDate::currentDate();
    const auto date = [&](int month, int day) { return QDate(today.year(), month, day).toString("dd.MM.yyyy"); };
    const std::tuple<TCTL_Edit::EEditValueType, QString, QString> cases[] = {
        {TCTL_Edit::kEVT_Int, "50", "10"},
        {TCTL_Edit::kEVT_Int, "-3", "1"},
        {TCTL_Edit::kEVT_Int, "-", "0"},
        {TCTL_Edit::kEVT_Int, "", ""},
        {TCTL_Edit::kEVT_Float, "3,", "3"},
        {TCTL_Edit::kEVT_Float, "2.5x", "2.5"},
        {TCTL_Edit::kEVT_Currency, "7x,5", "7,5"},
        {TCTL_Edit::kEVT_Time, "25:61", "2:6"},
        {TCTL_Edit::kEVT_Date, "", date(today.month(), today.day())},
        {TCTL_Edit::kEVT_Date, "31", date(today.month(), today.daysInMonth())},
        {TCTL_Edit::kEVT_Date, "29.2", date(2, QDate::isLeapYear(today.year()) ? 29 : 28)},
        {TCTL_Edit::kEVT_Date, "31.2.2024", "29.02.2024"},
        {TCTL_Edit::kEVT_Date, "1_.2.", "1_.2"},
    };
    for (const auto& [type, keys, expected] : cases)
        EXPECT_EQ(TypeAndLeave(type, keys), expected) << keys.toStdString();
}

TEST_F(Edit, TakesBackAKeyThatSpoilsTheValue) {
    QStringList announced;
    Platform::Connect(fEdit, &TCTL_Edit::Changed, fEdit, [&] { announced += fEdit->text(); });
    fEdit->SetIntValue(1234);
    fEdit->setSelection(3, -2);
    QTest::keyClicks(fEdit, "a");
    EXPECT_EQ(fEdit->GetIntValue(), 1234);
    EXPECT_EQ(fEdit->selectedText(), "23");
    EXPECT_EQ(fEdit->cursorPosition(), 1);

    fEdit->Required = true;
    fEdit->selectAll();
    QTest::keyClick(fEdit, Qt::Key_Delete);
    fEdit->insert("pasted");
    EXPECT_THAT(announced, ElementsAre("1234", "1234", "1234", ""));
}

TEST_F(Edit, HasButtonsThatFollowItInTheTabOrder) {
    fEdit->setFocus();
    for (QWidget* next : QList<QWidget*>{Button(kCB_Ellipsis), Button(kCB_Clear), fOther}) {
        QTest::keyClick(fWindow.focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(fWindow.focusWidget(), next);
    }

    int choices = 0;
    fEdit->Buttons.OnEllipsisButtonClick = [&](QObject* sender) { choices += sender == fEdit; };
    QTest::mouseClick(Button(kCB_Ellipsis), Qt::LeftButton);
    fEdit->setText("5");
    QTest::mouseClick(Button(kCB_Clear), Qt::LeftButton);
    EXPECT_EQ(fEdit->text(), "");

    fEdit->Buttons.OnButtonClick = [](QObject*, EControlButton, bool& doDefault) { doDefault = false; };
    QTest::mouseClick(Button(kCB_Ellipsis), Qt::LeftButton);
    EXPECT_EQ(choices, 1);

    fEdit->Buttons.SetVisibleButtons({kCB_Open});
    EXPECT_EQ(Button(kCB_Clear), nullptr);
    EXPECT_EQ(Button(kCB_Open)->geometry().right(), fEdit->rect().right());
}

TEST_F(Edit, TakesDroppedFiles) {
    Drop({"/x/a"});
    EXPECT_EQ(fOther->text(), "");

    QStringList reported;
    fOther->AfterDropFiles = [&](QObject*, const QStringList& files) { reported = files; };
    fOther->DragAcceptFiles = true;
    Drop({"/x/a b"});
    Drop({"/x/c", "/x/d"});
    EXPECT_EQ(fOther->text(), "/x/a b");
    EXPECT_THAT(reported, ElementsAre("/x/c", "/x/d"));

    fOther->DragAcceptMultiFiles = true;
    Drop({"/x/a b"});
    EXPECT_EQ(fOther->text(), R"("/x/a b")");
    Drop({"/x/c", "/x/d,e"});
    EXPECT_EQ(fOther->text(), R"(/x/c,"/x/d,e")");
}

TEST_F(Edit, PaintsMarksOnlyWhereTheyAreAskedFor) {
    fLabel->setText("#cr███");
    fOther->setText("#cr███");
    QApplication::processEvents();
    EXPECT_TRUE(ShowsRed(fLabel));
    EXPECT_FALSE(ShowsRed(fOther));

    fLabel->SetTextHasAttributes(false);
    fOther->SetTextHasAttributes(true);
    EXPECT_FALSE(ShowsRed(fLabel));
    EXPECT_TRUE(ShowsRed(fOther));
    Form(fWindow).Screenshot("Edit");
    fOther->setFocus();
    EXPECT_FALSE(ShowsRed(fOther));
}

TEST(StyledText, IsSplitAtItsMarks) {
    const std::pair<QString, QString> cases[] = {
        {"", ""},
        {"H#cr2#r0", "H|2:#ff0000|0"},
        {"#cbx#c?y", "x:#0000ff|y:#0000ff"},
        {"5 #Ym\\W", "5 |μ|Ω"},
        {"#y3abcdef#y0x#y9a", "αβχ|def|x|α"},
        {"#sbX#siY#snZ#q1", "X:b|Y:b:i|Z"},
        {"a##b##", "a|#|b"},
        {"a#r", "a|r"},
        {"a\\", "a"},
    };
    for (const auto& [text, expected] : cases) {
        const BTL::COutletList list(text, QFont(), Qt::black);
        QStringList parts;
        for (const auto& outlet : list.Outlets())
            parts += outlet.Text + (outlet.Font.bold() ? ":b" : "") + (outlet.Font.italic() ? ":i" : "") +
                     (outlet.Color == Qt::black ? "" : ':' + outlet.Color.name());
        EXPECT_EQ(parts.join('|'), expected);
    }
}

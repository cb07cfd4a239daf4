#include "Platform/Exception.h"
#include "Platform/Menu.h"
#include "tests/Platform/SampleForm.h"
#include "tests/support/Test.h"

#include <QDialog>
#include <QTest>

using namespace Platform;

namespace {

TEST(ModalForm, StepsAsideForAChooserAndIsStillInItsLoop) {
    TSampleForm list, chooser;
    SetOnClick(list.Work, [&] {
        list.Hide();
        EXPECT_EQ(chooser.ShowModal(), kMR_Cancel);
        list.Show();
    });
    InNextDialog([&](Form& dialog) {
        InNextDialog([&](Form& inner) {
            EXPECT_TRUE(list.IsModal() && !list.IsVisible());
            inner.Key("Esc");
        });
        dialog.Press("Arbeiten");
        EXPECT_TRUE(list.IsActive());
        dialog.Type("Kürzel", "Prüf €");
        dialog.Key("Eingabe");
    });
    EXPECT_EQ(list.ShowModal(), kMR_Ok);
    EXPECT_EQ(list.Edit->text(), "Prüf €");
    EXPECT_THAT(list.Events, ElementsAre("show", "aside", "back", "close", "hide"));
}

TEST(ModalForm, StaysOpenWhenItsHandlersRefuseOrFail) {
    TSampleForm form;
    InNextDialog([&](Form& dialog) {
        SetOnClick(form.Ok, [] { throw Exception("Speichern fehlgeschlagen"); });
        dialog.Press("OK");
        SetOnClick(form.Ok, [&] {
            ShowWarning("Kürzel fehlt");
            form.SetModalResult(kMR_None);
        });
        dialog.Press("OK");
        form.OnCloseQuery = [](QObject*, bool& canClose) { canClose = Confirm("Verwerfen?"); };
        AnswerNext(kMR_No);
        dialog.Close();
        AnswerNext(kMR_Yes);
        dialog.Press("Abbrechen");
    });
    EXPECT_EQ(form.ShowModal(), kMR_Cancel);
    EXPECT_THAT(Messages(), ElementsAre("Speichern fehlgeschlagen", "Kürzel fehlt", "Verwerfen?", "Verwerfen?"));
}

TEST(ModalForm, SurvivesAFailedShowAndItsOwnDestruction) {
    auto form = std::make_unique<TSampleForm>();
    form->OnShow = [](QObject*) { throw Exception("kaputt"); };
    EXPECT_THROW(form->ShowModal(), Exception);
    EXPECT_FALSE(form->IsVisible() || ModalForm());

    form->OnShow = nullptr;
    InNextDialog([&](Form&) { form.reset(); });
    EXPECT_EQ(form->ShowModal(), kMR_Cancel);
}

TEST(ModalForm, BlocksEarlierFormsButNotToolWindows) {
    TSampleForm start, tool, list;
    tool.SetStayOnTop(true);
    start.Show();
    tool.Show();
    InNextDialog([&](Form& dialog) {
        QTest::keyClicks(start.Edit, "x");
        start.close();
        Form(tool).Type("Kürzel", "y");
        dialog.Press("OK");
    });
    list.ShowModal();
    Form(start).Focus("Kürzel");
    Form(start).Key("z");
    EXPECT_EQ(start.Edit->text() + tool.Edit->text(), "zy");
}

TEST(ModalForm, GivesTheKeyboardBackToTheFormBelowNotToAToolWindowBesideIt) {
    TSampleForm list, tool, dialog;
    tool.SetStayOnTop(true);
    tool.Show();
    list.Show();
    Form(list).Focus("Kürzel");
    InNextDialog([&](Form& shown) { shown.Press("Abbrechen"); });
    dialog.ShowModal();
    Settle();
    EXPECT_EQ(QApplication::activeWindow(), &list);
    EXPECT_EQ(QApplication::focusWidget(), list.Edit);
    EXPECT_EQ(ActiveForm(), &list);
}

/// True where a push button of the form lies under the window.
bool CoversAButton(const QWidget& window, const QWidget& form) {
    return std::ranges::any_of(form.findChildren<QPushButton*>(), [&](const QPushButton* button) {
        return QRect(button->mapToGlobal(QPoint()), button->size()).intersects(window.frameGeometry());
    });
}

TEST(ModalForm, OpensWithNoToolWindowOverItsButtons) {
    TSampleForm list, tool, dialog;
    tool.SetStayOnTop(true);
    dialog.setGeometry(300, 200, 360, 240);
    for (const bool overButtons : {true, false}) {
        SCOPED_TRACE(overButtons);
        list.Show();
        tool.setGeometry(overButtons ? QRect(320, 300, 200, 120) : QRect(10, 10, 150, 80));
        tool.Show();
        const QRect before = tool.frameGeometry();
        InNextDialog([&](Form& shown) {
            EXPECT_FALSE(CoversAButton(tool, dialog));
            EXPECT_TRUE(tool.isVisible());
            EXPECT_TRUE(dialog.screen()->availableGeometry().contains(tool.frameGeometry()));
            // Only a window in the way moves.
            EXPECT_EQ(tool.frameGeometry() == before, !overButtons);
            if (const QString folder = qEnvironmentVariable("VX_SCREENSHOTS"); overButtons && !folder.isEmpty())
                dialog.screen()->grabWindow(0).save(folder + "/ToolWindowBesideDialog.png");
            shown.Press("Abbrechen");
        });
        dialog.ShowModal();
        tool.Hide();
    }
    // A tool window that opens over the buttons of the form in front opens beside it.
    dialog.Show();
    tool.setGeometry(320, 300, 200, 120);
    tool.Show();
    EXPECT_FALSE(CoversAButton(tool, dialog));
    dialog.Hide();

    // So do Qt's own dialogs, a question or a file dialog.
    QDialog question;
    question.setGeometry(300, 200, 360, 240);
    (new QPushButton("Ja", &question))->setGeometry(20, 200, 100, 30);
    tool.setGeometry(320, 380, 200, 120);
    InNextDialog([&](Form&) {
        EXPECT_FALSE(CoversAButton(tool, question));
        question.reject();
    });
    RunDialog(question);
}

TEST(Application, TerminateEndsAllLoopsWithoutAsking) {
    // A terminated application is of no use to further tests.
    GTEST_FLAG_SET(death_test_style, "fast");
    const auto run = [] {
        TSampleForm outer, inner;
        outer.OnCloseQuery = [](QObject*, bool& canClose) { canClose = false; };
        SetOnClick(outer.Work, [&] { inner.ShowModal(); });
        InNextDialog([](Form& dialog) { dialog.Press("Arbeiten"); });
        InNextDialog([](Form&) { TApplication::Get()->Terminate(); });
        const bool isCancelled = outer.ShowModal() == kMR_Cancel;
        TApplication::Get()->Run();
        std::_Exit(isCancelled && !testing::Test::HasFailure() ? 0 : 1);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

TEST(Form, OtherCodeFindsComponentsAndTakesOverTheirHandlers) {
    TSampleForm form;
    SetOnClick(form.Import, [&] { form.Events << "import"; });
    form.Show();

    TForm* found = FindForm("SAMPLE");
    EXPECT_EQ(found->FindComponent("fbtn_work"), form.Work);
    EXPECT_EQ(NameOf(found->MainMenu()->actions().first()), "FMenu_Data");
    QAction* item = FindMenuItem(found->MainMenu(), "FMenu_Import");
    item->setShortcut(TextToShortCut("Strg+F10"));
    OnClick(item) = [&, previous = OnClick(item)](QObject* sender) {
        form.Events << "hook";
        previous(sender);
        OnClick(item) = previous;
    };
    found->OnHide = [&](QObject*) { form.Events << "replaced"; };

    Form(form).Key("Strg+F10");
    Form(form).Menu("Daten > Import");
    Form(form).Close();
    EXPECT_THAT(form.Events, ElementsAre("show", "hook", "import", "import", "close", "replaced"));
}

TEST(Menu, ItemsGainSubItemsAndMove) {
    TSampleForm form;
    SubMenu(form.Import)->addAction("CSV")->setObjectName("Csv");
    QAction* last = SubMenu(form.Import)->addAction("XML");
    SetMenuIndex(last, 0);
    EXPECT_EQ(MenuIndex(FindMenuItem(form.MainMenu(), "Csv")), 1);
    EXPECT_EQ(FindMenuItem(form.MainMenu(), "FMenu_Import"), form.Import);
}

TEST(Menu, ShortcutsAreReadFromGermanAndEnglishTexts) {
    EXPECT_EQ(TextToShortCut("strg + Umschalt+Entf"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete));
    EXPECT_EQ(ShortCutToText(TextToShortCut("Ctrl+Shift+PgDown")), "Strg+Umsch+BildAb");
    for (const QString text : {"", "Strg+", "Unsinn", "Foo+F1"})
        EXPECT_TRUE(TextToShortCut(text).isEmpty()) << text.toStdString();
}

TEST(Application, SpeaksGermanAndFindsItsIcons) {
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
    EXPECT_FALSE(Icon("document-new").pixmap(16).isNull());
}

} // namespace

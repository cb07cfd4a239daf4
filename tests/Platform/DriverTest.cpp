// The window driver of tests/support, on which every window's test relies.

#include "tests/Platform/SampleForm.h"
#include "tests/support/Test.h"

#include <QListWidget>

#include <gtest/gtest-spi.h>

using namespace Platform;

namespace {

TEST(Driver, FailsInsteadOfHanging) {
    TSampleForm form;
    EXPECT_NONFATAL_FAILURE(form.ShowModal(), "not expected");
    EXPECT_NONFATAL_FAILURE(Confirm("Wirklich?"), "not expected");
    InNextDialog([](Form&) {});
    EXPECT_NONFATAL_FAILURE(form.ShowModal(), "left open");
    form.Ok->setEnabled(false);
    InNextDialog([](Form& dialog) { dialog.Press("OK"); });
    EXPECT_NONFATAL_FAILURE(form.ShowModal(), "disabled");
    AnswerNext(kMR_Yes);
    EXPECT_NONFATAL_FAILURE(FinishDialogs(), "not asked");
}

TEST(Driver, WorksPagesListsAndPopups) {
    TSampleForm sample;
    auto* combo = new QComboBox;
    combo->addItems({"I", "II"});
    sample.Layout->addRow(new QLabel("Klasse"), combo);
    auto* list = new QListWidget;
    list->addItems({"Bohrer", "Säge"});
    auto* pages = new QTabWidget;
    pages->addTab(new QCheckBox("Aktiv"), "Allgemein");
    pages->addTab(list, "Geräte");
    sample.Layout->addRow(pages);
    Connect(combo, &QComboBox::textActivated, &sample, [&](const QString& text) { sample.Events << text; });
    Connect(list, &QListWidget::itemDoubleClicked, &sample,
            [&](QListWidgetItem* item) { sample.Events << item->text(); });
    sample.Work->setIcon(Icon("document-new"));
    SetOnClick(sample.Work, [&] {
        QMenu menu;
        menu.addAction("Kopieren");
        sample.Events << menu.exec(QPoint())->text();
    });
    sample.Show();

    Form form(sample);
    form.Choose("Klasse", "II");
    form.Check("Aktiv");
    EXPECT_TRUE(form.IsChecked("Aktiv"));
    EXPECT_THROW(form.SelectRow("Säge"), std::runtime_error);
    form.Page("Geräte");
    form.DoubleClickRow("Säge");
    ChooseInNextPopup("Kopieren");
    form.Press("fBtn_Work");
    form.Screenshot("Driver");
    EXPECT_EQ(form.Text("Klasse"), "II");
    EXPECT_THAT(sample.Events, ElementsAre("show", "II", "Säge", "Kopieren"));
}

} // namespace

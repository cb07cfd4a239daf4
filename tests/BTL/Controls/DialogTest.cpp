#include "BTL/Controls/CTL_Label.h"
#include "BTL/Controls/DLG_EditString.h"
#include "BTL/Controls/ProgressDialog.h"
#include "BTL/Cursor.h"
#include "tests/support/Test.h"

#include <QWindow>

namespace {

bool HourGlassShows() {
    const BTL::CHourGlassCursor cursor;
    return QApplication::overrideCursor() != nullptr;
}

} // namespace

TEST(EditStringDialog, AcceptsOnlyWhatItsRulesAllow) {
    TDLG_EditString dialog;
    dialog.FAllowUnchanged = false;
    dialog.FCaseSensitive = false;
    InNextDialog([](Form& form) {
        EXPECT_FALSE(form.IsVisible("Hilfe"));
        for (const QString text : {"alt", "ALT", "", "neu"}) {
            form.Type("fEdit", text);
            EXPECT_EQ(form.IsEnabled("OK"), text == "neu");
        }
        form.Screenshot("EditString");
        form.Key("Eingabe");
    });
    QString text = "alt";
    EXPECT_TRUE(dialog.Execute("Name", text));
    EXPECT_EQ(text, "neu");

    InNextDialog([](Form& form) {
        EXPECT_FALSE(form.IsEnabled("OK"));
        form.Type("fEdit", "verworfen");
        form.Press("Abbrechen");
    });
    EXPECT_FALSE(dialog.Execute(text));
    EXPECT_EQ(text, "neu");
}

TEST(Progress, IsCancelledAboveAModalFormAndGoesWithItsScope) {
    TForm modal;
    int heard = 0;
    const auto work = [&] {
        BTL::CProgressDialog progress;
        progress.Prepare(100'000, true, true, "Lauf", "...");
        progress.setOnUserCancel([&](QObject*) { ++heard; });
        progress.Start();
        EXPECT_EQ(progress.Form().windowHandle()->transientParent(), modal.windowHandle());
        EXPECT_FALSE(HourGlassShows());
        for (int i = 0; i < 1000; ++i)
            progress.IncPosition();
        EXPECT_EQ(progress.Form().GetPosition(), 1000);

        Platform::Defer(&modal, [&] { Form(progress.Form()).Press("Abbrechen"); });
        while (true)
            progress.IncPosition();
    };
    InNextDialog([&](Form&) {
        EXPECT_THROW(work(), EProgressException);
        EXPECT_THAT(Platform::Forms(), ElementsAre(&modal));
        modal.SetModalResult(kMR_Ok);
    });
    EXPECT_EQ(modal.ShowModal(), kMR_Ok);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(HourGlassShows());
}

TEST(Progress, EscapeAndTheCloseBoxCancelButSteppingAsideDoesNot) {
    BTL::CProgressDialog progress;
    TProgressDLG& form = progress.Form();
    progress.Prepare(2, false, true, "Lauf");
    progress.Start();
    form.Hide();
    form.Show();
    EXPECT_FALSE(progress.getUserCancel());

    Platform::Defer(&form, [&] { Form(form).Key("Esc"); });
    EXPECT_TRUE(progress.getUserCancel());
    EXPECT_NO_THROW(progress.IncPosition(5));
    EXPECT_EQ(form.GetPosition(), 2);
    progress.Stop();
    EXPECT_FALSE(form.isVisible());

    progress.Start();
    EXPECT_FALSE(progress.getUserCancel());
    form.close();
    EXPECT_TRUE(progress.getUserCancel());
}

TEST(Progress, FitsItsContent) {
    const QStringList lines{"Zeile"};
    gProgressDLG->Prepare(5, false, true, "Lauf", "Geräte werden geprüft", "...", &lines, 450);
    gProgressDLG->Start();
    gProgressDLG->SetPosition(2);
    const QSize full = gProgressDLG->size();
    EXPECT_EQ(full.width(), 450);
    Form(*gProgressDLG).Screenshot("Progress");

    gProgressDLG->SetText2(QString(80, 'x'));
    EXPECT_GE(gProgressDLG->Label2().width(), gProgressDLG->Label2().sizeHint().width());

    gProgressDLG->Prepare(0, false, false, "Lauf", "Text");
    EXPECT_LT(gProgressDLG->height(), full.height() / 2);
    for (const char* name : {"fProgressBar", "fLabel2", "fMemo", "fBtn_Cancel", "fBtn_Ok"})
        EXPECT_FALSE(Form(*gProgressDLG).IsVisible(name)) << name;
}

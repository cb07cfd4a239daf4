#include "BTL/Controls/DLG_EditString.h"
#include "BTL/Cursor.h"
#include "BTL/FormCreator.h"
#include "BTL/Scopes.h"
#include "Platform/Exception.h"
#include "tests/support/Test.h"

/// Notes the steps of its life.
class TSampleForm : public TForm {
    Q_OBJECT
public:
    static inline QStringList smSteps;
    static inline bool smFails = false;

    void AfterConstruction() override {
        if (smFails)
            throw EAbort();
        smSteps << "created";
    }
    void BeforeDestruction() override { smSteps << "freed"; }
};

/// A form of this program that builds on a form of the base library.
class TSampleEditString : public TDLG_EditString {
    Q_OBJECT
};

namespace {

TEST(FormCreator, CreatesOnceAndFreesWhatItOwns) {
    TSampleForm* variable = nullptr;
    {
        BTL::GAuto_FormCreator<TSampleForm> creator(variable);
        TSampleForm::smFails = true;
        EXPECT_THROW(creator.CreateForm(), EAbort);
        EXPECT_EQ(variable, nullptr);
        TSampleForm::smFails = false;

        const TSampleForm* form = creator.CreateForm();
        EXPECT_EQ(variable, form);
        InNextDialog([](Form& dialog) { dialog.Close(); });
        EXPECT_EQ(creator.ShowModal(), kMR_Cancel);
        delete variable;
        EXPECT_FALSE(creator.IsCreated());
        creator.CreateForm();
    }
    EXPECT_EQ(variable, nullptr);
    EXPECT_THAT(TSampleForm::smSteps, ElementsAre("created", "created", "freed"));
    ASSERT_NE(BTL::FindClassModule("TEST_BTL"), nullptr);
    EXPECT_THAT(BTL::FindClassModule("TEST_BTL")->Classes.keys(), ElementsAre("TSampleForm"));
}

TEST(FormCreator, LeavesFormsToTheApplicationOnceItHasAMainForm) {
    // Outlives the application object, as the global creators do.
    static BTL::GAuto_FormCreator<TSampleForm> global(true);
    global.CreateForm();
    EXPECT_EQ(TApplication::Get()->MainForm(), nullptr);

    const QObject* mainForm = BTL::GAuto_FormCreator<TSampleForm>().CreateForApplication();
    EXPECT_EQ(TApplication::Get()->MainForm(), mainForm);
    const QPointer<TForm> left = BTL::GAuto_FormCreator<TSampleForm>().CreateForm();
    const QPointer<TForm> local = BTL::GAuto_FormPtr<TSampleForm>().CreateForm();
    EXPECT_TRUE(left && !local);
}

TEST(FormCreator, RegistersEachAncestorUnderItsOwnModule) {
    const BTL::GAuto_FormCreator<TSampleEditString> creator;
    ASSERT_NE(BTL::FindClassModule("libvx_btl.so"), nullptr);
    EXPECT_TRUE(BTL::FindClassModule("libVX_BTL.so")->Classes.contains("TDLG_EditString"));
    EXPECT_TRUE(BTL::FindClassModule("Test_BTL")->Classes.contains("TSampleEditString"));
}

TEST(Scopes, HideAModalFormWithoutEndingIt) {
    TForm form;
    InNextDialog([&](Form& dialog) {
        {
            const BTL::CHideForm hidden(&form);
            const BTL::CHideForm again(&form);
            EXPECT_TRUE(hidden.GetFormW() && !again.GetFormW() && !form.isVisible());
        }
        EXPECT_TRUE(dialog.IsOpen());
        form.SetModalResult(kMR_Yes);
    });
    EXPECT_EQ(form.ShowModal(), kMR_Yes);
}

TEST(Scopes, RestoreTheCursor) {
    {
        const BTL::CHourGlassCursor outer;
        { const BTL::CHourGlassCursor inner; }
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    }
    BTL::AHourGlassCursor::EndSuppress();
    BTL::AHourGlassCursor::BeginSuppress();
    const BTL::CHourGlassCursor suppressed;
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    BTL::AHourGlassCursor::EndSuppress();
}

} // namespace

#include "FormTests.moc"

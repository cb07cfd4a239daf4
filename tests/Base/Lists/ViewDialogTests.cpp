#include "Base/Forms/ViewDialog.h"
#include "Data/Controls/TCTL_DBGrid.h"
#include "RO/Database.h"
#include "tests/support/Database.h"
#include "tests/support/Test.h"

#include <QPushButton>

namespace {

constexpr int kDevice = 10;

/// The device table with three devices, and what the view shows of it.
class ViewDialog : public CDatabaseTest {
protected:
    static TCTL_DBGrid* Grid(const Form& view) { return view.Window()->findChild<TCTL_DBGrid*>("fGrid"); }
    static QStringList Columns(const Form& view) {
        QStringList names;
        for (const TField* field : Grid(view)->VisibleFields())
            names << field->FieldName;
        return names;
    }
    static QString Current(const Form& view) {
        const TCTL_DBGrid* grid = Grid(view);
        return grid->model()->index(grid->currentIndex().row(), Columns(view).indexOf("DEV_NO")).data().toString();
    }

    const RO::CObjectDef& fDef = Database.Def().getItem(kDevice);
    const DB::TID fA1 = GivenDevice("A-1"), fA2 = GivenDevice("A-2", {{"SERIAL_NO", "S-2"}}), fB1 = GivenDevice("B-1");
};

TEST_F(ViewDialog, ShowsEveryStoredColumnOfTheTableReadOnlyOnTheRecordUnderTheCaption) {
    RO::CViewDialogParameters parameters(Database, kDevice);
    parameters.Caption = "Arbeitsmittel [DEVICE]";
    parameters.ID = fA2;
    parameters.LocateID = true;
    QStringList stored;
    for (int field = 0; field < fDef.TableFieldCount; ++field)
        stored << fDef.Fields[field].Name;
    ASSERT_TRUE(stored.contains("RA_INSERT_USER_NO")); // The bookkeeping, which the lists hide, shows here.

    InNextDialog([&](Form& view) {
        EXPECT_EQ(view.Title(), "Arbeitsmittel [DEVICE]");
        EXPECT_EQ(Columns(view), stored);
        EXPECT_EQ(Current(view), "A-2");
        EXPECT_THAT(view.Rows(), testing::SizeIs(Count("DEVICE")));
        EXPECT_TRUE(Grid(view)->DataSet()->IsReadOnly());
        EXPECT_FALSE(Grid(view)->Options() & kGO_Editing);
        for (const char* key : {"F2", "X", "Einfg", "Strg+Entf"})
            view.Key(key);
        EXPECT_EQ(Grid(view)->DataSet()->State(), kDS_Browse);
        EXPECT_FALSE(view.IsVisible("fBtn_OK"));
        view.Screenshot("ViewDialog_Devices");
        view.Press("Schließen");
    });
    gRO_ViewDialog->Execute(parameters);
    EXPECT_EQ(Count("DEVICE where DEV_NO in ('A-1', 'A-2', 'B-1')"), 3);
    EXPECT_EQ(gRO_ViewDialog->DataSource()->DataSet(), nullptr); // The rows are gone with the view.
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(ViewDialog, ShowsTheChosenColumnsFromTheFirstRecordAndNothingOfAClassWithoutATable) {
    RO::CViewDialogParameters parameters(Database, kDevice);
    parameters.Columns = "serial_no, DEV_NO";
    parameters.ID = fB1;
    InNextDialog([&](Form& view) {
        EXPECT_EQ(view.Title(), fDef.DisplayLabel);
        EXPECT_EQ(Columns(view), QStringList({"DEV_NO", "SERIAL_NO"}));
        EXPECT_EQ(Current(view), Value("first 1 DEV_NO from DEVICE order by " + fDef.DefaultSorting).ToString());
        view.Close();
    });
    gRO_ViewDialog->Execute(parameters);

    // Opening nothing, it announces no dialog.
    gRO_ViewDialog->Execute(RO::CViewDialogParameters(Database, 999999));
}

} // namespace

#include "DB/Query.h"
#include "DB/TestSupport.h"
#include "Data/DataSetUtilities.h"
#include "tests/support/Firebird.h"
#include "tests/support/Test.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

TEST(TestSupport, ShowsWhatTheDatasetBehindAControlHolds) {
    CTempDatabase database(R"(
        create table T (ID bigint primary key, NAME varchar(20), PICTURE blob);
        insert into T values (1, 'Bohrmaschine', x'0102');)");
    TCTL_Query query(nullptr, &database);
    query.setSQL_Table("T");
    query.KeyField = "ID";
    query.UpdateTable = "T";
    query.DisplayName = "Geräte";
    query.Open();
    query.FieldByName("NAME")->DisplayLabel = "Bezeichnung";
    query.FieldByName("PICTURE")->Visible = false;
    TDataSource source(nullptr, &query);

    EXPECT_FALSE(DB::ExecuteTestSupport(&source, Qt::Key_I, Qt::ControlModifier | Qt::AltModifier));
    EXPECT_FALSE(DB::ExecuteTestSupport(&source, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
    InNextDialog([](Form& dialog) {
        const QString text = dialog.Text("Was der Datensatz hält, für eine Anfrage beim Support");
        EXPECT_THAT(text.toStdString(), HasSubstr("Datensatz: Geräte"));
        EXPECT_THAT(text.toStdString(), HasSubstr("Zustand: anzeigen"));
        EXPECT_THAT(text.toStdString(), HasSubstr("from T"));
        EXPECT_THAT(text.toStdString(), HasSubstr("NAME (Bezeichnung) = Bohrmaschine"));
        EXPECT_THAT(text.toStdString(), Not(HasSubstr("PICTURE")));
        dialog.Screenshot("TestSupport");
        dialog.Press("Kopieren");
        EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
        dialog.Press("Schließen");
    });
    EXPECT_TRUE(DB::ExecuteTestSupport(&source, Qt::Key_I, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
}

} // namespace

#include "Base/Services/Service.h"
#include "tests/vx/MasterData/Fixture.h"

#include <QLineEdit>

namespace {

/// A master table, and the field by which the tests tell its records apart.
struct CTable {
    int ClassNo;
    const char* Name;
    const char* Field;
    /// Another field that must be filled.
    const char* Required = nullptr;
    bool HasDefaultRecord = true;
};

const CTable kTables[] = {
    {VXRO::kCustomer, "CUSTOMER", "F_ACRONYM"},
    {VXRO::kLocation, "LOCATION", "LOCATION_NAME"},
    {VXRO::kCostCentre, "COST_CENTRE", "COST_CENTRE_NAME"},
    {VXRO::kDepartment, "T_DEPARTMENT", "F_NAME"},
    {VXRO::kManufacturer, "MANUFACTURER", "F_ACRONYM"},
    {VXRO::kTestEquipmentType, "T_TEST_EQUIPMENT_TYPE", "F_TYPE", "F_MANUFACTURER"},
    {VXRO::kTestEquipment, "T_TEST_EQUIPMENT", "F_SERIAL_NO", nullptr, false},
    {VXRO::kEmployee, "TE_EMPLOYEE", "F_LAST_NAME", nullptr, false},
    {VXRO::kDictionary, "T_DICTIONARY", "F_KEY", nullptr, false},
};

void PrintTo(const CTable& table, std::ostream* out) {
    *out << table.Name;
}

class MasterTable : public MasterData, public testing::WithParamInterface<CTable> {
protected:
    static QString Edit() { return QString("fE_") + GetParam().Field; }
    static TScript Typing(const QString& text) {
        return [=](Form& dialog) { dialog.Type(Edit(), text); };
    }

    QString Stored() {
        const QString names =
            QString("select %1 from %2 where %1 <> '-' order by 1").arg(GetParam().Field, GetParam().Name);
        QStringList all;
        for (auto rows = Connection.Select(names); rows.Next();)
            all << rows[0].ToString();
        return all.join(' ');
    }

    static void Create(Form& list, const QString& name) {
        InDialog(list, "Neu", [=](Form& dialog) {
            dialog.Type(Edit(), name);
            if (GetParam().Required)
                dialog.Type(QString("fE_") + GetParam().Required, "Metra");
            dialog.Screenshot(QString(GetParam().Name) + "_Dialog");
        });
    }
};

TEST_P(MasterTable, CreatesDuplicatesEditsAndDeletes) {
    Form list = ShowList(GetParam().ClassNo);
    Create(list, "Alpha");
    InDialog(list, "Duplizieren", Typing("Beta"));
    EXPECT_EQ(Stored(), "Alpha Beta");
    list.Screenshot(QString(GetParam().Name) + "_List");

    InDialog(list, "Bearbeiten", Typing("Gamma"));
    AnswerNext(kMR_Yes);
    InDialog(list, "Bearbeiten", Typing("Verworfen"), "Abbrechen");
    EXPECT_EQ(Stored(), "Alpha Gamma");
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("nicht gespeichert")));

    list.SelectRow("Alpha");
    AnswerNext(kMR_Yes);
    list.Menu("FMenuDelete");
    EXPECT_EQ(Stored(), "Gamma");
    EXPECT_THAT(TakeMessages(), testing::SizeIs(1));

    if (GetParam().HasDefaultRecord) {
        TBase_DB* module = TBase_DB::Of(GetParam().ClassNo);
        ASSERT_TRUE(module->LocateID(-1));
        EXPECT_FALSE(module->DLG_DeleteRecord());
        EXPECT_EQ(Count(GetParam().Name), 2);
        EXPECT_THAT(TakeMessages(), testing::SizeIs(1));
    }
}

TEST_P(MasterTable, ChangesNothingWithoutTheRights) {
    Form list = ShowList(GetParam().ClassNo);
    Create(list, "Alpha");
    list.Close();
    const CReader reader(Database.Def(), GetParam().ClassNo);
    list = ShowList(GetParam().ClassNo);
    list.SelectRow("Alpha");

    for (const char* command : {"FMenuInsert", "FMenuDup", "FMenuDelete"})
        EXPECT_FALSE(list.IsEnabled(command)) << command;
    for (const char* key : {"Einfg", "Entf", "Strg+Entf", "X"})
        list.Key(key);
    InNextDialog([](Form& dialog) {
        EXPECT_TRUE(dialog.Find<QLineEdit>(Edit())->isReadOnly());
        dialog.Close();
    });
    list.Menu("Bearbeiten");

    TBase_DB* module = TBase_DB::Of(GetParam().ClassNo);
    EXPECT_EQ(module->DLG_InsertRecord(), 0);
    EXPECT_EQ(module->DLG_DupRecord(), 0);
    EXPECT_FALSE(module->DLG_DeleteRecord());
    EXPECT_EQ(Stored(), "Alpha");
}

INSTANTIATE_TEST_SUITE_P(All, MasterTable, testing::ValuesIn(kTables));

TEST_F(MasterData, ANewExportFilterBelongsToNoCustomer) {
    TBase_DB::Of(VXRO::kCustomer)->LocateID(GivenCustomer("ACME"));
    VX::AService::GetService()->LocateCustID(Value("CUST_ID from CUSTOMER where F_ACRONYM = 'ACME'").ToInt64());
    Form filters = ShowList(VXRO::kExportFilter);
    InDialog(filters, "Neu", [](Form& dialog) { dialog.Type("fE_F_NAME", "Filiale"); });
    EXPECT_EQ(Count("T_EXPORT_FILTER where F_NAME = 'Filiale' and K_CUSTOMER_ID is null"), 1);
}

} // namespace

#include "Base/Services/Service.h"
#include "DB/Filter/FilterManager.h"
#include "Model/FirstStart.h"
#include "RO/CustomDefs.h"
#include "tests/vx/MasterData/Fixture.h"
#include "vx/MasterData/Customers/DB_Cust.h"
#include "vx/MasterData/Customers/VX_LST_Customer.h"
#include "vx/MasterData/Generators/VX_DLG_Generator.h"

namespace {

using testing::AllOf;
using testing::Each;

using Customers = MasterData;

TEST_F(Customers, ANewOneGetsItsDefaultsAndAnAcronymOfItsOwn) {
    GivenCustomer("ACME");
    Form list = ShowList(VXRO::kCustomer);
    InDialog(list, "Neu", [](Form& dialog) {
        dialog.Type("Kürzel", "ACME");
        dialog.Press("OK");
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("ACME")));
        dialog.Type("Kürzel", "Bolt");
        dialog.Choose("Anrede", "Frau");
        dialog.Choose("Land", "AUT");
        dialog.Page("Nr-Generatoren");
        EXPECT_FALSE(dialog.IsEnabled("Generatorwert ändern"));
        dialog.Screenshot("Customer_Generators");
    });
    EXPECT_EQ(
        Count("CUSTOMER where F_ACRONYM = 'Bolt' and CUST_NO = '0001' and SALUTATION = 'Frau' and COUNTRY = 'AUT' "
              "and STATUS = 0 and DEV_NO_FORMAT = '000000' and F_EVENT_NO_FORMAT is null"),
        1);
    EXPECT_EQ(Count("CUSTOMER where F_ACRONYM = 'ACME'"), 1);
}

TEST_F(Customers, TheCurrentOneDoesNotFollowTheListButShowsItsChanges) {
    Form list = ShowList(VXRO::kCustomer);
    const auto first = GivenCustomer("A", {{"DEV_NO_FORMAT", "A0"}, {"F_EVENT_NO_FORMAT", "AE0"}});
    GivenCustomer("B", {{"DEV_NO_FORMAT", "B0"}, {"F_EVENT_NO_FORMAT", "BE0"}});
    list.Menu("Aktualisieren");
    VX::AService& service = *VX::AService::GetService();
    ASSERT_TRUE(service.LocateCustID(first));
    EXPECT_FALSE(service.LocateCustID(first + 500));

    InDialog(list, "Bearbeiten", [](Form& dialog) {
        dialog.Page("Nr-Generatoren");
        dialog.Type("Inventar-Nr-Format", "N00");
    });
    list.SelectRow("B");
    EXPECT_EQ(service.GetCurCustID(), first);
    EXPECT_EQ(service.GetDevNoFormat(), "N00");
    EXPECT_EQ(service.GetEventNoFormat(), "BE0");
    EXPECT_EQ(service.GetCurCustNo(), "B");
}

TEST_F(Customers, ExportsCoverTheCustomersShown) {
    GivenDevice("1", {{"CUST_ID", GivenCustomer("A")}});
    GivenDevice("2", {{"CUST_ID", GivenCustomer("O'B")}});
    ShowList(VXRO::kCustomer);
    EXPECT_EQ(gVX_LST_Customer->GetOwnerCondition("CUST_ID"), "");
    gVX_LST_Customer->getFilterManager()->AddExpression({.FieldName = "F_ACRONYM", .Value = "O'B"});
    gVX_LST_Customer->getFilterManager()->ApplyFilter();
    EXPECT_EQ(Value("list(DEV_NO) from DEVICE where " + gVX_LST_Customer->GetOwnerCondition("CUST_ID")).ToString(),
              "2");
}

TEST_F(Customers, CountersTakeOnlyWholeNumbersOf32Bits) {
    const auto enter = [](const QString& text) {
        InNextDialog([=](Form& dialog) {
            dialog.Type("fE_GenValue", text);
            dialog.Screenshot("Generator");
            dialog.Press("OK");
        });
    };
    enter("41");
    EXPECT_TRUE(gVX_DLG_Generator->Execute("G_CUSTOMER_NO", 0));
    for (const char* bad : {"x", "2147483648"}) {
        enter(bad);
        EXPECT_FALSE(gVX_DLG_Generator->Execute("G_CUSTOMER_NO", 0));
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("nicht geändert")));
    }
    EXPECT_EQ(Connection.IncGenerator("G_CUSTOMER_NO", 0), 41);

    const auto customer = GivenCustomer("A");
    Form list = ShowList(VXRO::kCustomer);
    list.SelectRow("A");
    InDialog(list, "Bearbeiten", [&](Form& dialog) {
        dialog.Page("Nr-Generatoren");
        for (const char* text : {"77", "x"}) {
            enter(text);
            dialog.Press("Generatorwert ändern");
        }
    });
    EXPECT_EQ(VX::AService::GetService()->GenDevNo(customer), 78);
    EXPECT_FALSE(gVX_DLG_DevGenerator->Execute(customer + 500));
}

TEST_F(Customers, AnOptionLinksEachTableOfTheOrganisationWithThem) {
    struct CCase {
        int ClassNo;
        QString Table, Name, Owner;
        bool& Option;
        DB::TID (VX::AService::*Choose)(DB::TID, DB::TID);
    };
    VX::COptions& options = VX::COptions::Values;
    const auto first = GivenCustomer("Kunde A");
    const auto second = GivenCustomer("Kunde B");
    for (const CCase& c : {CCase{VXRO::kLocation, "LOCATION", "LOCATION_NAME", "CUST_ID", options.CustomerLocations,
                                 &VX::AService::ChooseLocationID},
                           CCase{VXRO::kCostCentre, "COST_CENTRE", "COST_CENTRE_NAME", "CUST_ID",
                                 options.CustomerCostCentres, &VX::AService::ChooseCostCentreID},
                           CCase{VXRO::kDepartment, "T_DEPARTMENT", "F_NAME", "K_CUST_ID", options.CustomerDepartments,
                                 &VX::AService::ChooseDepartmentID}}) {
        SCOPED_TRACE(c.Table.toStdString());
        const auto createdOwner = [&](const QString& name, const TScript& script) {
            gDB_Cust->LocateCustID(first);
            Form list = ShowList(c.ClassNo);
            EXPECT_EQ(list.IsVisible("fMenuCustFilter"), c.Option);
            InDialog(list, "Neu", [&](Form& dialog) {
                dialog.Type("fE_" + c.Name, name);
                EXPECT_EQ(dialog.IsVisible("Kunde zuordnen"), c.Option);
                script(dialog);
            });
            list.Close();
            return Value(c.Owner + " from " + c.Table + " where " + c.Name + " = ?", name).ToInt64();
        };
        const auto offered = [&] {
            QList<QStringList> rows;
            InNextDialog([&](Form& chooser) {
                rows = chooser.Rows();
                chooser.Close();
            });
            (VX::AService::GetService()->*c.Choose)(first, 0);
            return rows;
        };

        EXPECT_EQ(createdOwner("Frei", [](Form&) {}), -1);
        c.Option = true;
        EXPECT_EQ(createdOwner("Eigen", [&](Form& dialog) { dialog.Screenshot(c.Table + "_Linked"); }), first);
        EXPECT_EQ(createdOwner("Gelöst", [](Form& dialog) { dialog.Press("Kundenzuordnung löschen"); }), -2);
        EXPECT_EQ(createdOwner("Fremd",
                               [](Form& dialog) {
                                   ChooseNext("Kunde B");
                                   dialog.Press("Kunde zuordnen");
                               }),
                  second);
        EXPECT_THAT(offered(), ElementsAre(AllOf(Contains("Eigen"), Contains("Kunde A"))));
        c.Option = false;
        EXPECT_THAT(offered(), AllOf(testing::SizeIs(5), Each(Not(Contains("Kunde A")))));
    }
}

/// The program started on a data database that an earlier version has made.
class CustomersOfAnOlderDatabase : public MasterData {
protected:
    void SetUp() override {
        Connection.Disconnect();
        InstallOldDatabase("data-before-unit-column", VX::GetDefaultDataLogin().Database);
        Connection.Connect();
        ASSERT_TRUE(StartProgram());
    }
};

TEST_F(CustomersOfAnOlderDatabase, AreStoredThroughTheirDialogOnceItIsUpToDate) {
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("auf den Stand dieses Programms gebracht")));
    Form list = ShowList(VXRO::kCustomer);
    InDialog(list, "Neu", [](Form& dialog) {
        dialog.Type("Kürzel", "Neukunde");
        dialog.Choose("Anrede", "Herr");
        dialog.Choose("Land", "CHE");
    });
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_EQ(Count("CUSTOMER where F_ACRONYM = 'Neukunde' and SALUTATION = 'Herr' and COUNTRY = 'CHE'"), 1);
    EXPECT_EQ(Count("CUSTOMER where F_ACRONYM = 'ALTKUNDE' and CITY = 'Köln'"), 1);
}

TEST_F(Customers, ALocationWithoutANameIsNamedAfterItsPlace) {
    Form list = ShowList(VXRO::kLocation);
    InDialog(list, "Neu", [](Form& dialog) {
        dialog.Press("OK");
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("Standort")));
        dialog.Type("Gebäude", "A");
        dialog.Type("fE_F_FLOOR", "2");
    });
    InDialog(list, "Bearbeiten", [](Form& dialog) { dialog.Type("Raum", "7"); });
    EXPECT_EQ(Count("LOCATION where LOCATION_NAME = 'A/2' and F_ROOM = '7'"), 1);
}

} // namespace

namespace {

/// The free fields that the installation has named in the administration tool, and the captions that they get.
const struct {
    const char* Field;
    const char* Name;
    const char* Caption;
} kNamedFreeFields[] = {
    {"F_USER_DEF_0", "Branche", "&Branche:"},
    // Its first letter is the one above.
    {"F_USER_DEF_1", "Bezirk", "B&ezirk:"},
    // That of the tab "&Adresse" is taken too; a "&" of the name is shown.
    {"F_USER_DEF_2", "Ausland & Zoll", "A&usland && Zoll:"},
    // "Unbekannt &3" keeps its key.
    {"F_USER_DEF_4", "3D", "3&D:"},
    // "&Vorname" stands on another page.
    {"F_USER_DEF_5", "Vertrieb", "&Vertrieb:"},
};

class NamedFreeFields : public MasterData {
protected:
    void SetUp() override {
        const RO::ADatabaseDef& definitions = Database.Def();
        std::vector<RO::CFieldDef> fields;
        for (const auto& named : kNamedFreeFields) {
            RO::CFieldDef field = *definitions.getItem(VXRO::kCustomer).Fields.Find(named.Field);
            field.DialogDisplayLabel = named.Name;
            fields.push_back(field);
        }
        RO::WritePresentation(definitions, VXRO::kCustomer, fields);
        ASSERT_TRUE(StartProgram());
    }
};

TEST_F(NamedFreeFields, GetAnAccessKeyThatTheirPageDoesNotUseYet) {
    GivenCustomer("ACME");
    Form list = ShowList(VXRO::kCustomer);
    list.SelectRow("ACME");
    InDialog(
        list, "Bearbeiten",
        [](Form& dialog) {
            dialog.Page("Extras");
            const auto captionOf = [&](const QString& control) {
                const QWidget* edit = dialog.Find(control);
                for (const auto* label : dialog.Window()->findChildren<QLabel*>())
                    if (label->buddy() == edit)
                        return label->text();
                return QString();
            };
            for (const auto& named : kNamedFreeFields)
                EXPECT_EQ(captionOf(QString("fEd_") + named.Field), QString(named.Caption));
            EXPECT_EQ(captionOf("fEd_F_USER_DEF_3"), "Unbekannt &3:");
            dialog.Key("Alt+E");
            EXPECT_EQ(dialog.Window()->focusWidget(), dialog.Find("Bezirk"));
            dialog.Screenshot("CustomerNamedExtras");
        },
        "Abbrechen");
}

} // namespace

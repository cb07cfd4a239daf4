#include "BTL/Scopes.h"
#include "Base/Forms/Base_DLG.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Services/FormService.h"
#include "Base/Tables/Base_DB.h"
#include "Base/Tables/TableManager.h"
#include "DB/Filter/Condition.h"
#include "DB/Filter/FilterManager.h"
#include "Data/Controls/TCTL_DBGrid.h"
#include "Platform/Menu.h"
#include "Rights/UserRights.h"
#include "tests/support/Database.h"
#include "tests/support/Test.h"

#include <QMenuBar>

namespace {

constexpr int kDevice = 10;

/// A user whose group holds nothing.
class CNoRights : public UR::AUserRights {
public:
    explicit CNoRights(const RO::ADatabaseDef& def) : AUserRights(def) {
        fStored[kDevice].reset();
        MakeCurrent();
    }
};

/// The device list, with two devices of one customer and one of another.
class DeviceList : public CDatabaseTest, public VX::AFormService {
protected:
    DeviceList() {
        Register(this);
        fModule = Platform::Create<TBase_DB_CustOwner>(nullptr, &fManager, kDevice);
        fList = NewList();
    }
    ~DeviceList() override {
        fList.reset();
        fModule.reset();
        Register(nullptr);
    }

    Platform::GOwned<TBase_DbLST_CustOwner> NewList() {
        return Platform::Create<TBase_DbLST_CustOwner>(nullptr, CDBFormInitData{fModule.get(), 0, KW::kDLG_Device});
    }
    Form Show() {
        fList->Show();
        Settle();
        return *fList;
    }
    static QStringList Numbers(const Form& list) { return list.Items("FDBGrid"); }
    void Select(DB::TID id, const QString& field) {
        fModule->LocateID(id);
        fList->FDBGrid->SetSelectedField(fList->getDataSet()->FieldByName(field));
    }

    RO::ADatabase* GetRoDB() override { return &Database; }
    DB::TID ChooseCustomerID(DB::TID) override { return fBeta; }
    void OnOpenDialog(KW::EDialog) override {
        fEvents << (fList->IsVisible() ? "open" : "open, hidden");
        if (const auto handler = std::exchange(fOnOpen, {}))
            handler();
    }
    void OnCloseDialog(KW::EDialog) override { fEvents << "close"; }
    bool StdImport(int) override {
        fEvents << "import";
        return GivenDevice("N-1");
    }
    bool StdExport(int, const QString& condition) override {
        fEvents << "export " + QString::number(Count("C_DEVICE where " + condition));
        return true;
    }

    const DB::TID fAcme = GivenCustomer("ACME"), fBeta = GivenCustomer("BETA");
    const DB::TID fA1 = GivenDevice("A-1", {{"CUST_ID", fAcme}, {"SERIAL_NO", "O'Neil 5%"}});
    const DB::TID fA2 = GivenDevice("A-2", {{"CUST_ID", fAcme}, {"NEXT_SAFETY_TEST", TDateTime::Today()}});
    const DB::TID fB1 = GivenDevice("B-1", {{"CUST_ID", fBeta}});
    VX::ACustOwnerTabMgr fManager{kDevice, "DEV_ID", "DEV_NO", "CUST_ID"};
    Platform::GOwned<TBase_DB_CustOwner> fModule;
    Platform::GOwned<TBase_DbLST_CustOwner> fList;
    QStringList fEvents;
    std::function<void()> fOnOpen;
};

TEST_F(DeviceList, FiltersByTheSelectedCellAndSaysSo) {
    Form list = Show();
    const std::tuple<DB::TID, QString, QString, QStringList> cases[] = {
        {fA1, "SERIAL_NO", "F8", {"A-1"}},        {fA2, "SERIAL_NO", "F8", {"A-2", "B-1"}},
        {fA2, "NEXT_SAFETY_TEST", "F8", {"A-2"}}, {fA2, "NEXT_SAFETY_TEST", "Umsch+F8", {"A-1", "B-1"}},
        {fA1, "L_CUSTOMER", "Umsch+F8", {"B-1"}},
    };
    for (const auto& [id, field, key, numbers] : cases) {
        Select(id, field);
        list.Key(key);
        EXPECT_EQ(Numbers(list), numbers) << field.toStdString();
        EXPECT_TRUE(list.IsVisible("fFilterText"));
        list.Press("fBtn_DelLastFieldFilter");
        EXPECT_FALSE(list.IsVisible("fFilterText"));
        EXPECT_FALSE(list.IsEnabled("fBtn_ClearFilter"));
    }
}

TEST_F(DeviceList, FiltersAColumnOfAnotherRecordThroughItsKeyAndFindsWhatTheViewShows) {
    const DB::TID kind = Given("DEV_KIND", {{"DSCR", "Bohrer"}});
    const DB::TID type = GivenType("Bohrmaschine", 12, {{"DEV_KIND_ID", kind}});
    GivenDevice("B-2", {{"CUST_ID", fBeta}, {"TYPE_ID", type}});
    Form list = Show();
    DB::CFilterManager& filter = *fList->getFilterManager();
    TCTL_Query& query = *TCTL_Query::Get(fList->getDataSet());
    TUDAC_Database& connection = *query.Database();
    // Case and wildcards as the list's own columns take them, and the comparisons that a missing record meets.
    const std::tuple<const char*, const char*, DB::EFilterExpType, const char*, bool> cases[] = {
        {"L_CUSTOMER", "=", DB::kFE_Value, "ACME", true},     {"L_CUSTOMER", "=", DB::kFE_Value, "acme", true},
        {"L_CUSTOMER", "LIKE", DB::kFE_Pattern, "ac%", true}, {"L_CUSTOMER", "LIKE", DB::kFE_Pattern, "%E_A%", true},
        {"L_CUSTOMER", "LIKE", DB::kFE_Pattern, "%x%", true}, {"L_CUSTOMER", ">=", DB::kFE_Value, "B", true},
        {"L_CUSTOMER", "<>", DB::kFE_Value, "ACME", false},   {"L_CUSTOMER", "NOT LIKE", DB::kFE_Pattern, "%C%", false},
        {"L_CUSTOMER", "=", DB::kFE_Value, "", false},        {"LT_TYPE_NAME", "LIKE", DB::kFE_Pattern, "bohr%", true},
        {"LT_DEV_KIND", "=", DB::kFE_Value, "Bohrer", true},  {"LT_DEV_KIND", "=", DB::kFE_Null, "", false},
    };
    for (const auto& [column, compare, type, value, byKey] : cases) {
        const DB::CFilterExpression expression{column, compare, type, value};
        QStringList expected;
        for (auto rows = connection.Select("select DEV_NO from C_DEVICE where " +
                                           DB::ToCondition(expression, DB::CFilterColumns(query)) + " order by DEV_NO");
             rows.Next();)
            expected << rows[0].ToString();
        QStringList statements;
        connection.OnMonitor = [&](const QString& text) { statements << text; };
        filter.ClearExpressions();
        filter.AddExpression(expression);
        filter.ApplyFilter();
        connection.OnMonitor = nullptr;
        const auto where = QString("%1 %2 '%3'").arg(column, compare, value).toStdString();
        EXPECT_EQ(Numbers(list), expected) << where;
        const bool viewColumn = statements.filter(column).size() > 0;
        EXPECT_EQ(viewColumn, !byKey) << where << "\n" << statements.join("\n").toStdString();
    }

    // The keys are those of the moment the list is read: a record that comes to match later shows at the refresh.
    filter.ClearExpressions();
    filter.AddExpression({"L_CUSTOMER", "LIKE", DB::kFE_Pattern, "a%"});
    filter.ApplyFilter();
    EXPECT_THAT(Numbers(list), ElementsAre("A-1", "A-2"));
    Connection.Execute("update CUSTOMER set F_ACRONYM = 'ALPHA' where CUST_ID = ?", fBeta);
    GivenDevice("C-1", {{"CUST_ID", GivenCustomer("AXE")}});
    fList->getDataSet()->Refresh();
    EXPECT_THAT(Numbers(list), ElementsAre("A-1", "A-2", "B-1", "B-2", "C-1"));
}

TEST_F(DeviceList, IsRestrictedToACustomerAndExportsWhatItShows) {
    Form list = Show();
    list.Menu("fMenuCustFilter");
    EXPECT_THAT(Numbers(list), ElementsAre("B-1"));
    EXPECT_EQ(fList->GetCurrCustID(), fBeta);
    EXPECT_TRUE(list.Text("fFilterText").startsWith("Kunde: "));
    list.Menu("Daten > Export > Standard");
    list.Menu("Alle Kunden zeigen");
    Platform::SetOnClick(fList->FMenu_Import->menuAction(), [this] { fEvents << "add-in"; });
    list.Menu("Daten > Import > Standard");
    EXPECT_THAT(fEvents, ElementsAre("open", "export 1", "add-in", "import"));
    EXPECT_THAT(Numbers(list), ElementsAre("A-1", "A-2", "B-1", "N-1"));
}

TEST_F(DeviceList, ShowsFreshRowsAndRemembersSizeAndColumns) {
    Form list = Show();
    fList->resize(700, 400);
    fList->FDBGrid->SetColumnVisible("LT_DEV_KIND", false);
    const auto columns = fList->FDBGrid->VisibleFields();
    list.Key("Esc");
    EXPECT_EQ(TBase_DbLST::GetCurDbLST(), nullptr);

    GivenDevice("A-0");
    fList = NewList();
    list = Show();
    EXPECT_THAT(Numbers(list), ElementsAre("A-0", "A-1", "A-2", "B-1"));
    EXPECT_EQ(fList->size(), QSize(700, 400));
    EXPECT_EQ(fList->FDBGrid->VisibleFields(), columns);
    EXPECT_EQ(TBase_DbLST::GetCurDbLST(), fList.get());
}

TEST_F(DeviceList, ChoosesARecordOrNone) {
    InNextDialog([](Form& list) {
        list.Screenshot("Chooser");
        list.Key("Eingabe");
    });
    EXPECT_EQ(fList->ChooseRecordID(fA2), fA2);
    InNextDialog([](Form& list) { list.Key("Esc"); });
    EXPECT_EQ(fList->ChooseRecordID(fA2), 0);
    InNextDialog([](Form& list) {
        EXPECT_FALSE(list.IsEnabled("Auswählen"));
        list.Press("Abbrechen");
    });
    EXPECT_EQ(fList->ChooseRecordID2(0, GivenCustomer("LEER")), 0);
    EXPECT_EQ(fList->GetCurrCustID(), 0);
}

TEST_F(DeviceList, ComesBackAsItWasAfterServingAsAChooser) {
    InNextDialog([&](Form& list) {
        fList->SetPrimaryFilter(fAcme);
        list.SelectRow("A-2");
        for (const bool stepsAside : {false, true}) {
            const BTL::CHideForm aside(stepsAside ? fList.get() : nullptr);
            InNextDialog([](Form& chooser) {
                chooser.Key("F8");
                chooser.DoubleClickRow("B-1");
            });
            EXPECT_EQ(fList->ChooseRecordID2(0, fBeta), fB1);
        }
        EXPECT_THAT(Numbers(list), ElementsAre("A-1", "A-2"));
        EXPECT_EQ(fModule->GetCurrID(), fA2);
        EXPECT_EQ(fList->GetOpenMode(), TBase_DbLST::kOM_Edit);
        fList->AddListLink("Typen", 1002);
        list.Menu("Tabellen > Typen");
    });
    int next = 0;
    fList->ShowModalEx(next);
    EXPECT_EQ(next, 1002);
    EXPECT_THAT(fEvents, ElementsAre("open", "close"));
}

TEST_F(DeviceList, ChoosingDoesNotStoreTheRecordBeingEdited) {
    TDataSet* devices = Show().Find<TCTL_DBGrid>("FDBGrid")->DataSet();
    devices->Edit();
    devices->SetFieldValue("SERIAL_NO", "typed");
    InNextDialog([](Form& chooser) {
        EXPECT_FALSE(chooser.IsEnabled("FMenuDelete"));
        chooser.DoubleClickRow("B-1");
    });
    EXPECT_TRUE(fList->ChooseRecordAndSetID(devices->FieldByName("K_OWNER_ID")));
    EXPECT_EQ(DB::GetID(devices, "K_OWNER_ID"), fB1);
    EXPECT_EQ(DB::GetID(devices, "DEV_ID"), fA1);
    EXPECT_EQ(Count("DEVICE where SERIAL_NO = 'typed'"), 0);
    EXPECT_EQ(fList->getDataSet(), devices);
}

TEST_F(DeviceList, MayBeShownModallyFromInsideItsOpenEvent) {
    fOnOpen = [&] { EXPECT_EQ(fList->ShowModal(), kMR_Cancel); };
    InNextDialog([](Form& inner) { inner.Close(); });
    InNextDialog([](Form& outer) { outer.Press("FBtnClose"); });
    EXPECT_EQ(fList->ShowModal(), kMR_Ok);
    EXPECT_THAT(fEvents, ElementsAre("open", "open", "close", "close"));
    EXPECT_EQ(Platform::ModalForm(), nullptr);
}

TEST_F(DeviceList, OffersNothingThatTheUserMayNotDo) {
    Form list = Show();
    const CNoRights rights(Database.Def());
    fList->UpdateControls();
    for (const char* item : {"FMenuInsert", "FMenuDup", "FMenuDelete", "FMenuStdImport", "FMenuStdExport"})
        EXPECT_FALSE(list.IsEnabled(item)) << item;
    list.Close();
    EXPECT_THROW(fList->ShowModal(), UR::XPrivilege);
}

TEST_F(DeviceList, HasTheNamesAndPlacesThatAddInsLookFor) {
    QMenuBar* menu = fList->GetMainMenu();
    for (const char* name : {"FSort", "FMainMenuSearch", "FMainMenuFilter", "FMenu_Data", "FMenu_Extras"})
        EXPECT_EQ(Platform::MenuOf(Platform::FindMenuItem(menu, name)), menu) << name;
    QStringList filterItems;
    for (const QAction* item : fList->FMainMenuFilter->actions())
        filterItems << Platform::NameOf(item);
    for (const char* part : {"FMenuFilter", "FMenuDelFilter", "FMenuDelLastFieldFilter", "fMenuCustFilter",
                             "fMenuGlobalCustFilter", "fMenuDelCustFilter", "FMenuDelCustFilter"})
        EXPECT_EQ(filterItems.filter(part).size(), 1) << part;

    for (const KW::EMenuGroup group : {KW::kMG_TopLevel, KW::kMG_Extras, KW::kMG_Help}) {
        QAction item("Add-in");
        EXPECT_TRUE(fList->InsertMenuItemW(&item, group));
        EXPECT_NE(Platform::MenuOf(&item), nullptr);
        fList->RemoveMenuItem(&item);
        EXPECT_EQ(Platform::MenuOf(&item), nullptr);
    }
    Form list = Show();
    Platform::SetOnClick(list.Find<QAbstractButton>("fBtn_Filter"), [this] { fEvents << "taken over"; });
    list.Press("fBtn_Filter");
    EXPECT_THAT(fEvents, Contains("taken over"));
}

TEST_F(DeviceList, CountsAfterThePaintAndOpensItsDialogs) {
    GivenManyDevices(2000);
    fList->Show();
    Form list = *fList;
    EXPECT_EQ(list.Text("fRecordCount"), "Datensatz 1");
    EXPECT_TRUE(WaitFor([&] { return list.Text("fRecordCount") == "Datensatz 1 von 2.003"; }));
    Select(Value("DEV_ID from DEVICE where DEV_NO = 'D0000004'").ToInt(), "L_CUSTOMER");
    list.Key("F8");
    list.Screenshot("List");
    for (const QString item : {"FMenuFilter", "FMenuFind", "FMenuSortDialog", "FMenuNamedFilters", "FMenuQuickPreview",
                               "FMenuTemplates", "FMenuInfo"}) {
        InNextDialog([item](Form& dialog) {
            dialog.Screenshot(item);
            dialog.Close();
        });
        list.Menu(item);
    }
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(DeviceList, OpensOnARememberedRowInAnOrderCountingTheRowsBeforeItOnceAndStillSeesNewRows) {
    GivenManyDevices(2000);
    const auto idAt = [this](int row) {
        return Value(QString("first 1 skip %1 DEV_ID from DEVICE order by NEXT_SAFETY_TEST, DEV_ID").arg(row)).ToInt();
    };
    const DB::TID id = idAt(1200);
    TCTL_Query& query = *TCTL_Query::Get(fList->getDataSet());
    // On a row that the new order puts elsewhere.
    query.Refresh();
    ASSERT_TRUE(query.LocateID(idAt(600)));
    QStringList statements;
    Connection.OnMonitor = [&](const QString& text) { statements << text; };
    const auto counts = [&] {
        return statements.filter(QRegularExpression(R"(count\(\*\).*NEXT_SAFETY_TEST)")).size();
    };
    // As a list takes the order and the row that the user left it on, and is shown.
    query.setSQL_Sorting("NEXT_SAFETY_TEST");
    query.setSQL_Sorted(true);
    ASSERT_TRUE(query.RefreshAt(id));
    Form list = Show();
    EXPECT_EQ(query.GetCurrID(), id);
    EXPECT_EQ(query.RowIndex(), 1200);
    EXPECT_EQ(list.Text("fRecordCount").section(' ', 0, 1), "Datensatz 1.201");
    EXPECT_EQ(counts(), 1) << statements.join("\n").toStdString();

    // Another workstation writes a device that sorts before it; a refresh sees it, at once or after an event.
    TUDAC_Database other;
    other.Login = Connection.Login;
    other.Connect();
    const QDate earliest = Value("min(NEXT_SAFETY_TEST) from DEVICE").ToDate();
    for (const int expected : {1201, 1202}) {
        query.Refresh();
        other.Execute("insert into DEVICE (CUST_ID, DEV_NO, NEXT_SAFETY_TEST) values (?, ?, ?)", fBeta,
                      QString("X-%1").arg(expected), earliest);
        if (expected == 1202)
            Settle();
        query.Refresh();
        EXPECT_EQ(query.GetCurrID(), id);
        EXPECT_EQ(query.RowIndex(), expected);
    }
    // Nothing written: a refresh that the user asks for reads the rows again all the same.
    const int before = counts();
    list.Menu("FMenuRefresh");
    EXPECT_EQ(query.RowIndex(), 1202);
    EXPECT_EQ(counts(), before + 1) << statements.join("\n").toStdString();
    Connection.OnMonitor = nullptr;
}

TEST(BaseDialog, LetsDoOKDecideAndTabsFromTheContentToTheButtons) {
    class TAsking : public TBase_DLG {
    public:
        TAsking() {
            auto* content = new QWidget;
            (new QVBoxLayout(content))->addWidget(Edit);
            SetContent(content);
            SetInfoCaption("Kunde: ACME");
        }
        void DoOK() override {
            if (!Edit->text().isEmpty())
                TBase_DLG::DoOK();
        }
        QLineEdit* Edit = new QLineEdit;
    };
    const auto asking = Platform::Create<TAsking>();
    InNextDialog([&](Form& dialog) {
        EXPECT_EQ(asking->focusWidget(), asking->Edit);
        dialog.Key("Tab");
        EXPECT_EQ(asking->focusWidget(), asking->FBtnOK);
        dialog.Press("OK");
        EXPECT_TRUE(dialog.IsOpen());
        dialog.Screenshot("BaseDialog");
        asking->Edit->setText("x");
        dialog.Press("OK");
    });
    EXPECT_EQ(asking->ShowModal(), kMR_Ok);
}

} // namespace

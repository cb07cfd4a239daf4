#include "AddIn/Framework/List.h"
#include "AddIn/Framework/BaseForm.h"
#include "AddIn/Framework/DataSet.h"
#include "AddIn/Framework/DataSetViewDialog.h"
#include "AddIn/Framework/Database.h"
#include "AddIn/Framework/Filter.h"
#include "Data/DataSet.h"
#include "VXRO/AwClasses.h"
#include "tests/probe/Scenario.h"

#include <QTreeWidget>

using AW::AAddIn;
namespace L = Fn::CLST;

namespace {

/// Notes each change of the customers' filter.
struct CCustomerFilter : AW::CFilter {
    CCustomerFilter() : CFilter(KW::kTD_Customer) {}
    void OnDataSetFilterChanged() override { Probe::CAddIn::Note("OnDataSetFilterChanged"); }
};

/// A list that stays shown between scenarios.
struct CShownList {
    AW::CLST List{KW::kTD_Customer};
};

} // namespace

SCENARIO(AskAnUnboundList) {
    const AW::CLST list(KW::ETableDialog{99});
    CHECK(!list.Exists());
    CHECK(!list.Call<L::IsVisible>() && list.Call<L::GetState>() == 0 && list.GetOpenMode() == 0);
    CHECK_EQ(list.GetForm_(), nullptr);
    CHECK(!list.Call<L::Show>());
    CHECK(AAddIn::GetLastError() == AW::kERR_Exception);
    CHECK_EQ(list.GetCurrID(), 0);
}

SCENARIO(ReadTheCustomerList) {
    const AW::CLST list(KW::kTD_Customer);
    REQUIRE(list.Exists());
    CHECK_EQ(list.GetClassNo(), 1);
    CHECK_EQ(list.Call<L::GetIDFieldName>(), "CUST_ID");
    CHECK_EQ(list.Call<L::GetSQLTableName>(), "CUSTOMER");
    CHECK(!list.GetSQLView().isEmpty());
    CHECK(list.Locate(run.Values["second"].toLongLong()));
    CHECK_EQ(list.GetStringValueOf("F_ACRONYM"), "BETA");
    CHECK_EQ(list.GetIDValueOf("CUST_ID"), run.Values["second"].toLongLong());
    CHECK_EQ(list.Call<L::GetInt64ValueOf>("CUST_ID"), run.Values["second"].toLongLong());
    CHECK(!list.Locate(999'999));
    CHECK_EQ(list.LocateNo("ALPHA"), run.Values["first"].toLongLong());

    // A missing field is the add-in's error until the next call that succeeds.
    CHECK_EQ(list.GetStringValueOf("NO_SUCH_FIELD"), "");
    CHECK(AAddIn::GetLastErrorMessage().contains("NO_SUCH_FIELD"));
    CHECK_EQ(list.Call<L::GetIntValueOf>("STATUS"), 0);
    CHECK(AAddIn::GetLastError() == AW::kERR_None);
    const KW::CDateTime* missing = list.Call<L::GetDateTimeOf>("NO_SUCH_FIELD");
    CHECK(!missing->IsValid());

    list.SetSQLSorting("F_ACRONYM desc");
    CHECK_EQ(list.GetSQLSorting(), "F_ACRONYM desc");
    list.Refresh();
    CHECK_EQ(list.Call<L::First>(), run.Values["second"].toLongLong());
    CHECK_EQ(list.Call<L::Next>(), run.Values["first"].toLongLong());
    list.SetSQLSorting("");
    CHECK_EQ(list.GetSQLSorting(), "");
    CHECK(list.Call<L::SetSelectedField>("F_ACRONYM") && !list.Call<L::SetSelectedField>("NO_SUCH_FIELD"));
    CHECK_EQ(list.Call<L::GetSelectedField>(), "F_ACRONYM");
}

SCENARIO(EditThroughTheCustomerList) {
    const AW::CLST list(KW::kTD_Customer);
    REQUIRE(list.Locate(run.Values["first"].toLongLong()));
    // Writing outside an edit is refused.
    list.Call<L::SetStringValueOf>("NAME1", "Falsch");
    CHECK(AAddIn::GetLastError() != AW::kERR_None);
    CHECK(list.Call<L::Edit>());
    list.Call<L::SetStringValueOf>("NAME1", "Alpha GmbH");
    CHECK_EQ(list.Call<L::GetState>(), 0); // The list is not the active window.
    CHECK(list.Call<L::Post>());
}

SCENARIO(ShowTheCustomerList) {
    CHECK(Probe::CAddIn::Get().Keep<CShownList>().List.Call<L::Show>());
}

SCENARIO(RebindTheShownList) {
    Probe::CAddIn::Get().Keep<CShownList>().List.Call<L::SetTableDialog>(KW::kTD_Device);
}

SCENARIO(LetTheCustomerListGo) {
    Probe::CAddIn::Get().Drop<CShownList>();
}

SCENARIO(ReadDatesOfDevices) {
    const AW::CLST list(KW::kTD_Device);
    REQUIRE(list.Locate(run.Values["dated"].toLongLong()));
    const KW::CDateTime due = *list.Call<L::GetDateTimeOf>("NEXT_SAFETY_TEST");
    CHECK(due.Year == 2031 && due.Month == 7 && due.Day == 15);
    REQUIRE(list.Locate(run.Values["undated"].toLongLong()));
    CHECK(list.Call<L::GetNullValueOf>("NEXT_SAFETY_TEST"));
    const KW::CDateTime null = *list.Call<L::GetDateTimeOf>("NEXT_SAFETY_TEST");
    CHECK(null.Year == 1899 && null.Month == 12 && null.Day == 30);

    // A year is stored as it stands; the empty record clears the field.
    CHECK(list.Call<L::Edit>());
    KW::CDateTime year24;
    year24.Year = 24, year24.Month = 3, year24.Day = 15;
    list.Call<L::SetDateTimeOf>("NEXT_SAFETY_TEST", &year24);
    CHECK_EQ(list.Call<L::GetDateTimeOf>("NEXT_SAFETY_TEST")->Year, 24);
    const KW::CDateTime empty;
    list.Call<L::SetDateTimeOf>("NEXT_SAFETY_TEST", &empty);
    CHECK(list.Call<L::GetNullValueOf>("NEXT_SAFETY_TEST"));
    CHECK(list.Call<L::Cancel>());
}

SCENARIO(RunAQuery) {
    const AW::CQuery query;
    CHECK(query.OpenSQL_1("select CUST_ID, F_ACRONYM from CUSTOMER where CUST_ID > 0 order by F_ACRONYM", true));
    CHECK_EQ(query.RecordCount(), 2);
    CHECK_EQ(query.Call<Fn::ADataSet::GetStringValueOf>("F_ACRONYM"), "ALPHA");
    CHECK_EQ(query.FindField("CUST_ID")->AsLargeInt(), run.Values["first"].toLongLong());
    query.Next();
    CHECK(!query.GetEof());
    query.Next();
    CHECK(query.GetEof());
    CHECK_EQ(query.Call<Fn::ADataSet::GetStringValueOf>("F_ACRONYM"), "BETA");
    CHECK_EQ(query.Call<Fn::ADataSet::GetSqlTableName>(), "");
    CHECK(query.OpenSQL_1("select CUST_ID from CUSTOMER where CUST_ID = -2", true));
    CHECK(query.Call<Fn::ADataSet::IsEmpty>());
    // Read-only rows cannot be edited.
    CHECK(!query.Call<Fn::CDataSetEx::Edit>());
    CHECK(query.Close());

    CHECK(query.Call<Fn::CQuery::OpenSQL_2>("select F_ACRONYM", "CUSTOMER", "CUST_ID > 0", "F_ACRONYM desc", true));
    CHECK_EQ(query.RecordCount(), 2);
    CHECK_EQ(query.Call<Fn::ADataSet::GetStringValueOf>("F_ACRONYM"), "BETA");

    CHECK(!query.OpenSQL_1("select NOTHING from NOWHERE", true));
    CHECK(AAddIn::GetLastErrorMessage().contains("NOWHERE"));
    CHECK(query.OpenSQL_1("select count(*) from CUSTOMER", false));
    CHECK(AAddIn::GetLastError() == AW::kERR_None);
}

SCENARIO(ViewADataSet) {
    const AW::CDataSetViewDialog viewer;
    AW::CDataSetViewExecute show;
    CHECK(!viewer.Execute(show));
    CHECK(AAddIn::GetLastErrorMessage().contains("nicht eingerichtet"));
    AW::CDataSetViewInit init;
    CHECK(!viewer.Init(init));
    CHECK(!AAddIn::GetLastErrorMessage().isEmpty());

    const AW::CQuery query;
    CHECK(query.OpenSQL_1("select F_ACRONYM, NAME1 from CUSTOMER where CUST_ID > 0 order by F_ACRONYM", true));
    init.DataSet = query.Call<Fn::ADataSet::getDataSet>();
    init.Caption = "Kunden der Sonde";
    init.Choose = run.Values["choose"].toBool();
    CHECK(viewer.Init(init));
    CHECK(AAddIn::GetLastError() == AW::kERR_None);
    CHECK(init.Viewer && init.Grid && init.DataSource);
    AW::CDataSetViewInit again = init;
    again.Caption = "Anders";
    CHECK(!viewer.Init(again));
    CHECK(again.Viewer == init.Viewer && again.Grid == init.Grid);

    show.OnViewShow = [](QObject*) { Probe::CAddIn::Note("OnViewShow"); };
    show.OnRowDblClick = [&](QObject*) {
        Probe::CAddIn::Note("OnRowDblClick " + query.Call<Fn::ADataSet::GetStringValueOf>("F_ACRONYM"));
    };
    for (int time = 0; time < 2; ++time) {
        CHECK(viewer.Execute(show));
        run.Values[QString("result%1").arg(time)] = show.Result;
    }
}

// The installations module keeps its facilities, trees and reports; its other tables it does not keep, and each
// number of them says so through the stored error.
SCENARIO(BindTheInstallationsTables) {
    QStringList errors;
    for (const int table : {31, 42, 51, 53, 54, 99}) {
        const AW::CLST list(KW::ETableDialog{table});
        CHECK(!list.Exists());
        errors << AAddIn::GetLastErrorMessage();
    }
    const AW::CDLG dialog;
    for (const int number : {3, 12, 19}) {
        dialog.SetDialogNo(KW::EDB_Dialog(number));
        CHECK(!dialog.IsBound());
        errors << AAddIn::GetLastErrorMessage();
    }
    run.Values["errors"] = errors;
    dialog.SetDialogNo(KW::kDBD_Facility);
    CHECK(dialog.IsBound());
    CHECK(AW::CLST(KW::ETableDialog{30}).Exists());
    CHECK(AW::CLST(KW::ETableDialog{17}).Exists());
}

SCENARIO(BindTheRecordDialog) {
    const AW::CDLG dialog;
    CHECK(!dialog.IsBound() && !dialog.Exists() && !dialog.GetForm());
    CHECK(!dialog.GetMasterDataSet() && dialog.GetDataSetCount() == 0 && !dialog.GetDataSet(0));
    CHECK(!dialog.AddTabSheet("Sonde") && !dialog.DeleteTabSheet(nullptr) && !dialog.Close(true));
    dialog.SetDialogNo(KW::EDB_Dialog(-7));
    CHECK(!dialog.IsBound());

    dialog.SetDialogNo(KW::kDBD_Customer);
    REQUIRE(dialog.IsBound() && dialog.Exists());
    CHECK(!dialog.IsVisible() && !dialog.IsActive());
    // Without a record being edited nothing may be changed.
    CHECK(!dialog.IsReadOnly());
    CHECK(dialog.GetWindowHandle() != 0);
    CHECK(dialog.GetMasterDataSet());
    const int count = dialog.GetDataSetCount();
    CHECK(count >= 1 && dialog.GetDataSet(count - 1));
    CHECK(!Probe::Thrown([&] { dialog.GetDataSet(count); }).isEmpty());
    QWidget* page = dialog.AddTabSheet("Sonde");
    CHECK(page && dialog.SetTabSheetVisibility(page, false));
    CHECK(dialog.DeleteTabSheet(page));

    dialog.SetDialogNo(KW::EDB_Dialog(-7));
    CHECK(!dialog.Exists() && !dialog.GetForm());
}

SCENARIO(CloseTheRecordDialog) {
    const AW::CDLG dialog;
    dialog.SetDialogNo(KW::kDBD_Customer);
    CHECK(dialog.IsVisible() && dialog.IsActive());
    CHECK(dialog.IsReadOnly());
    QWidget* page = dialog.AddTabSheet("Sonde");
    REQUIRE(page);
    run.InHost("page added");
    CHECK_EQ(dialog.Close(run.Values["confirm"].toBool()), run.Values["answer"].toBool());
    CHECK(dialog.DeleteTabSheet(page));
}

// The tree dialog without a tree: every question keeps what a dialog without trees says, and orders do nothing.
SCENARIO(AskTheClosedTreeDialog) {
    const AW::CDLG_EI_Tree dialog;
    CHECK(dialog.IsBound() && dialog.GetForm());
    CHECK(!dialog.IsTestReportMode() && !dialog.IsLPSMode());
    CHECK_EQ(dialog.GetCurTreeViewNo(), -1);
    CHECK(!dialog.GetCurTreeView() && !dialog.GetCurNode() && !dialog.GetCurNode(0) && !dialog.GetTreeView(0));
    CHECK_EQ(dialog.GetCurDataSetNo(), 0);
    CHECK_EQ(dialog.GetCurRecordID(), 0);
    CHECK(!dialog.GetCurDataSet() && !dialog.GetOpenDataSet(KW::EDB_Dialog(0)));
    CHECK(!dialog.FindNode(0, 0, -1, 1) && !dialog.GetNextNode(0, 0) && !dialog.GetPreviousNode(0, 0));
    CHECK_EQ(dialog.GetDataSetNo(0, 0), 0);
    CHECK_EQ(dialog.GetRecordID(0, 0), 0);
    dialog.ShowTreeView(0);
    dialog.FocusNode(0, 0, true);
    dialog.SelectNode(0, 0, true);
    dialog.RebuildTrees();
    dialog.RebuildTree(0);
}

// The tree dialog while it shows a tree, whose root stands for the tree's record in dataset 1.
SCENARIO(AskTheTreeDialog) {
    const std::int64_t tree = run.Values["tree"].toLongLong();
    const AW::CDLG_EI_Tree dialog;
    CHECK(!dialog.IsTestReportMode() && !dialog.IsLPSMode());
    CHECK_EQ(dialog.GetCurTreeViewNo(), 0);
    QTreeWidget* view = dialog.GetCurTreeView();
    REQUIRE(view && view == dialog.GetTreeView(0));
    CHECK(!dialog.GetTreeView(1));
    QTreeWidgetItem* root = dialog.GetCurNode();
    REQUIRE(root && root == view->topLevelItem(0));
    CHECK(dialog.GetCurNode(0) == root && !dialog.GetCurNode(1));
    CHECK_EQ(dialog.GetCurDataSetNo(), 1);
    CHECK_EQ(dialog.GetCurRecordID(), tree);
    TDataSet* dataSet = dialog.GetCurDataSet();
    REQUIRE(dataSet);
    CHECK_EQ(dataSet->FieldByName("F_DSGN")->AsString(), "UV 1");
    CHECK(dialog.GetOpenDataSet(KW::kDBD_FacilityTree) == dataSet);
    CHECK(dialog.GetOpenDataSet(KW::EDB_Dialog(0)) == dataSet);
    CHECK(!dialog.GetOpenDataSet(KW::kDBD_Customer));

    // Any dataset, dataset 1, one where the root is not, after the root, another record.
    CHECK(dialog.FindNode(0, 0, -1, tree) == root);
    CHECK(dialog.FindNode(0, 1, -1, tree) == root);
    CHECK(!dialog.FindNode(0, 2, -1, tree));
    CHECK(!dialog.FindNode(0, 0, 0, tree));
    CHECK(!dialog.FindNode(0, 0, -1, tree + 1));
    CHECK(!dialog.GetNextNode(0, 0) && !dialog.GetPreviousNode(0, 0));
    CHECK_EQ(dialog.GetDataSetNo(0, 0), 1);
    CHECK_EQ(dialog.GetRecordID(0, 0), tree);
    CHECK_EQ(dialog.GetRecordID(0, 1), 0);

    dialog.SelectNode(0, 0, true);
    CHECK(root->isSelected());
    dialog.SelectNode(0, 0, false);
    CHECK(!root->isSelected());
    run.InHost("memo page");
    dialog.ShowTreeView(0);
    run.InHost("tree shown");
    dialog.RebuildTrees();
    root = dialog.GetCurNode();
    REQUIRE(root && view->topLevelItemCount() == 1);
    dialog.RebuildTree(0);
    dialog.FocusNode(0, 0, true);
    CHECK(view->currentItem() == view->topLevelItem(0));
}

SCENARIO(ReadTheConflictLists) {
    const AW::CDLG_DbConflict dialog;
    CHECK(dialog.Exists() && dialog.GetForm() && !dialog.IsVisible());
    TDataSet* const lists[] = {dialog.GetDataSet(AW::CDLG_DbConflict::kReplicationConflicts),
                               dialog.GetDataSet(AW::CDLG_DbConflict::kReplicatedDeletions),
                               dialog.GetDataSet(AW::CDLG_DbConflict::kDbConflicts)};
    CHECK(lists[0] && lists[1] && lists[2]);
    CHECK(lists[0] != lists[1] && lists[1] != lists[2] && lists[0] != lists[2]);
    CHECK(!dialog.GetDataSet(3) && !dialog.GetDataSet(-1));
    REQUIRE(lists[2]);
    lists[2]->Open();
    QStringList tables;
    for (lists[2]->First(); !lists[2]->Eof(); lists[2]->Next())
        tables << lists[2]->FieldByName("F_TAB_NAME")->AsString();
    run.Values["tables"] = tables;
}

SCENARIO(BindADataSet) {
    const AW::CDataSetEx unbound;
    CHECK_EQ(unbound.RecordCount(), -1);
    CHECK(!unbound.Call<Fn::CDataSetEx::SetDbDlgDataSet>(KW::kDBD_Customer));

    const AW::CDataSetEx dataSet;
    const AW::CLST list(KW::kTD_Customer);
    REQUIRE(dataSet.Call<Fn::CDataSetEx::SetDataSet>(list.GetDataSet()));
    CHECK_EQ(dataSet.RecordCount(), list.RecordCount());
    const UTL::CVariant key(static_cast<long long>(run.Values["second"].toLongLong()));
    CHECK_EQ(dataSet.Call<Fn::ADataSet::Lookup>("CUST_ID", key, "F_ACRONYM").ToVariant().ToString(), "BETA");
    CHECK(dataSet.Call<Fn::ADataSet::Lookup>("CUST_ID", UTL::CVariant(12345), "F_ACRONYM").IsNull());
}

SCENARIO(WorkInTransactions) {
    const AW::CDatabase database;
    CHECK(!database.Call<Fn::ADatabase::getKwInTransaction>());
    CHECK(database.StartTransaction());
    CHECK(!database.StartTransaction());
    CHECK(database.Call<Fn::ADatabase::ExecSQL>("update CUSTOMER set NAME1 = 'Außen' where F_ACRONYM = 'ALPHA'"));
    {
        // A second link's transaction is a savepoint in the first one's.
        const AW::CDatabase inner;
        CHECK(inner.StartTransaction());
        CHECK(inner.Call<Fn::ADatabase::ExecSQL>("update CUSTOMER set NAME1 = 'Innen' where F_ACRONYM = 'ALPHA'"));
        CHECK(inner.Call<Fn::ADatabase::Rollback>());
        CHECK(!inner.Call<Fn::ADatabase::Rollback>());
        CHECK(database.Call<Fn::ADatabase::getKwInTransaction>());

        const AW::CDatabase left;
        CHECK(left.StartTransaction());
        CHECK(left.Call<Fn::ADatabase::ExecSQL>("update CUSTOMER set NAME2 = 'Offen' where F_ACRONYM = 'ALPHA'"));
    } // What is left open is rolled back.
    CHECK(database.Commit());
    CHECK(!database.Commit());

    CHECK(!database.Call<Fn::ADatabase::ExecSQL>("update NOWHERE set X = 1"));
    CHECK(AAddIn::GetLastIB_ErrCode() != 0);
    CHECK(database.IncGenerator() > 0);
    CHECK_EQ(database.IncGenerator("G_NOTHING"), 0);
    CHECK_EQ(database.IncGenerator("G_ID, 100) from RDB$DATABASE --"), 0);
    CHECK(!AAddIn::GetLastErrorMessage().isEmpty());
    CHECK_EQ(database.Call<Fn::ADatabase::GetAuthentication>(), 1);
    CHECK(database.Call<Fn::ADatabase::GetDefNo>() > 0);

    // The proxy of the base makes no link of its own; a bare link of the host has no connection, and what needs one
    // raises into the add-in.
    CHECK(!AW::ADatabase(nullptr).Link());
    const AW::AProxy bare(Fn::ADatabase::kClass, nullptr);
    CHECK(Probe::Thrown([&] { bare.Call<Fn::ADatabase::GetServer>(); }).contains("nicht verbunden"));
    CHECK(!bare.Call<Fn::ADatabase::GetInTransaction>());
}

// Two links of one add-in: the second's transaction runs inside the first's and ends with it.
SCENARIO(EndTransactionsOfTwoLinks) {
    const AW::CDatabase first;
    const AW::CDatabase second;
    REQUIRE(first.StartTransaction());
    REQUIRE(second.StartTransaction());
    CHECK(second.Call<Fn::ADatabase::ExecSQL>("update CUSTOMER set NAME2 = 'Zweiter' where F_ACRONYM = 'ALPHA'"));
    CHECK(first.Commit());
    run.Values["rollback"] = Probe::Thrown([&] { second.Call<Fn::ADatabase::Rollback>(); });
    CHECK(!second.Call<Fn::ADatabase::Rollback>());

    VXRO::AwCDatabase engine;
    REQUIRE(first.StartTransaction());
    REQUIRE(engine.StartTransaction());
    CHECK(first.Call<Fn::ADatabase::Rollback>());
    run.Values["commit"] = Probe::Thrown([&] { engine.Commit(); });
    CHECK(!engine.GetInTransaction());
}

SCENARIO(FilterTheCustomers) {
    CCustomerFilter& filter = Probe::CAddIn::Get().Keep<CCustomerFilter>();
    filter.ClearExpressions();
    CHECK(filter.IsEmpty());
    CHECK(filter.AddExpression("F_ACRONYM", "AL%", 6, 2, 1, 0));
    CHECK_EQ(filter.GetExpressionCount(), 1);
    CHECK(filter.GetExpCompareAt(0) == 6 && filter.GetExpTypeAt(0) == 2 && filter.GetExpJoinAt(0) == 1);
    CHECK_EQ(filter.GetFieldNameAt(0), "F_ACRONYM");
    filter.SetTagAt(0, 72);
    CHECK_EQ(filter.GetTagAt(0), 72);
    CHECK(!filter.AddExpression("F_ACRONYM", "X", 9, 1, 1, 0));
    CHECK_EQ(filter.GetExpressionCount(), 1);

    // A number that the filter does not have is an error, not a crash.
    CHECK_EQ(filter.GetFieldNameAt(5), "");
    CHECK(AAddIn::GetLastErrorMessage().contains("5"));
    CHECK_EQ(filter.GetExpCompareAt(-1), -1);

    CHECK(filter.Apply());
    CHECK(filter.SaveFilter("Nur A", false));
    CHECK(!filter.LoadFilter("Unbekannt", true));
    CHECK(AAddIn::GetLastError() == AW::kERR_FilterNotFound && AAddIn::GetLastErrorMessage() == "Unbekannt");
    CHECK_EQ(filter.Call<Fn::CFilter::GetFilterCount>(), 1);
    CHECK_EQ(filter.Call<Fn::CFilter::GetFilterNameAt>(0), "Nur A");
    CHECK(filter.SetPrimaryFilter("CUST_ID > 0"));
    CHECK_EQ(filter.GetPrimaryFilter(), "CUST_ID > 0");
    run.Values["count"] = AW::CLST(KW::kTD_Customer).RecordCount();
    filter.ClearPrimaryFilter();
    filter.Clear();
}

SCENARIO(LetTheFilterGo) {
    Probe::CAddIn::Get().Drop<CCustomerFilter>();
}

SCENARIO(ReadAFieldOften) {
    const AW::CDataSetEx dataSet;
    REQUIRE(dataSet.Call<Fn::CDataSetEx::SetDataSet>(run.Values["dataSet"].value<TDataSet*>()));
    const int count = run.Values["count"].toInt();
    qsizetype length = 0;
    for (int read = 0; read < count; ++read)
        length += dataSet.Call<Fn::ADataSet::GetStringValueOf>("NAME").size();
    run.Values["length"] = length;
}

SCENARIO(WriteIntoTheOpenDialog) {
    const AW::CDataSetEx record;
    REQUIRE(record.Call<Fn::CDataSetEx::SetDbDlgDataSet>(KW::kDBD_Customer));
    CHECK_EQ(record.Call<Fn::ADataSet::GetStringValueOf>("F_ACRONYM"), "BETA");
    CHECK_EQ(record.Call<Fn::CDataSetEx::GetState>(), 3);
    record.Call<Fn::CDataSetEx::SetStringValueOf>("NAME1", "Beta AG");
    CHECK(AAddIn::GetLastError() == AW::kERR_None);
    // The record dialog of another table is not open.
    CHECK(!AW::CDataSetEx().Call<Fn::CDataSetEx::SetDbDlgDataSet>(KW::kDBD_Manufacturer));
}

SCENARIO(MakeQueries) {
    namespace D = Fn::ADatabase;
    const AW::CDatabase database;

    // A query that is not yet open, with its fields, owned by the connection.
    std::unique_ptr<TDataSet> plain(database.Call<D::CreateQuery>(
        "select CUST_ID, F_ACRONYM from CUSTOMER where CUST_ID > 0 order by F_ACRONYM", nullptr));
    REQUIRE(plain && plain->parent());
    QObject* connection = plain->parent();
    const auto children = connection->children().size();
    CHECK(!plain->IsActive() && plain->FindField("F_ACRONYM") && connection->inherits("TUDAC_Database"));
    plain->Open();
    CHECK_EQ(plain->RecordCount(), 2);
    CHECK_EQ(plain->FieldByName("F_ACRONYM")->AsString(), "ALPHA");

    QObject owner;
    TDataSet* built = database.Call<D::CreateQuery2>("select CUST_ID, F_ACRONYM", "CUSTOMER", "CUST_ID > 0",
                                                     "F_ACRONYM desc", &owner);
    REQUIRE(built && built->parent() == &owner);
    built->Open();
    CHECK_EQ(built->RecordCount(), 2);
    CHECK_EQ(built->FieldByName("F_ACRONYM")->AsString(), "BETA");
    // It shows a new condition when it is opened again.
    database.Call<D::SetSQLFilterOf>(built, "F_ACRONYM = 'ALPHA'");
    built->Close();
    built->Open();
    CHECK_EQ(built->RecordCount(), 1);
    CHECK_EQ(built->FieldByName("F_ACRONYM")->AsString(), "ALPHA");

    std::unique_ptr<TDataSet> keyed(database.Call<D::CreateVirtualQuery>(
        1, "CUST_ID", "select CUST_ID, F_ACRONYM", "CUSTOMER", "CUST_ID > 0", "F_ACRONYM", nullptr));
    REQUIRE(keyed && !keyed->IsActive());
    keyed->Open();
    CHECK_EQ(keyed->RecordCount(), 1);
    CHECK_EQ(keyed->FieldByName("F_ACRONYM")->AsString(), "ALPHA");

    // A statement that fails passes its exception to the add-in, and leaves nothing behind.
    CHECK(AAddIn::GetLastError() == AW::kERR_None);
    CHECK(Probe::Thrown([&] {
              database.Call<D::CreateQuery>("select NOTHING from NOWHERE", nullptr);
          }).contains("NOWHERE"));
    CHECK(AAddIn::GetLastError() == AW::kERR_None);
    CHECK_EQ(connection->children().size(), children + 1);
    plain.reset();
    keyed.reset();
    CHECK_EQ(connection->children().size(), children - 1);
    CHECK(Probe::Thrown([&] { database.Call<D::SetSQLSortingOf>(plain.get(), "F_ACRONYM"); }).contains("query"));
}

// Each dialog tells the host first what the user is to do in it.
SCENARIO(WorkWithTheCustomerDialogs) {
    const AW::CLST list(KW::kTD_Customer);
    run.InHost("enter GAMMA");
    const std::int64_t gamma = list.Call<L::ExecuteInsertDLG>();
    CHECK(gamma > 0);
    CHECK_EQ(list.GetCurrID(), gamma);
    CHECK_EQ(list.GetStringValueOf("F_ACRONYM"), "GAMMA");
    run.InHost("cancel");
    CHECK_EQ(list.ExecuteInsertDLG2("DELTA"), 0);
    run.InHost("cancel");
    CHECK(!list.ExecuteEditDLG2({}));
    run.InHost("choose BETA");
    CHECK_EQ(list.ExecuteSelectLST(), run.Values["second"].toLongLong());

    // Deleting does not ask.
    REQUIRE(list.Locate(gamma));
    CHECK(list.Call<L::DeleteCurRecord>());
    CHECK(!list.Locate(gamma));
    CHECK(AAddIn::GetLastError() == AW::kERR_None);

    CHECK(list.Call<L::OrderBy>("F_ACRONYM", false));
    CHECK_EQ(list.Call<L::First>(), run.Values["second"].toLongLong());
    CHECK(!list.Call<L::OrderBy>("NO_SUCH_FIELD", true));
    CHECK(AAddIn::GetLastError() == AW::kERR_None);
    run.Values["gamma"] = qlonglong(gamma);
}

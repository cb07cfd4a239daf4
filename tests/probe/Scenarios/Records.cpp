#include "AddIn/Framework/AddIn.h"
#include "AddIn/Framework/Cursor.h"
#include "AddIn/Framework/ObjectDef.h"
#include "VXRO/AwClasses.h"
#include "tests/probe/Scenario.h"

using Probe::CAddIn;
using VXRO::AwCCustomer;

namespace {

/// A new customer of that acronym, saved.
AwCCustomer* NewCustomer(AW::CRoDatabase& database, const QString& acronym) {
    auto* customer = AW::As<AwCCustomer>(database.CreateRecord(VXRO::kCustomer));
    customer->SetWString(customer->GetFieldNoByName("F_ACRONYM"), acronym);
    customer->SetWString(customer->GetFieldNoByName("CUST_NO"), acronym);
    customer->Save();
    return customer;
}

/// Notes its hooks, and throws in the field copy when it is told to.
struct CCopier : AW::CRoDbToDbDataCopier {
    bool DoCopyFields(AW::ARoObject* source, AW::ARoObject* destination) override {
        CAddIn::Note("DoCopyFields " + source->GetWString(source->GetFieldNoByName("F_ACRONYM")));
        if (Fails)
            throw Exception("Die Felder lassen sich nicht kopieren.");
        return CRoDbToDbDataCopier::DoCopyFields(source, destination);
    }
    AW::ARoObject* DoCopyRecord(AW::ARoObject* source, bool main) override {
        if (main)
            CAddIn::Note("DoCopyRecord");
        return CRoDbToDbDataCopier::DoCopyRecord(source, main);
    }
    void BeforeCommit() override {
        CAddIn::Note("BeforeCommit");
        CRoDbToDbDataCopier::BeforeCommit();
    }

    bool Fails = false;
};

} // namespace

SCENARIO(RollBackInsideTheHostsTransaction) {
    VXRO::AwCDatabase database;
    CHECK(!database.GetInTransaction());
    REQUIRE(database.StartTransaction());
    CHECK(!database.StartTransaction());
    NewCustomer(database, "PROBE");
    run.InHost("saved");
    CHECK(database.Rollback());
    CHECK(!database.Rollback());
    CHECK(!database.Commit());

    REQUIRE(database.StartTransaction());
    NewCustomer(database, "KEPT");
    CHECK(database.Commit());
}

SCENARIO(LeaveATransactionOpen) {
    auto& database = CAddIn::Get().Keep<VXRO::AwCDatabase>();
    REQUIRE(database.StartTransaction());
    NewCustomer(database, run.Values["acronym"].toString());
}

SCENARIO(FreeTheDatabase) {
    CAddIn::Get().Drop<VXRO::AwCDatabase>();
}

SCENARIO(MeetARecordTwice) {
    const qint64 id = run.Values["id"].toLongLong();
    VXRO::AwCDatabase database;
    AwCCustomer* first = AwCCustomer::GetRecord(&database, id);
    REQUIRE(first);
    CHECK(first == AwCCustomer::GetRecord(&database, id));
    CHECK(first == AwCCustomer::LoadRecord(&database, run.Values["number"].toString()));
    CHECK_EQ(first->_GetAcronym(), run.Values["acronym"].toString());
    CHECK_EQ(first->GetKeyValue(), id);
    CHECK(first->GetObjectDef() == database.GetObjectDef(VXRO::kCustomer));
    CHECK(!AwCCustomer::GetRecord(&database, id + 1000));

    // A device leads to its customer, which is the same object again.
    auto* device = VXRO::AwCDevice::GetRecord(&database, run.Values["device"].toLongLong());
    REQUIRE(device);
    CHECK(device->_GetRef0() == first);
    CHECK(dynamic_cast<VXRO::AwCDevice*>(device));

    // Without the typed database, records are plain.
    AW::CRoDatabase plain;
    AW::CRoKey key;
    key.AddInt64(id);
    AW::ARoObject* record = plain.GetRecord(VXRO::kCustomer, key);
    REQUIRE(record);
    CHECK(!dynamic_cast<AwCCustomer*>(record));
    CHECK(record == plain.GetRecord(VXRO::kCustomer, key));
    CHECK(record != first);
    CHECK(record->Equals(first));

    // Each class number makes its own class, and the gaps make none.
    const std::unique_ptr<AW::ARoObject> last(VXRO::NewAwObject(VXRO::kRplConflictLog));
    CHECK(dynamic_cast<VXRO::AwCRplConflictLog*>(last.get()));
    CHECK(!VXRO::NewAwObject(34));
    CHECK(!VXRO::NewAwObject(VXRO::kClassCount));
    const std::unique_ptr<AW::ARoObject> links(VXRO::NewAwObject(VXRO::kADocLinks));
    CHECK(dynamic_cast<AW::CRoContainer*>(links.get()));
}

SCENARIO(ReadTheDefinitions) {
    namespace D = Fn::CRoObjectDef;
    VXRO::AwCDatabase database;
    AW::CRoObjectDef* table = database.GetObjectDef(VXRO::kCostCentre);
    AW::CRoObjectDef* view = database.GetMainViewDef(VXRO::kCostCentre);
    REQUIRE(table && view);
    CHECK(view == database.GetMainViewDef(VXRO::kCostCentre));

    // A column of the main view only, found only through the main view's definition.
    const int text = view->GetFieldNo("L_CUSTOMER");
    CHECK(text >= table->FieldCount());
    CHECK_EQ(table->GetFieldNo("L_CUSTOMER"), -1);
    CHECK_EQ(table->Call<D::GetFieldNoByXML_Name>("L_CUSTOMER"), -1);
    CHECK_EQ(view->Call<D::GetFieldNoByXML_Name>("L_CUSTOMER"), text);
    CHECK(view->GetFieldDef(text).Flags & AW::CRoFieldDef::kViewOnly);
    const int customer = table->GetFieldNo("CUST_ID");
    CHECK(table->GetFieldDef(customer).Flags & AW::CRoFieldDef::kHasReference);
    CHECK(!(table->GetFieldDef(table->GetFieldNo("COST_CENTRE_NAME")).Flags & AW::CRoFieldDef::kHasReference));

    CHECK(table->Call<D::ContainsAttribute>(AW::kTA_DefaultRow));
    CHECK(table->Call<D::ContainsAttribute>(AW::kTA_View));
    CHECK(table->Call<D::ContainsAttribute>(AW::kTA_DrawnKeys));
    CHECK(!table->Call<D::ContainsAttribute>(AW::kTA_LookupTable));
    CHECK(database.GetObjectDef(VXRO::kLuCustStatus)->Call<D::ContainsAttribute>(AW::kTA_LookupTable));
    CHECK(!table->Call<D::ContainsAttribute>(8));
    CHECK(!table->Call<D::ContainsAttribute>(-1));

    // The customer's text in the list comes from the customer's acronym.
    int found = -1;
    for (int lookup = 0; lookup < view->LookupCount(); ++lookup) {
        AW::CIntVector keys, results, sources;
        view->Call<D::GetLookupKeyFieldNos>(lookup, &keys);
        if (keys != AW::CIntVector{customer})
            continue;
        view->Call<D::GetResultFieldNos>(lookup, &results);
        view->Call<D::GetLookupResultFieldNos>(lookup, &sources);
        REQUIRE(results.size() == sources.size());
        for (std::size_t i = 0; i < results.size(); ++i)
            if (results[i] == text)
                found = sources[i];
    }
    CHECK_EQ(found, database.GetObjectDef(VXRO::kCustomer)->GetFieldNo("F_ACRONYM"));
}

SCENARIO(ExchangeAndFind) {
    namespace F = Fn::CRoDatabase;
    namespace C = Fn::CRoCursor;
    VXRO::AwCDatabase database;
    const int acronym = database.GetObjectDef(VXRO::kCustomer)->GetFieldNo("F_ACRONYM");
    const auto found = [&](AW::CRoCursor& cursor, bool opened) {
        return opened && !cursor.isEof() ? AW::As<AwCCustomer>(cursor.getCurRecord())->_GetAcronym() : QString();
    };

    // Cursors on the values of fields, given as 8-bit texts, texts and variants.
    AW::CRoCursor cursor(&database, VXRO::kCustomer);
    const QByteArray bytes = "ACME";
    CHECK_EQ(found(cursor, cursor.Call<C::Open2>(1, &bytes, &acronym, 1, &acronym)), "ACME");
    CHECK(!cursor.Call<C::Next>());
    const QString text = "ÄRGER";
    CHECK_EQ(found(cursor, cursor.Call<C::Open3>(1, &text, &acronym, 0, nullptr)), "ÄRGER");
    const UTL::CVariant none(QString("NONE"));
    CHECK(!cursor.Call<C::Open4>(1, &none, &acronym, 0, nullptr));
    CHECK(cursor.isEof());

    // An export of one customer comes back by an import after the customer has gone.
    const QString file = run.Values["file"].toString();
    CHECK_EQ(database.Call<F::ExecuteExport>(VXRO::kCustomer, "F_ACRONYM = 'ACME'", file, QString(),
                                             BTL::CProgressShowFlags{}),
             0);
    CHECK(database.ExecSQL("delete from CUSTOMER where F_ACRONYM = 'ACME'"));
    CHECK_EQ(database.GetRecordCount2(VXRO::kCustomer, "F_ACRONYM = 'ACME'"), 0);
    CHECK_EQ(database.Call<F::ExecuteImport>(file, QString(), BTL::CProgressShowFlags{}, false), 0);
    CHECK_EQ(database.GetRecordCount2(VXRO::kCustomer, "F_ACRONYM = 'ACME'"), 1);
    CHECK_EQ(database.Call<F::ExecuteExport2>(std::vector<AW::CExportFilter>{{VXRO::kCustomer, "F_ACRONYM = 'ACME'"}},
                                              file, QString(), BTL::CProgressShowFlags{}),
             0);
    // The engine's own code for a file that it cannot read.
    CHECK_EQ(database.Call<F::ExecuteImport>(file + ".none", QString(), BTL::CProgressShowFlags{}, false), -2);

    // Generators and numbers.
    const std::int64_t counter = database.Call<F::IncGenerator>(1, 0);
    CHECK_EQ(database.Call<F::IncGenerator>(1, 1), counter + 1);
    CHECK_EQ(database.Call<F::IncGenerator>(1, 0), counter + 1);
    CHECK(!database.Call<F::GenCustNo>().isEmpty());
    CHECK_EQ(database.Call<F::GenFacilityPartNo>(1, 16), "");
    CHECK(CAddIn::GetLastErrorMessage().contains("Invalid Facility-Part."));
    CHECK(!database.Call<F::ExecuteTRImport>(QString(), QString(), BTL::CProgressShowFlags{}, false));
    CHECK(CAddIn::GetLastErrorMessage().isEmpty());
}

SCENARIO(WalkTheList) {
    VXRO::AwCDatabase database;
    AW::CRoCursor cursor(&database, VXRO::kCustomer);
    CHECK(cursor.isEof());
    CHECK(!cursor.getCurRecord());
    QStringList walked;
    for (cursor.Open1(run.Values["mode"].toInt(), run.Values["sorted"].toBool()); !cursor.isEof(); cursor.Next())
        walked << AW::As<AwCCustomer>(cursor.getCurRecord())->_GetAcronym();
    CHECK(!cursor.Next());
    CHECK(!cursor.getCurRecord());
    run.Values["walked"] = walked;
    cursor.Close();
}

SCENARIO(FailWithoutLosingTheError) {
    VXRO::AwCDatabase database;
    AwCCustomer* customer = AW::As<AwCCustomer>(database.CreateRecord(VXRO::kCustomer));
    REQUIRE(customer);
    // The required acronym is missing.
    CHECK(!customer->Save(false));
    CHECK(!CAddIn::GetLastErrorMessage().isEmpty());
    CHECK(!Probe::Thrown([&] { customer->Save(true); }).isEmpty());
    CHECK(!Probe::Thrown([&] { customer->GetWString(9999); }).isEmpty());
    CHECK(!database.GetObjectDef(VXRO::kClassCount));
    CHECK(CAddIn::GetLastError() != AW::kERR_None);
    CHECK(!database.ExecSQL("update NO_SUCH_TABLE set A = 1"));
    CHECK(!Probe::Thrown([&] { database.ExecSQL("update NO_SUCH_TABLE set A = 1", true); }).isEmpty());
    CHECK_EQ(database.GetRecordCount(34, 0), -1);
}

SCENARIO(CopyCustomers) {
    VXRO::AwCDatabase source;
    VXRO::AwCDatabase destination;
    AW::CRoLoginData login;
    login.Database = run.Values["destination"].toString();
    REQUIRE(destination.Login(login));

    CCopier copier;
    copier.Fails = run.Values["fails"].toBool();
    REQUIRE(copier.Init(&source, &destination, VXRO::kCustomer, run.Values["condition"].toString(), {},
                        {.ShowResult = true, .ShowErrors = true}));
    CHECK(!copier.Init(&source, &destination, VXRO::kCustomer));
    run.Values["copied"] = copier.Execute();
    run.Values["error"] = CAddIn::GetLastErrorMessage();
    run.Values["count"] = destination.GetRecordCount2(VXRO::kCustomer, run.Values["condition"].toString());
}

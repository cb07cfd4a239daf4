#include "AddIn/Framework/Database.h"
#include "AddIn/Framework/ReportManager.h"
#include "AddIn/Framework/Table.h"
#include "tests/probe/Scenario.h"

using AW::AAddIn;

namespace {

QString StepText(const AW::ATestStep& step) {
    const QString kind = step.Kind == AW::ATestStep::kElecSafety ? "Messung" : "Sicht";
    return QString("%1 %2 %3%4").arg(kind, step.FunctionName, step.Description, step.StopPoint ? " Halt" : "");
}

} // namespace

// What an instrument does: it reads a device by its number with the steps of its test, measures, and stores the
// report with a result for each step.
SCENARIO(TestADeviceAsAnInstrument) {
    AW::CTableInventory devices;
    REQUIRE(devices.OpenByKey(run.Values["device"].toString()));
    REQUIRE(!devices.GetEof());
    const AW::CInventory* device = devices.GetInventory();
    REQUIRE(device);
    run.Values["serial"] = device->SerialNo;
    const AW::CDeviceType* type = devices.GetDeviceType();
    REQUIRE(type);
    CHECK(type == devices.GetDeviceType());
    run.Values["type"] = type->Name;
    const AW::CCustomer* customer = devices.GetCustomer();
    REQUIRE(customer);
    run.Values["customer"] = customer->Acronym;
    CHECK(!devices.GetLocation());
    CHECK(!devices.GetCostCentre());

    const AW::CTestSpec* spec = devices.GetTestSpec();
    REQUIRE(spec);
    run.Values["spec"] = spec->Name;
    QStringList steps;
    for (int i = 0; i < spec->Steps.PublishedCount; ++i)
        steps << StepText(*spec->Steps.PublishedItems[i]);
    run.Values["steps"] = steps;

    AW::CTestReport report;
    report.DeviceID = device->ID;
    report.Tester = "Erika Muster";
    report.TestSpecName = spec->Name;
    report.Date = KW::CDateTime(TDateTime(QDate::fromString(run.Values["date"].toString(), Qt::ISODate)));
    report.TestKindText = "Wiederholungsprüfung";
    report.TEManufacturer[0] = "Sonde GmbH";
    report.TEType[0] = "PX 1";
    report.TESerialNo[0] = "0815";
    for (int i = 0; i < spec->Steps.PublishedCount; ++i) {
        const AW::ATestStep& step = *spec->Steps.PublishedItems[i];
        AW::CTestReportItem& item = report.Items.Add();
        item.FunctionName = step.FunctionName;
        item.WSDescription = step.Description;
        AW::CTestResult& result = item.Results.Add();
        result.Description = step.Description;
        result.TestResult = 2;
        if (step.Kind == AW::ATestStep::kElecSafety) {
            const auto& measurement = static_cast<const AW::CElecSafety&>(step);
            result.LimitMax = measurement.Limit2;
            result.Unit = "Ω";
            result.Value = 0.12;
        } else {
            result.ValueType = 2;
            result.LimitMax = 1;
            result.Value = 1;
        }
    }
    const AW::CDatabase database;
    run.Values["report"] = qint64{database.SaveTestReport(report, AW::kSTRM_FromTester)};
    run.Values["error"] = AAddIn::GetLastErrorMessage();
    // The add-in's record is left as it was.
    CHECK_EQ(report.ID, 0);
}

// Saves of the interface records, with what the host makes of them.
SCENARIO(SaveInterfaceRecords) {
    namespace D = Fn::CDatabase;
    const AW::CDatabase database;
    AW::CCustomer first, second;
    first.Acronym = "O'HNE1";
    second.Acronym = "OHNE2";
    run.Values["first"] = qint64{database.Call<D::SaveCustomer>(&first)};
    run.Values["second"] = qint64{database.Call<D::SaveCustomer>(&second)};
    second.ID = run.Values["missing"].toLongLong();
    CHECK_EQ(database.Call<D::SaveCustomer>(&second), 0);
    run.Values["missingError"] = AAddIn::GetLastErrorMessage();

    // A device read and saved again keeps what the record cannot hold, and its empty dates.
    AW::CTableInventory devices;
    REQUIRE(devices.OpenByKey(run.Values["device"].toString()));
    AW::CInventory device = *devices.GetInventory();
    CHECK(device.NextSafetyTest.IsEmpty());
    device.SerialNo = "NEU', 'X";
    CHECK_EQ(database.SaveInventory(device), device.ID);

    // A report that fails at its last result leaves nothing behind.
    AW::CTestReport report;
    report.DeviceID = device.ID;
    report.Tester = "Erika Muster";
    for (int i = 0; i < 2; ++i)
        report.Items.Add().Results.Add().Description = "Schritt";
    report.Items.Items.back()->Results.Items.back()->ValueType = 100000;
    CHECK_EQ(database.SaveTestReport(report), 0);
    run.Values["reportError"] = AAddIn::GetLastErrorMessage();
}

// The host's tables by each selection, and the master records of a device.
SCENARIO(OpenTheHostsTables) {
    namespace T = Fn::ATable;
    const auto numbers = [](const AW::CTableInventory& table) {
        QStringList found;
        for (table.First(); !table.GetEof(); table.Next())
            found << table.GetInventory()->DevNo;
        return found;
    };
    AW::CTableInventory devices;
    REQUIRE(devices.Open(T::kTS_Current));
    run.Values["current"] = numbers(devices);
    REQUIRE(devices.Open(T::kTS_Filtered));
    run.Values["filtered"] = numbers(devices);
    REQUIRE(devices.Open(T::kTS_All));
    run.Values["all"] = numbers(devices);
    CHECK(!devices.Open(T::ETableSelection(3)));
    CHECK(!AAddIn::GetLastErrorMessage().isEmpty());
    REQUIRE(devices.OpenOfCustomer(run.Values["customer"].toLongLong()));
    run.Values["ofCustomer"] = numbers(devices);

    // A number with a quote is a number like any other.
    REQUIRE(devices.OpenByKey("G'2"));
    REQUIRE(!devices.GetEof());
    const AW::CLocation* location = devices.GetLocation();
    REQUIRE(location);
    run.Values["location"] = location->Name;
    const AW::CCostCentre* costCentre = devices.GetCostCentre();
    REQUIRE(costCentre);
    run.Values["costCentre"] = costCentre->Name;
    const AW::CDeviceType* type = devices.GetDeviceType();
    REQUIRE(type);
    run.Values["type"] = type->Name;
    // A type without kind or manufacturer has the default records.
    const AW::CDeviceKind* kind = devices.GetDeviceKind();
    CHECK(kind && kind->ID == -1);
    const AW::CManufacture* manufacturer = devices.GetManufacture();
    CHECK(manufacturer && manufacturer->ID == -1);

    // The next device of the same type gets the record at hand; what it lacks is null.
    REQUIRE(devices.OpenByKey("G1"));
    CHECK(devices.GetDeviceType() == type);
    CHECK(!devices.GetLocation());
    CHECK(!devices.GetCostCentre());
    run.Values["customerOfG1"] = devices.GetCustomer() ? devices.GetCustomer()->Acronym : QString();

    AW::CTableCustomer customers;
    REQUIRE(customers.OpenByKey("K'1"));
    REQUIRE(!customers.GetEof());
    run.Values["customerByNumber"] = customers.GetRecord()->Acronym;
    AW::CTableTestSpec specs;
    REQUIRE(specs.OpenByKey("Sondenprüfung"));
    REQUIRE(!specs.GetEof());
    const AW::CTestSpec* spec = specs.GetRecord();
    CHECK_EQ(spec->Steps.Count(), 2);
    REQUIRE(specs.OpenByID(spec->ID));
    CHECK_EQ(specs.RecordCount(), 1);
}

// Reports under each rule of the test kind, a new device without a number, and a device type in another unit.
SCENARIO(SaveByTheRecordsRules) {
    namespace D = Fn::CDatabase;
    const AW::CDatabase database;
    const std::int64_t device = run.Values["device"].toLongLong();
    const KW::CDateTime next(TDateTime(QDate(2030, 1, 31)));
    QVariantList reports;
    int version = 0;
    for (const auto& [kind, text] :
         std::initializer_list<std::pair<int, QString>>{{-1, " 2"}, {3, "VDE 0701"}, {3, "-1"}, {-1, "Sichtprüfung"}}) {
        AW::CTestReport report;
        report.ID = 77;
        report.Version = version++ < 3 ? 0 : 1;
        report.DeviceID = device;
        report.TestKind = kind;
        report.TestKindText = text;
        report.NextTestDate = next;
        for (int i = 0; i < 2; ++i) {
            AW::CTestReportItem& item = report.Items.Add();
            item.FunctionName = QString("F%1").arg(i + 1);
            for (int j = 0; j < 2; ++j) {
                AW::CTestResult& result = item.Results.Add();
                result.Description = QString("%1.%2").arg(i + 1).arg(j + 1);
                result.Prefix = j == 0 ? 'm' : 0;
                result.Value = 1.5;
            }
        }
        reports << qint64{database.SaveTestReport(report)};
    }
    run.Values["reports"] = reports;

    AW::CInventory added;
    added.CustomerID = run.Values["customer"].toLongLong();
    added.TypeID = run.Values["type"].toLongLong();
    run.Values["added"] = qint64{database.SaveInventory(added)};

    AW::CTableInventory devices;
    REQUIRE(devices.OpenByID(device));
    const AW::CDeviceType* type = devices.GetDeviceType();
    REQUIRE(type);
    run.Values["power"] = type->Power;
    run.Values["typeSaved"] = qint64{database.Call<D::SaveDeviceType>(type)};
}

SCENARIO(ExportTheReport) {
    const AW::CDeviceTestReportManager reports;
    REQUIRE(reports.Prepare(run.Values["report"].toLongLong()));
    REQUIRE(reports.GetTemplateCount() > 0);
    QStringList names;
    for (int i = 0; i < reports.GetTemplateCount(); ++i)
        names << reports.GetTemplateName(i);
    run.Values["templates"] = names;
    CHECK_EQ(reports.GetTemplateName(names.size()), QString());
    CHECK(!AAddIn::GetLastErrorMessage().isEmpty());
    CHECK(reports.TemplateExists(names.first()));

    AW::CExportSettings settings;
    settings.Path = run.Values["file"].toString();
    settings.ShowDialog = 0;
    AW::CExportResult result;
    CHECK_EQ(reports.ExportReport(names.first(), settings, &result), 1);
    run.Values["files"] = result.Files;
    CHECK_EQ(reports.ExportReport("Keine solche Vorlage", settings), 0);
    settings.Filter = "RTF";
    CHECK_EQ(reports.ExportReport(names.first(), settings), -1);

    // The file dialog stands above the window that the add-in names; a file that the user declines is not written.
    settings.Filter.clear();
    settings.ShowDialog = 1;
    reports.Call<Fn::AReportManager::SetWindowHandle>(reinterpret_cast<QWidget*>(run.Values["window"].toLongLong()));
    AW::CExportResult declined;
    declined.Flag = true;
    run.Values["declined"] = reports.ExportReport(names.first(), settings, &declined);
    run.Values["declinedFlag"] = declined.Flag;
    run.Values["writtenFlag"] = result.Flag;
}

// The managers of labels, of a list's reports and of the add-in's own templates; without a manager or a template
// they answer false, 0 or nothing, with the host's error where there is one.
SCENARIO(UseTheReportManagers) {
    const AW::CLSTReportManager list;
    CHECK_EQ(list.GetTemplateCount(), 0);
    CHECK(!list.PrintReport("Liste", false));
    CHECK(!AAddIn::GetLastErrorMessage().isEmpty());
    CHECK(!list.SetTableDialog(KW::ETableDialog{99}));
    // An ordinary list has its one manager, whatever the index.
    CHECK(list.SetTableDialog(KW::kTD_Customer, 1));
    REQUIRE(list.SetTableDialog(KW::kTD_Customer));
    run.Values["listTemplates"] = list.GetTemplateCount();
    CHECK_EQ(list.GetTemplateName(-1), QString());
    CHECK(!AAddIn::GetLastErrorMessage().isEmpty());
    CHECK_EQ(list.ExportReport("Keine solche Vorlage", AW::CExportSettings()), 0);

    const AW::CSQLReportManager own;
    own.SetMacroVariable(AW::CSQLReportManager::kMV_Filter, "F_ACRONYM = 'A'");
    CHECK_EQ(own.GetTemplateCount(), 0);
    own.SetTemplatePath("Sonde");
    own.SetMacroVariable(4, "nichts");
    own.SetMacroVariable(AW::CSQLReportManager::kMV_Sorting, "F_ACRONYM");
    run.Values["sqlTemplates"] = own.GetTemplateCount();

    const AW::CBarcodeReportManager labels;
    run.Values["labelTemplates"] = labels.GetTemplateCount();
    labels.OpenDataSet();
    labels.AddRecord(1);
    labels.AddRecord(2, "G1");
    labels.AddRecord(3, "G2", "Bohrmaschine");
}

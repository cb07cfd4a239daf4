#include "AddIn/Host/Records.h"

#include "AddIn/Host/Service.h"
#include "Base/Modules/DeviceModule.h"
#include "Base/Services/Service.h"
#include "DB/Database.h"
#include "Model/NumberFormats.h"
#include "Model/TestStep.h"
#include "RO/Database.h"

namespace KW {
namespace {

/// Reads the current row by column name; a missing column raises.
class CRowReader {
public:
    explicit CRowReader(TDataSet* dataSet) : fDataSet(dataSet) {
        if (!fDataSet)
            throw Exception("Die Datenmenge ist nicht verbunden.");
    }

    std::int64_t Id(const QString& column) const { return DB::GetID(Field(column)); }
    int Int(const QString& column) const { return Field(column)->AsInteger(); }
    QString Text(const QString& column) const { return Field(column)->AsString(); }
    double Float(const QString& column) const { return Field(column)->AsFloat(); }
    /// A missing date is the empty one.
    CDateTime Date(const QString& column) const {
        const TField* field = Field(column);
        return field->IsNull() ? CDateTime() : CDateTime(field->AsDateTime());
    }

private:
    TField* Field(const QString& column) const { return fDataSet->FieldByName(column); }

    TDataSet* fDataSet;
};

RO::ADatabase& Engine() {
    RO::ADatabase* database = AService::GetService()->GetRoDB();
    if (!database)
        throw Exception("Die Datenbank ist nicht verbunden.");
    return *database;
}

/// The power of a row in watts, whatever unit it is stored in.
double PowerFactor(int unit) {
    return unit == 1 ? 1000.0 : 1.0;
}

QString Numbered(const char* column, int number) {
    return QString(column) + QString::number(number);
}

} // namespace

// The statement

CRecordStatement::CRecordStatement(TUDAC_Database& connection, const RO::CObjectDef& table, std::int64_t id)
    : fConnection(connection), fTable(table), fId(id) {
    const QString key = fTable.KeyField().Name;
    if (IsInsert()) {
        fNewKey = fConnection.IncGenerator(fTable.KeyGenerator.isEmpty() ? "G_ID" : fTable.KeyGenerator);
        Add(key, fNewKey);
        return;
    }
    auto row = fConnection.Select(QString("select * from %1 where %2 = ?").arg(fTable.TableName, key), fId);
    if (!row.Next())
        throw Exception(QString("Der Datensatz %1 der Tabelle \"%2\" existiert nicht (mehr).")
                            .arg(fId)
                            .arg(fTable.DisplayLabel.isEmpty() ? fTable.TableName : fTable.DisplayLabel));
    for (int column = 0; column < std::ssize(row.Columns()); ++column)
        fStored[row.Columns()[column].Name.toUpper()] = row[column];
}

void CRecordStatement::Add(const QString& column, const Variant& value, bool hasValue) {
    const auto given = std::ranges::find(fColumns, column, &std::pair<QString, CValue>::first);
    if (given == fColumns.end())
        fColumns.emplace_back(column, CValue{value, hasValue});
    else if (!given->second.HasValue && hasValue)
        given->second = {value, hasValue};
}

bool CRecordStatement::HasValue(const QString& column) const {
    const auto given = std::ranges::find_if(
        fColumns, [&](const auto& entry) { return entry.first.compare(column, Qt::CaseInsensitive) == 0; });
    return given != fColumns.end() && given->second.HasValue;
}

void CRecordStatement::AddStr(const QString& column, const QString& text, bool hasValue, int maxLength) {
    if (!IsInsert() && hasValue) {
        const auto stored = fStored.find(column.toUpper());
        if (stored != fStored.end() && !stored->second.IsNull() && stored->second.ToString() == text)
            return;
    }
    Add(column, text.left(maxLength), hasValue);
}

void CRecordStatement::AddDate(const QString& column, const CDateTime& date) {
    Add(column, date.IsDateEmpty() ? Variant(nullptr) : Variant(date.DateToDateTime().Date()), !date.IsDateEmpty());
}

std::pair<QStringList, std::vector<Variant>> CRecordStatement::Written() const {
    QStringList names;
    std::vector<Variant> values;
    for (const auto& [column, value] : fColumns) {
        const RO::CFieldDef* field = fTable.Fields.Find(column);
        if (!value.HasValue && (IsInsert() || (field && field->IsRequired)))
            continue;
        names << DB::QuoteName(column);
        values.push_back(value.HasValue ? value.Value : Variant(nullptr));
    }
    return {names, values};
}

std::int64_t CRecordStatement::Execute() {
    auto [names, values] = Written();
    const QString table = DB::QuoteName(fTable.TableName);
    if (IsInsert()) {
        fConnection.ExecuteWith(QString("insert into %1 (%2) values (%3)")
                                    .arg(table, names.join(", "), QStringList(names.size(), "?").join(", ")),
                                values);
        return fNewKey;
    }
    if (!names.isEmpty()) {
        values.emplace_back(fId);
        fConnection.ExecuteWith(
            QString("update %1 set %2 = ? where %3 = ?").arg(table, names.join(" = ?, "), fTable.KeyField().Name),
            values);
    }
    return fId;
}

std::int64_t AKW_Record::DoSave(std::int64_t id, int classNo) {
    RO::ADatabase& database = Engine();
    CRecordStatement statement(database.Connection(), database.Def().getItem(classNo), id);
    if (statement.IsInsert())
        AddInsertTo(statement);
    else
        AddUpdateTo(statement);
    AddTo(statement);
    if (statement.IsInsert() || !statement.Written().first.isEmpty())
        database.Stamp(
            database.Def().getItem(classNo).TableName, statement.IsInsert(),
            [&](const QString& column) { return statement.HasValue(column); },
            [&](const QString& column, const Variant& value) { statement.Add(column, value); });
    return statement.Execute();
}

// The simple master records

void CCustomer::SetValues(TDataSet* dataSet) {
    const CRowReader row(dataSet);
    ID = row.Id("CUST_ID");
    Acronym = row.Text("F_ACRONYM");
    CustNo = row.Text("CUST_NO");
    Name1 = row.Text("NAME1");
    Name2 = row.Text("NAME2");
    Section = row.Text("SECTION");
    Salutation = row.Text("SALUTATION");
    Title = row.Text("TITEL");
    FirstName = row.Text("FIRST_NAME");
    LastName = row.Text("LAST_NAME");
    AddressLine = row.Text("ADDRESS_LINE1");
    PostOfficeBox = row.Text("POST_OFFICE_BOX");
    Zip = row.Text("ZIP");
    City = row.Text("CITY");
    PhoneNo = row.Text("PHONE_NO");
    FaxNo = row.Text("FAX_NO");
    Contact = row.Text("CONTACT");
    Status = row.Int("STATUS");
    Memo = row.Text("MEMO");
    PublishItems();
}

void CCustomer::AddInsertTo(CRecordStatement& statement) {
    const VX::CNoGeneratorFormats formats;
    statement.Add("STATUS", 0);
    statement.Add("DEV_NO_FORMAT", formats.DevNoFormat);
    statement.Add("TEST_ORDER_NO_FORMAT", formats.TestOrderNoFormat);
    statement.Add("REPORT_NO_FORMAT", formats.TestReportNoFormat);
    statement.Add("F_REPAIR_NO_FORMAT", formats.RepairNoFormat);
    statement.Add("F_MACHINE_NO_FORMAT", formats.MachineNoFormat);
    // The number is unique, so each customer without one gets its own key in it.
    if (CustNo.isEmpty())
        statement.AddStr("CUST_NO", "#" + QString::number(statement.NewKey()), 20);
}

void CCustomer::AddUpdateTo(CRecordStatement& statement) {
    statement.Add("STATUS", Status, Status != -1);
}

void CCustomer::AddTo(CRecordStatement& statement) {
    statement.AddStr("F_ACRONYM", Acronym, 40);
    const std::pair<const char*, std::pair<const QString*, int>> texts[] = {
        {"CUST_NO", {&CustNo, 20}},
        {"NAME1", {&Name1, 40}},
        {"NAME2", {&Name2, 40}},
        {"SECTION", {&Section, 40}},
        {"SALUTATION", {&Salutation, 10}},
        {"TITEL", {&Title, 20}},
        {"FIRST_NAME", {&FirstName, 40}},
        {"LAST_NAME", {&LastName, 40}},
        {"ADDRESS_LINE1", {&AddressLine, 40}},
        {"POST_OFFICE_BOX", {&PostOfficeBox, 20}},
        {"ZIP", {&Zip, 12}},
        {"CITY", {&City, 40}},
        {"PHONE_NO", {&PhoneNo, 20}},
        {"FAX_NO", {&FaxNo, 20}},
        {"CONTACT", {&Contact, 40}},
    };
    for (const auto& [column, text] : texts)
        statement.AddStr(column, *text.first, !text.first->isEmpty(), text.second);
}

void CCostCentre::SetValues(TDataSet* dataSet) {
    const CRowReader row(dataSet);
    ID = row.Id("COST_CENTRE_ID");
    Name = row.Text("COST_CENTRE_NAME");
}

void CCostCentre::AddTo(CRecordStatement& statement) {
    statement.AddStr("COST_CENTRE_NAME", Name, 40);
}

void CLocation::SetValues(TDataSet* dataSet) {
    const CRowReader row(dataSet);
    ID = row.Id("LOCATION_ID");
    Name = row.Text("LOCATION_NAME");
    PublishItems();
}

void CLocation::AddTo(CRecordStatement& statement) {
    statement.AddStr("LOCATION_NAME", Name, !Name.isEmpty(), 30);
}

void CManufacture::SetValues(TDataSet* dataSet) {
    const CRowReader row(dataSet);
    ID = row.Id("MANUFACTURER_ID");
    Acronym = row.Text("F_ACRONYM");
    PublishItems();
}

void CManufacture::AddTo(CRecordStatement& statement) {
    statement.AddStr("F_ACRONYM", Acronym, !Acronym.isEmpty(), 40);
}

// The device records

void CDeviceKind::SetValues(TDataSet* dataSet) {
    const CRowReader row(dataSet);
    ID = row.Id("DEV_KIND_ID");
    UMDCNo = row.Int("UMDC_NO");
    ArticleNo = row.Text("ARTICLE_NO");
    MedTRGroup = row.Int("MEDTR_GROUP");
    MPGClass = row.Int("MPG_CLASS");
    Group = row.Int("KIND_GROUP");
    Description = row.Text("DSCR");
    Memo = row.Text("MEMO");
}

void CDeviceKind::AddTo(CRecordStatement& statement) {
    statement.Add("UMDC_NO", UMDCNo, UMDCNo != 0);
    statement.AddStr("ARTICLE_NO", ArticleNo, 20);
    statement.Add("MEDTR_GROUP", MedTRGroup, MedTRGroup != -1);
    statement.Add("MPG_CLASS", MPGClass, MPGClass != -1);
    statement.Add("KIND_GROUP", Group, Group != -1);
    statement.AddStr("DSCR", Description, 100);
}

namespace {

/// The integer columns of a device type after its protection kind, in their order.
std::vector<std::pair<const char*, std::int32_t AW::CDeviceType::*>> TypeCodes() {
    using T = AW::CDeviceType;
    return {{"APPLICATION_PARTS", &T::ApplicationParts},
            {"FUNCTIONAL_GROUPS", &T::FunctionalGroups},
            {"APPLICATION_TEST", &T::ApplicationTest},
            {"PATIENT_AUXILIARY", &T::PatientAuxiliary},
            {"INTRACARDIAL", &T::Intracardial}};
}

} // namespace

void CDeviceType::SetValues(TDataSet* dataSet) {
    const CRowReader row(dataSet);
    ID = row.Id("TYPE_ID");
    DeviceKindID = row.Id("DEV_KIND_ID");
    ManufacturerID = row.Id("MANUFACTURER_ID");
    Name = row.Text("TYPE_NAME");
    ArticleNo = row.Text("ARTICLE_NO");
    MedTRGroup = row.Int("MEDTR_GROUP");
    MPGClass = row.Int("MPG_CLASS");
    StandardID = row.Int("STANDARD_ID");
    ClassEquip = row.Int("CLASS_EQUIP");
    InsulationType = row.Int("INSULATION_TYPE");
    ProtectionKind = row.Text("PROTECTION_KIND");
    for (const auto& [column, field] : TypeCodes())
        this->*field = row.Int(column);
    LineLength = row.Float("LINE_LENGTH");
    LineKind = row.Int("LINE_KIND");
    PE = row.Int("PE");
    Movability = row.Int("MOVABILITY");
    Heating = row.Int("HEATING");
    PowerSupply = row.Int("POWER_SUPPLY");
    TransformerCount = row.Int("TRANSFORMER_COUNT");
    MinLeakageCurrent = row.Float("MIN_LEAKAGE_CURRENT");
    Voltage = row.Float("NOMINAL_VOLTAGE");
    Current = row.Float("NOMINAL_CURRENT");
    Power = row.Float("NOMINAL_POWER");
    SetupTime = row.Int("SETUP_TIME");
    TestSequence = row.Int("TEST_SEQUENCE");
    TestMode = row.Int("TEST_MODE");
    TestInterval = row.Int("TEST_INTERVAL");
    Memo = row.Text("MEMO");
    Power *= PowerFactor(row.Int("F_NOMINAL_POWER_UNIT"));
    for (int i = 0; i < 8; ++i) {
        Intervals[i] = row.Int(Numbered("F_INTERVAL_", i));
        IntervalUnits[i] = row.Int(Numbered("F_INTERVAL_UNIT_", i));
    }
    PublishItems();
}

void CDeviceType::AddTo(CRecordStatement& statement) {
    const auto code = [&](const QString& column, std::int32_t value) { statement.Add(column, value, value != -1); };
    const auto decimal = [&](const QString& column, double value) { statement.Add(column, value, value != -1.0); };
    statement.Add("DEV_KIND_ID", DeviceKindID);
    statement.Add("MANUFACTURER_ID", ManufacturerID);
    statement.AddStr("TYPE_NAME", Name, 40);
    code("MEDTR_GROUP", MedTRGroup);
    code("MPG_CLASS", MPGClass);
    statement.Add("STANDARD_ID", StandardID, StandardID != 0);
    code("CLASS_EQUIP", ClassEquip);
    code("INSULATION_TYPE", InsulationType);
    statement.AddStr("PROTECTION_KIND", ProtectionKind, !ProtectionKind.isEmpty(), 5);
    statement.Add("APPLICATION_PARTS", ApplicationParts, ApplicationParts != 32767);
    for (const auto& [column, field] : TypeCodes())
        if (field != &AW::CDeviceType::ApplicationParts)
            code(column, this->*field);
    decimal("LINE_LENGTH", LineLength);
    code("LINE_KIND", LineKind);
    code("PE", PE);
    code("MOVABILITY", Movability);
    code("HEATING", Heating);
    code("POWER_SUPPLY", PowerSupply);
    code("TRANSFORMER_COUNT", TransformerCount);
    decimal("MIN_LEAKAGE_CURRENT", MinLeakageCurrent);
    decimal("NOMINAL_VOLTAGE", Voltage);
    decimal("NOMINAL_CURRENT", Current);
    decimal("NOMINAL_POWER", Power);
    statement.Add("F_NOMINAL_POWER_UNIT", 0, Power != -1.0);
    code("SETUP_TIME", SetupTime);
    code("TEST_SEQUENCE", TestSequence);
    code("TEST_MODE", TestMode);
    code("TEST_INTERVAL", TestInterval);
    for (int i = 0; i < 8; ++i) {
        code(Numbered("F_INTERVAL_", i), Intervals[i]);
        code(Numbered("F_INTERVAL_UNIT_", i), IntervalUnits[i]);
    }
}

void CInventory::SetValues(TDataSet* dataSet) {
    const CRowReader row(dataSet);
    ID = row.Id("DEV_ID");
    CustomerID = row.Id("CUST_ID");
    TypeID = row.Id("TYPE_ID");
    LocationID = row.Id("LOCATION_ID");
    DevNo = row.Text("DEV_NO");
    TagNo = row.Text("F_TAG_NO");
    SerialNo = row.Text("SERIAL_NO");
    LineLength = static_cast<float>(row.Float("LINE_LENGTH"));
    LineKind = row.Int("LINE_KIND");
    Status = row.Int("STATUS");
    UserStatus = row.Text("USER_STATUS");
    CostCentreID = row.Id("COST_CENTRE_ID");
    CostCentreNo = row.Text("COST_CENTRE_NO");
    NextSafetyTest = row.Date("NEXT_SAFETY_TEST");
    LastSafetyTest = row.Date("LAST_SAFETY_TEST");
    Memo = row.Text("MEMO");
    HazardAnalysisID = row.Id("K_HAZARD_ANALYSIS_ID");
    HazardClass = row.Int("F_HAZARD_CLASS");
    PublishItems();
}

void CInventory::AddInsertTo(CRecordStatement& statement) {
    if (DevNo.isEmpty())
        DevNo = AService::GetService()->GenDevNo(CustomerID);
    if (Status == -1)
        Status = 0;
    if (UserStatus.isEmpty())
        UserStatus = "A";
    statement.Add("REPORT_NO_GEN", 0);
    statement.Add("F_TYPE_TEST_SPECS_ACTIVE", 1);
}

void CInventory::AddTo(CRecordStatement& statement) {
    statement.Add("CUST_ID", CustomerID);
    statement.Add("TYPE_ID", TypeID);
    statement.Add("LOCATION_ID", LocationID, LocationID != 0);
    statement.AddStr("DEV_NO", DevNo, 32);
    statement.AddStr("SERIAL_NO", SerialNo, !SerialNo.isEmpty(), 32);
    statement.Add("LINE_LENGTH", double{LineLength}, LineLength != -1.0f);
    statement.Add("LINE_KIND", LineKind, LineKind != -1);
    statement.Add("STATUS", Status, Status != -1);
    statement.AddStr("USER_STATUS", UserStatus, !UserStatus.isEmpty(), 1);
    statement.Add("COST_CENTRE_ID", CostCentreID, CostCentreID != 0);
    statement.Add("COST_CENTRE_NO", CostCentreNo, !CostCentreNo.isEmpty());
    // The tag is written in capitals, and removed as NULL.
    statement.Add("F_TAG_NO", TagNo.toUpper(), !TagNo.isEmpty());
    statement.AddDate("NEXT_SAFETY_TEST", NextSafetyTest);
    statement.AddDate("LAST_SAFETY_TEST", LastSafetyTest);
    statement.Add("K_HAZARD_ANALYSIS_ID", HazardAnalysisID, HazardAnalysisID != 0);
    statement.Add("F_HAZARD_CLASS", HazardClass, HazardClass != -1);
}

// The test records

namespace {

/// The step of a plan as an interface record; the duration and the codes of a measurement come from its evaluation.
std::unique_ptr<AW::ATestStep> StepOf(TUDAC_Database& connection, const VXRO::CTestStep& step) {
    std::unique_ptr<AW::ATestStep> record;
    if (step.IsMeasurement) {
        auto measurement = std::make_unique<AW::CElecSafety>();
        measurement->Limit1 = step.Min.value_or(0.0);
        measurement->Limit2 = step.Max.value_or(0.0);
        auto codes = connection.Select("select W.DURATION, E.EVAL_CONDITION, E.LIMIT_GENERATOR from EVAL_ELEC_SAFETY E "
                                       "join WS_ELEC_SAFETY W on W.WS_ID = E.WS_ID where E.EVAL_ID = ?",
                                       step.EvalId);
        if (codes.Next()) {
            measurement->Duration = codes[0].ToInt();
            measurement->EvalCondition = codes[1].ToInt();
            measurement->LimitGenerator = codes[2].ToInt();
        }
        record = std::move(measurement);
    } else {
        auto question = std::make_unique<AW::CVisualTest>();
        question->Question = step.Question;
        question->Answer = step.Expected == VXRO::kAN_Yes;
        record = std::move(question);
    }
    record->FunctionName = step.Function;
    record->Description = step.Description;
    record->WillBeEvaluated = step.IsEvaluated;
    record->StopPoint = step.IsStopPoint;
    record->ManualInput = step.IsManualInput;
    return record;
}

void TakeSteps(AW::GItemList<AW::ATestStep>& steps, TUDAC_Database& connection, const VXRO::CTestPlan& plan) {
    steps.Clear();
    for (const VXRO::CTestStep& step : plan.Steps)
        steps.Add(StepOf(connection, step));
}

} // namespace

void CTestSpec::SetValues(TDataSet* dataSet) {
    const CRowReader row(dataSet);
    ID = row.Id("TEST_SPEC_ID");
    Name = row.Text("NAME");
    TestKind = row.Int("TEST_KIND");
    Status = row.Int("STATUS");
    MEquipID = row.Id("MEQUIP_ID");
    DeviceKindID = row.Id("DEV_KIND_ID");
    StandardID = row.Int("STANDARD_ID");
    ClassEquip = row.Int("CLASS_EQUIP");
    InsulationType = row.Int("INSULATION_TYPE");
    Memo = row.Text("MEMO");
    RO::ADatabase& database = Engine();
    TakeSteps(Steps, database.Connection(), VXRO::CTestPlan::OfSpec(database, ID));
}

void CTestSpec::SetValuesOfDevice(TDataSet* dataSet) {
    const CRowReader row(dataSet);
    RO::ADatabase& database = Engine();
    const VXRO::CTestPlan plan = VXRO::CTestPlan::OfDevice(database, row.Id("DEV_ID"));
    TakeSteps(Steps, database.Connection(), plan);
    ID = 0;
    Name = plan.Name;
    PublishItems();
}

std::int64_t CTestReport::Save(AW::ESaveTestReportMode /*mode*/) {
    RO::ADatabase& database = Engine();
    TUDAC_Database& connection = database.Connection();
    RO::CTransaction transaction(database);
    const std::int64_t key = DoSave(0, 25);
    for (int itemNo = 1; const AW::CTestReportItem* item : Items.Source()) {
        connection.Execute("insert into TEST_REPORT_ITEM (REPORT_ID, ITEM_NO, EVAL_ID, FUNC_NAME, WS_DSCR) "
                           "values (?, ?, -1, ?, ?)",
                           key, itemNo, item->FunctionName.left(16), item->WSDescription.left(190));
        for (int resultNo = 1; const AW::CTestResult* result : item->Results.Source())
            connection.Execute("insert into TEST_RSLT (REPORT_ID, REPORT_ITEM_NO, ITEM_NO, DSCR, UNIT, LIMIT_MAX, "
                               "LIMIT_MIN, VALUE_TYPE, PREFIX, RSLT_PRECISION, DIGITS, RSLT_VALUE, TEST_RSLT) "
                               "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                               key, itemNo, resultNo++, result->Description.left(190), result->Unit.left(20),
                               result->LimitMax, result->LimitMin, result->ValueType,
                               result->Prefix ? Variant(QString(QChar::fromLatin1(result->Prefix))) : Variant(nullptr),
                               result->Precision != -1 ? Variant(result->Precision) : Variant(nullptr),
                               result->Digits != -1 ? Variant(result->Digits) : Variant(nullptr), result->Value,
                               result->TestResult);
        ++itemNo;
    }
    // The next date, the device's dates, the snapshot and the protection follow from the report as it now stands.
    VX::AService::GetService()->DeviceModule().TestReportStored(key);
    transaction.Commit();
    ID = key;
    return key;
}

void CTestReport::AddInsertTo(CRecordStatement& statement) {
    statement.AddStr("REPORT_NO", ReportNo.isEmpty() ? AService::GetService()->GenReportNo(DeviceID) : ReportNo, 40);
}

void CTestReport::AddTo(CRecordStatement& statement) {
    statement.Add("DEV_ID", DeviceID);
    statement.AddStr("TEST_SPEC_NAME", TestSpecName, 100);
    statement.AddStr("TESTER_NAME", Tester, 30);
    bool isNumber = false;
    const std::int64_t kind = TestKindText.trimmed().toLongLong(&isNumber);
    if (isNumber) {
        statement.Add("TEST_KIND", kind, kind != -1);
    } else {
        statement.Add("TEST_KIND", TestKind, TestKind != -1);
        statement.Add("F_TEST_KIND", TestKindText);
    }
    statement.AddDate("TEST_DATE", Date);
    statement.Add("FINAL_RSLT", FinalResult);
    statement.Add("EVAL_VALUE", EvalValue, EvalValue != -1.0);
    statement.Add("LINE_LENGTH", LineLength, LineLength != -1.0);
    statement.Add("FOREIGN_LINE", ForeignLine, ForeignLine != -1);
    if (Version >= 1)
        statement.AddDate("F_NEXT_TEST_DATE", NextTestDate);
    for (int i = 0; i < 8; ++i) {
        statement.Add(Numbered("F_TE_MANUFACTURER_", i + 1), TEManufacturer[i], !TEManufacturer[i].isEmpty());
        statement.Add(Numbered("F_TE_TYPE_", i + 1), TEType[i], !TEType[i].isEmpty());
        statement.Add(Numbered("F_TE_SERIAL_NO_", i + 1), TESerialNo[i], !TESerialNo[i].isEmpty());
    }
    statement.Add("K_REPAIR_ID", RepairID, RepairID != 0);
}

} // namespace KW

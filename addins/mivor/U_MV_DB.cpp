#include "addins/mivor/U_MV_DB.h"

#include "AddIn/Framework/AddIn.h"
#include "VXRO/ColumnNames.h"
#include "addins/mivor/Cardo.h"

namespace {

TMV_DB* gCurrent = nullptr;

/// The reference of a report to its repair order, of an item to its results, and so on.
constexpr int kRefRepair = 3;
constexpr int kRefResults = 3;
constexpr int kRefSpecItems = 2;
constexpr int kRefEvaluation = 1;
constexpr int kRefFunction = 2;
/// A visual answer: expected in LIMIT_MAX, given in RSLT_VALUE.
constexpr int kVisualValue = 2;
/// The answer "Entfällt".
constexpr int kNotApplicable = 2;

int FieldNo(const AW::ARoObject& record, VXRO::EColumn column) {
    return record.GetFieldNoByName(VXRO::kColumnNames[column]);
}

/// The value as stored, null included.
Variant Get(const AW::ARoObject& record, VXRO::EColumn column) {
    return record.GetVariant(FieldNo(record, column));
}

void Set(AW::ARoObject& record, VXRO::EColumn column, const Variant& value) {
    record.SetVariant(FieldNo(record, column), value);
}

TField* Add(TMemTable& table, const QString& name, EFieldType type, int size = 0, const QString& label = {},
            bool visible = true, int width = 0, EFieldKind kind = kFK_Data) {
    TField* field = table.AddField(name, type, size, kind);
    field->DisplayLabel = label;
    field->Visible = visible;
    field->DisplayWidth = width;
    return field;
}

const QString kNotSaved = "Der Prüfbericht wurde nicht gespeichert: ";

void ShowError(const QString& text) {
    AW::AAddIn::Get().MessageBox(text, kMB_Ok | kMB_IconError);
}

} // namespace

TMV_DB::TMV_DB(QObject* owner) : TDataModule(owner), fDeviceDataSource(new TDataSource(this)) {
    Add(fLU_Results, "K_ID", kFT_Integer);
    Add(fLU_Results, "F_TEXT", kFT_String, 20);

    Add(fTestSpec, "K_ID", kFT_Largeint);
    Add(fTestSpec, "F_FUNC_NAME", kFT_String, 16);
    Add(fTestSpec, "F_WS", kFT_String, 190, {}, true, 40);
    Add(fTestSpec, "F_QUESTION", kFT_String, 190, {}, true, 40);
    Add(fTestSpec, "F_ANSWER", kFT_Integer);
    Add(fTestSpec, "K_EVAL", kFT_Largeint, 0, {}, false);
    Add(fTestSpec, "K_WS", kFT_Largeint);

    Add(fReportItem, "K_ID", kFT_Largeint, 0, {}, false);
    Add(fReportItem, "K_TEST_REPORT_ITEM", kFT_Largeint, 0, {}, false);
    Add(fReportItem, "K_STD", kFT_Largeint, 0, {}, false);
    Add(fReportItem, "K_WS", kFT_Largeint, 0, {}, false);
    Add(fReportItem, "L_WS", kFT_String, 190, "Arbeitsschritt", true, 40, kFK_Calculated);
    Add(fReportItem, "L_QUESTION", kFT_String, 190, "Frage", true, 40, kFK_Calculated);
    Add(fReportItem, "F_ANSWER", kFT_Integer, 0, "Antwort", false, 10);
    Add(fReportItem, "L_ANSWER", kFT_String, 20, "Antwort", true, 10, kFK_Calculated);
    fReportItem.OnCalcFields = [this](TDataSet* items) {
        const Variant step = items->FieldByName("K_STD")->Value();
        const auto found = fSteps.find(step.ToInt64());
        items->FieldByName("L_WS")->SetValue(found == fSteps.end() ? Variant() : Variant(found->second.first));
        items->FieldByName("L_QUESTION")->SetValue(found == fSteps.end() ? Variant() : Variant(found->second.second));
        const Variant answer = items->FieldByName("F_ANSWER")->Value();
        const QStringList& texts = MV::CCardo::Get().Results;
        items->FieldByName("L_ANSWER")->SetValue(answer.IsNull() ? Variant() : Variant(texts.value(answer.ToInt())));
    };

    Add(fReport, "REPORT_ID", kFT_Largeint, 0, {}, false);
    Add(fReport, "DEV_ID", kFT_Largeint, 0, {}, false);
    Add(fReport, "REPORT_NO", kFT_String, 80, "Nr.", true, 15);
    Add(fReport, "TEST_SPEC_NAME", kFT_String, 100, "Prüfvorschrift");
    Add(fReport, "TESTER_NAME", kFT_String, 100, "Prüfer");
    Add(fReport, "TEST_DATE", kFT_Date, 0, "Prüfdatum");
    Add(fReport, "F_NEXT_TEST_DATE", kFT_Date, 0, "Nächstes Prüfdatum");
    Add(fReport, "L_FINAL_RSLT", kFT_String, 40, "Endergebnis");
    Add(fReport, "EVAL_VALUE", kFT_Float, 0, "Gesamturteil");
    Add(fReport, "F_PROTECTED", kFT_SmallInt, 0, "Geschützt")->IsFlag = true;
    Add(fReport, "MEMO", kFT_Memo, 0, {}, false);
    Add(fReport, "K_REPAIR_ID", kFT_Largeint, 0, {}, false);
    Add(fReport, "F_TEST_KIND", kFT_String, 50, "Art der Prüfung", false);
    Add(fReport, "L_REPAIR_NO", kFT_String, 14, "Reparatur Nr.", false);
    Add(fReport, "FINAL_RSLT", kFT_Largeint, 0, {}, false);

    // The answers in the order of the settings: the first is code 0.
    const QStringList& results = MV::CCardo::Get().Results;
    for (int code = 0; code < results.size(); ++code)
        fLU_Results.AppendRecord({code, results[code]});
    fLU_Results.KeyField = "K_ID";
}

TMV_DB::~TMV_DB() {
    if (gCurrent == this)
        gCurrent = nullptr;
}

TMV_DB* TMV_DB::Current() {
    return gCurrent;
}

void TMV_DB::SetCurrent(TMV_DB* module) {
    gCurrent = module;
}

int TMV_DB::TestResult(int expected, int given) {
    if (expected == kNotApplicable || given == kNotApplicable)
        return 1;
    return expected == given ? 2 : 3;
}

void TMV_DB::Open() {
    if (!fFinalResults)
        fFinalResults = fDatabase.CreateDataSet(VXRO::kLuFinalTestRslt, this);
    if (fFinalResults)
        fFinalResults->Open();
    fDevices = fDatabase.GetMainDataSet(VXRO::kDevice);
    fDeviceDataSource->SetDataSet(fDevices);
    LoadReports();
}

void TMV_DB::Close() {
    fReport.Close();
    fDeviceDataSource->SetDataSet(nullptr);
    fDevices = nullptr;
    if (fFinalResults)
        fFinalResults->Close();
}

void TMV_DB::LoadReports() {
    fReport.Close();
    fReport.Open();
    if (!fDevices || !fDevices->IsActive() || fDevices->IsEmpty())
        return;
    const TField* id = fDevices->FindField("DEV_ID");
    if (!id || id->IsNull())
        return;
    fDatabase.ClearCaches();
    AW::CRoKey owner;
    owner.AddInt64(id->AsLargeInt());
    auto* reports = dynamic_cast<AW::CRoContainer*>(fDatabase.GetContainer(VXRO::kTestReportSet, owner));
    if (!reports)
        return;
    using namespace VXRO;
    for (int index = 0, count = reports->GetCount(); index < count; ++index) {
        auto* report = dynamic_cast<AW::CRoRecord*>(reports->GetItem(index));
        if (!report)
            continue;
        const Variant finalResult = Get(*report, kCol_FINAL_RSLT);
        Variant finalText;
        if (!finalResult.IsNull())
            if (const auto* text = AwCLuFinalTestRslt::GetRecord(&fDatabase, finalResult.ToInt()))
                finalText = Get(*text, kCol_TEXT);
        const Variant repair = Get(*report, kCol_K_REPAIR_ID);
        Variant repairNo;
        if (!repair.IsNull() && repair.ToInt64() != -1 && repair.ToInt64() != 0)
            if (const AW::ARoObject* order = report->GetObject(kRefRepair))
                repairNo = Get(*order, kCol_F_ORDER_NO);
        const QByteArray memo = report->GetAMemo(FieldNo(*report, kCol_MEMO));
        const Variant isProtected = Get(*report, kCol_F_PROTECTED);
        fReport.AppendRecord({Get(*report, kCol_REPORT_ID), Get(*report, kCol_DEV_ID), Get(*report, kCol_REPORT_NO),
                              Get(*report, kCol_TEST_SPEC_NAME), Get(*report, kCol_TESTER_NAME),
                              Get(*report, kCol_TEST_DATE), Get(*report, kCol_F_NEXT_TEST_DATE), finalText,
                              Get(*report, kCol_EVAL_VALUE), isProtected.IsNull() ? Variant(0) : isProtected,
                              memo.isEmpty() ? Variant() : Variant(QString::fromUtf8(memo)), repair,
                              Get(*report, kCol_F_TEST_KIND), repairNo, finalResult});
    }
    fReport.First();
}

void TMV_DB::LoadTestSpec(const QString& standardKey) {
    using namespace VXRO;
    const QString name = MV::CCardo::Get().GetTestSpecName(standardKey);
    fTestSpec.Close();
    fTestSpec.Open();
    fSteps.clear();
    if (auto* spec = name.isEmpty() ? nullptr : AwCTestSpec::LoadRecord(&fDatabase, name))
        if (auto* items = dynamic_cast<AW::CRoContainer*>(spec->GetObject(kRefSpecItems))) {
            std::int64_t row = 0;
            for (int index = 0, count = items->GetCount(); index < count; ++index) {
                auto* item = dynamic_cast<AW::CRoRecord*>(items->GetItem(index));
                // Only the visual steps of the specification are asked here.
                auto* evaluation = item ? dynamic_cast<AwCEvalVisualTest*>(item->GetObject(kRefEvaluation)) : nullptr;
                auto* step = evaluation ? dynamic_cast<AwCWsVisualTest*>(evaluation->_GetRef3()) : nullptr;
                const AW::ARoObject* function = step ? step->GetObject(kRefFunction) : nullptr;
                if (!function)
                    continue;
                ++row;
                const QString ws = Get(*step, kCol_WS_DSCR).ToString();
                const QString question = Get(*function, kCol_QUESTION).ToString();
                fSteps[row] = {ws, question};
                const Variant answer = Get(*function, kCol_ANSWER);
                fTestSpec.AppendRecord({row, Get(*function, kCol_FUNC_NAME), ws, question,
                                        answer.IsNull() ? Variant() : Variant(int(std::int8_t(answer.ToInt()))),
                                        Get(*evaluation, kCol_EVAL_ID), Get(*step, kCol_WS_ID)});
            }
        }
    fTestSpec.First();
    BuildReportItems();
}

void TMV_DB::BuildReportItems() {
    using VXRO::AwCTestReportItemList;
    fItems = nullptr;
    if (fReport.IsActive() && !fReport.IsEmpty())
        fItems = AwCTestReportItemList::GetContainer(&fDatabase, fReport.FieldByName("REPORT_ID")->AsLargeInt());
    fReportItem.Close();
    fReportItem.Open();
    std::int64_t row = 0;
    for (fTestSpec.First(); !fTestSpec.Eof(); fTestSpec.Next(), ++row) {
        fReportItem.Append();
        fReportItem.SetFieldValue("K_ID", row);
        fReportItem.SetFieldValue("K_TEST_REPORT_ITEM", std::int64_t{0});
        fReportItem.SetFieldValue("F_ANSWER", fTestSpec.FieldByName("F_ANSWER")->Value());
        fReportItem.SetFieldValue("K_STD", fTestSpec.FieldByName("K_ID")->Value());
        fReportItem.SetFieldValue("K_WS", fTestSpec.FieldByName("K_WS")->Value());
        FindReportItem();
        fReportItem.Post();
    }
    fTestSpec.First();
    fReportItem.First();
}

void TMV_DB::FindReportItem() {
    if (!fItems)
        return;
    AW::CRoKey key;
    key.AddString(QString::number(fReport.FieldByName("REPORT_ID")->AsLargeInt()));
    key.AddString(fTestSpec.FieldByName("F_FUNC_NAME")->AsString());
    key.AddString(fTestSpec.FieldByName("F_WS")->AsString());
    auto* stored = dynamic_cast<AW::CRoRecord*>(fDatabase.LoadRecord(VXRO::kTestReportItem, key, {1, 4, 5}));
    if (!stored)
        return;
    fReportItem.SetFieldValue("K_TEST_REPORT_ITEM", stored->GetKeyValue());
    if (auto* results = dynamic_cast<AW::CRoContainer*>(stored->GetObject(kRefResults));
        results && results->GetCount() > 0)
        if (const AW::ARoObject* result = results->GetItem(0)) {
            const Variant value = Get(*result, VXRO::kCol_RSLT_VALUE);
            fReportItem.SetFieldValue("F_ANSWER", value.IsNull() ? Variant() : Variant(int(value.ToDouble())));
        }
}

void TMV_DB::SetAllOk() {
    fTestSpec.First();
    for (fReportItem.First(); !fReportItem.Eof() && !fTestSpec.Eof(); fReportItem.Next(), fTestSpec.Next()) {
        fReportItem.Edit();
        fReportItem.SetFieldValue("F_ANSWER", fTestSpec.FieldByName("F_ANSWER")->Value());
        fReportItem.Post();
    }
    fTestSpec.First();
    fReportItem.First();
}

bool TMV_DB::MayAnswer(bool tell) {
    return fDatabase.RefusalDialog(VXRO::kTestReport, AW::kTP_Update, tell ? AW::kRD_Message : AW::kRD_Silent);
}

bool TMV_DB::Save() {
    // The report row stays in its edit until the commit, so that a cancel after a refusal still drops it.
    fReportItem.CheckBrowseMode();
    if (fReport.IsEmpty())
        return false;
    // What the user has typed and not yet left counts; a date that is no date keeps the report from being written.
    try {
        fReport.UpdateRecord();
    } catch (const std::exception& error) {
        ShowError(QString::fromUtf8(error.what()));
        return false;
    }
    if (!fDatabase.StartTransaction()) {
        ShowError(kNotSaved + AW::AAddIn::GetLastErrorMessage());
        return false;
    }
    QString failure;
    AW::CAddedItems added;
    try {
        failure = WriteReport(added);
        if (failure.isEmpty() && !fDatabase.Commit())
            failure = kNotSaved + AW::AAddIn::GetLastErrorMessage();
    } catch (const std::exception& error) {
        failure = kNotSaved + QString::fromUtf8(error.what());
    }
    if (failure.isEmpty()) {
        fReport.CheckBrowseMode();
        return true;
    }
    fDatabase.Rollback();
    // The next try makes its items anew.
    added.TakeBack();
    ShowError(failure);
    return false;
}

QString TMV_DB::WriteReport(AW::CAddedItems& added) {
    using namespace VXRO;
    AW::CRoKey key;
    key.AddInt64(fReport.FieldByName("REPORT_ID")->AsLargeInt());
    auto* report = dynamic_cast<AW::CRoRecord*>(fDatabase.GetRecord(kTestReport, key));
    // Answers without their report would belong to nothing.
    if (!report)
        return "Der Prüfbericht wurde inzwischen gelöscht; die Antworten wurden nicht gespeichert.";
    const auto value = [this](const char* field) { return fReport.FieldByName(field)->Value(); };
    for (const auto& [column, field] : {std::pair{kCol_REPORT_NO, "REPORT_NO"},
                                        {kCol_TEST_SPEC_NAME, "TEST_SPEC_NAME"},
                                        {kCol_TESTER_NAME, "TESTER_NAME"},
                                        {kCol_TEST_DATE, "TEST_DATE"},
                                        {kCol_F_NEXT_TEST_DATE, "F_NEXT_TEST_DATE"},
                                        {kCol_FINAL_RSLT, "FINAL_RSLT"},
                                        {kCol_EVAL_VALUE, "EVAL_VALUE"},
                                        {kCol_K_REPAIR_ID, "K_REPAIR_ID"},
                                        {kCol_F_TEST_KIND, "F_TEST_KIND"}}) {
        const Variant stored = value(field);
        if (stored.IsNull())
            report->Clear(FieldNo(*report, column));
        else
            Set(*report, column, stored);
    }
    const Variant memo = value("MEMO");
    if (memo.IsNull())
        report->Clear(FieldNo(*report, kCol_MEMO));
    else
        report->SetAMemo(FieldNo(*report, kCol_MEMO), memo.ToString().toUtf8());
    report->SetBoolean(FieldNo(*report, kCol_F_PROTECTED), value("F_PROTECTED").ToInt() != 0);
    QString reason;
    if (!report->Save(false) || !WriteItems(reason, added))
        return kNotSaved + (reason.isEmpty() ? AW::AAddIn::GetLastErrorMessage() : reason);
    return {};
}

bool TMV_DB::WriteItems(QString& reason, AW::CAddedItems& added) {
    using namespace VXRO;
    if (!fItems) {
        reason = "Die Prüfschritte des Berichts sind nicht zu lesen.";
        return false;
    }
    fTestSpec.First();
    for (fReportItem.First(); !fReportItem.Eof() && !fTestSpec.Eof(); fReportItem.Next(), fTestSpec.Next()) {
        const std::int64_t storedId = fReportItem.FieldByName("K_TEST_REPORT_ITEM")->AsLargeInt();
        AW::CRoRecord* item = nullptr;
        AW::ARoObject* result = nullptr;
        if (storedId != 0) {
            AW::CRoKey key;
            key.AddInt64(storedId);
            item = dynamic_cast<AW::CRoRecord*>(fDatabase.GetRecord(kTestReportItem, key));
            if (!item) {
                reason = "Ein Prüfschritt des Berichts wurde inzwischen gelöscht.";
                return false;
            }
            if (auto* results = dynamic_cast<AW::CRoContainer*>(item->GetObject(kRefResults));
                results && results->GetCount() > 0)
                result = results->GetItem(0);
        } else {
            item = dynamic_cast<AW::CRoRecord*>(fDatabase.CreateRecord(kTestReportItem));
            if (!item)
                return false;
            const Variant evaluation = fTestSpec.FieldByName("K_EVAL")->Value();
            if (!evaluation.IsNull())
                Set(*item, kCol_EVAL_ID, evaluation);
            Set(*item, kCol_FUNC_NAME, fTestSpec.FieldByName("F_FUNC_NAME")->Value());
            Set(*item, kCol_WS_DSCR, fTestSpec.FieldByName("F_WS")->Value());
            added.Add(*fItems, item);
        }
        // A stored step without a result gets one, as a new step does.
        if (!result) {
            result = fDatabase.CreateRecord(kTestRslt);
            auto* results = dynamic_cast<AW::CRoContainer*>(item->GetObject(kRefResults));
            if (!result || !results)
                return false;
            Set(*result, kCol_DSCR, fTestSpec.FieldByName("F_QUESTION")->Value());
            result->SetInteger(FieldNo(*result, kCol_VALUE_TYPE), kVisualValue);
            added.Add(*results, result);
        }
        const Variant given = fReportItem.FieldByName("F_ANSWER")->Value();
        const Variant expected = fTestSpec.FieldByName("F_ANSWER")->Value();
        Set(*result, kCol_RSLT_VALUE, given.IsNull() ? Variant() : Variant(given.ToDouble()));
        Set(*result, kCol_LIMIT_MAX, expected.IsNull() ? Variant() : Variant(expected.ToDouble()));
        result->SetInteger(FieldNo(*result, kCol_TEST_RSLT), TestResult(expected.ToInt(), given.ToInt()));
        if (storedId != 0 && !item->Save(false))
            return false;
    }
    return fItems->Save(false);
}

void TMV_DB::CancelReport() {
    if (fReport.IsEditing())
        fReport.Cancel();
}

QByteArray TMV_DB::GetWorkStepMemo() {
    if (!fReportItem.IsActive() || fReportItem.IsEmpty())
        return {};
    const std::int64_t step = fReportItem.FieldByName("K_WS")->AsLargeInt();
    if (step == 0)
        return {};
    const auto* record = VXRO::AwCWsVisualTest::GetRecord(&fDatabase, step);
    return record ? record->_GetMemo() : QByteArray();
}

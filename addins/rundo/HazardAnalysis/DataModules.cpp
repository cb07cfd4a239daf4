#include "addins/rundo/HazardAnalysis/DataModules.h"

#include "BTL/Assert.h"
#include "BTL/Cursor.h"
#include "BTL/Ini.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Tables/DB_Action.h"
#include "DB/Query.h"
#include "Platform/DateTime.h"
#include "Platform/MessageBox.h"
#include "RO/Database.h"
#include "Report/HazardAnalysisJob.h"
#include "Report/Manager.h"
#include "Rights/Privileges.h"
#include "VXRO/Classes.h"
#include "addins/rundo/DM_Device.h"
#include "addins/rundo/HazardAnalysis/DLG_Report.h"
#include "addins/rundo/HazardAnalysis/FRM_Items.h"
#include "addins/rundo/HazardAnalysis/HazardClass.h"
#include "addins/rundo/HazardAnalysis/LST_HazardAnalysis.h"
#include "addins/rundo/TableManagers.h"
#include "addins/rundo/Texts.h"

// The analyses first: the items and the assignments use them.
P_RU::GPackageCreator<TDM_HazardAnalysis> gDM_HazardAnalysis;
P_RU::GPackageCreator<TDM_HazardAnalysisItem> gDM_HazardAnalysisItem;
P_RU::GPackageCreator<TDM_SafetyGuidelineItem> gDM_SafetyGuidelineItem;
P_RU::GPackageCreator<TDM_HazardAnalysisList> gDM_HazardAnalysisList;
// The dialog goes before the modules whose data it shows.
P_RU::GPackageCreator<TDLG_Report> gDLG_Report;

namespace {

/// The counter of the analyses' numbers, by its place among the generators of the data database.
constexpr int kAnalysisNumbers = 11;

TUDAC_Database& Database() {
    return TUDAC_Database::Named("_VX");
}

bool IsKey(DB::TID id) {
    return id < -1 || id > 0;
}

/// A new analysis is numbered, dated today and made by the user.
class CTabMgrHazardAnalysis final : public P_RU::CTabMgr {
public:
    CTabMgrHazardAnalysis() : CTabMgr(VXRO::kHazardAnalysis, "K_ID", "F_NO", {"F_NO"}, CTabMgr::kAD_Analysis, true) {}

    void InitRecordAfterInsert(TDataSet* dataSet) override {
        CTabMgr::InitRecordAfterInsert(dataSet);
        dataSet->SetFieldValue("F_NO", gDM_HazardAnalysis->NextNumber());
        dataSet->SetFieldValue("F_DATE", TDateTime::Now().Date());
        dataSet->SetFieldValue("F_TESTER_NAME", P_RU::Host().GetUserNameW());
        dataSet->SetFieldValue("K_HAZARD_CLASS_ID", 0);
    }
    /// A copy is an analysis of its own, with a number of its own.
    void InitRecordAfterDup(TDataSet* dataSet) override {
        CTabMgr::InitRecordAfterDup(dataSet);
        // The key 0 is no record: the copy takes a key of its own at once.
        if (DB::GetID(dataSet, "K_ID") == 0)
            dataSet->SetFieldValue("K_ID", Database().IncGenerator("G_ID"));
        dataSet->SetFieldValue("F_NO", gDM_HazardAnalysis->NextNumber());
    }
};

P_RU::CTabMgr& TabMgrHazardAnalysis() {
    static CTabMgrHazardAnalysis manager;
    return manager;
}

P_RU::CTabMgr& TabMgrHazardAnalysisList() {
    static P_RU::CTabMgr manager(VXRO::kHAHazardAnalysisList, "K_ID", "F_ITEM_NO",
                                 {"K_DEVICE_ID", "K_HAZARD_ANALYSIS_ID"});
    return manager;
}

P_RU::CTabMgr& TabMgrHazardAnalysisItem() {
    static P_RU::CTabMgr manager(VXRO::kHazardAnalysisItem, "K_ID", "F_ITEM_NO",
                                 {"K_OWNER_ID", "K_ANSWER_ID", "F_HAZARDSPOT"}, P_RU::CTabMgr::kAD_Base, true);
    return manager;
}

P_RU::CTabMgr& TabMgrSafetyGuidelineItem() {
    static P_RU::CTabMgr manager(VXRO::kSafetyGuidelineItem, "K_ID", "F_ITEM_NO",
                                 {"K_OWNER_ID", "K_SECURITYMEASURE_ID"});
    return manager;
}

/// Refuses a post with a warning that names the field that must be filled.
bool RefuseEmpty(TDataSet* dataSet, const QString& field) {
    if (!dataSet->FieldByName(field)->AsString().trimmed().isEmpty())
        return false;
    Platform::MessageBox(P_RU::Text(600000514, dataSet->FieldByName(field)->Label()), {}, kMB_Ok | kMB_IconWarning);
    return true;
}

/// After a post, and after a delete, the class of the analysis is computed anew from what its items are now.
void RecomputeAfterChanges(TDM_ATable& module, std::initializer_list<TDataSet*> dataSets, const char* analysisField) {
    const auto recompute = [&module, analysisField](TDataSet* dataSet) {
        if (dataSet->IsEmpty())
            return;
        // A posted scratch row is an item of its own from now on.
        if (const DB::TID id = module.GetRecordID(dataSet); id > 0 && id == module.TmpRecordID())
            module.ForgetTmpRecord();
        if (const DB::TID analysis = DB::GetID(dataSet, analysisField); IsKey(analysis))
            gDM_HazardAnalysis->CalcHazardClassOf(analysis);
    };
    for (TDataSet* dataSet : dataSets) {
        dataSet->AfterPost = recompute;
        auto deleted = std::make_shared<DB::TID>(-1);
        dataSet->BeforeDelete = [deleted, analysisField](TDataSet* row) { *deleted = DB::GetID(row, analysisField); };
        dataSet->AfterDelete = [deleted](TDataSet*) {
            if (IsKey(*deleted))
                gDM_HazardAnalysis->CalcHazardClassOf(std::exchange(*deleted, -1));
        };
    }
}

/// The containers of the documents of an analysis, of its chosen answers and of their measures.
constexpr int kDocumentsOfAnalysis = 487;
constexpr int kDocumentsOfItem = 489;
constexpr int kDocumentsOfMeasure = 491;

QString UserFields() {
    QStringList fields;
    for (int field = 0; field <= 9; ++field)
        fields << QString("F_USER_DEF_%1").arg(field, 2, 10, QChar('0'));
    return fields.join(", ");
}

int AssignmentsOf(DB::TID analysis) {
    return Database()
        .SelectValue("select count(*) from THA_HAZARD_ANALYSIS_LIST where K_HAZARD_ANALYSIS_ID = ?", analysis)
        .ToInt();
}

class CDB_Action_HazardAnalysis_Insert final : public VX::CDB_ActionInsert {
public:
    using CDB_ActionInsert::CDB_ActionInsert;

protected:
    void CompleteAction(bool ok) override {
        CDB_ActionInsert::CompleteAction(ok);
        if (ok)
            gDM_Device->UpdateHazardClassOfDevices(RecordID());
    }
};

class CDB_Action_HazardAnalysis_Edit final : public VX::CDB_ActionEdit {
public:
    using CDB_ActionEdit::CDB_ActionEdit;

protected:
    bool Prepare() override {
        const DB::TID analysis = DataModule()->GetRecordID(DataSet());
        if (AssignmentsOf(analysis) > 0 && P_RU::Settings().ReadBool("Warnings", "true", "false", true) &&
            VX::HasPrivilege(VXRO::kHazardAnalysis, UR::kTP_Update) &&
            Platform::MessageBox(P_RU::Text(600000605), {}, kMB_OkCancel | kMB_IconWarning) != kMR_Ok)
            return false;
        return CDB_ActionEdit::Prepare();
    }
    void CompleteAction(bool ok) override {
        CDB_ActionEdit::CompleteAction(ok);
        if (ok && AssignmentsOf(RecordID()) > 0)
            gDM_Device->UpdateHazardClassOfDevices(RecordID());
    }
};

} // namespace

std::unique_ptr<VX::ADB_Action> TDM_HazardAnalysis::GetNewInsertAction() {
    return std::make_unique<CDB_Action_HazardAnalysis_Insert>(this);
}

std::unique_ptr<VX::ADB_Action> TDM_HazardAnalysis::GetNewEditAction(TField* field) {
    return std::make_unique<CDB_Action_HazardAnalysis_Edit>(this, field);
}

TDM_HazardAnalysis::TDM_HazardAnalysis(QObject* owner)
    : TDM_ATable(owner, TabMgrHazardAnalysis(), VXRO::kHazardAnalysis) {
    // The template row and the key 0 never show.
    InitDataSets("K_ID < -1 or K_ID > 0");
    SetDialogForm(gDLG_Report);
    SetListForm(gLST_HazardAnalysis);
}

void TDM_HazardAnalysis::AfterConstruction() {
    TDM_ATable::AfterConstruction();
    EnsureTemplateRow(
        "insert into THA_HAZARD_ANALYSIS (K_ID, F_NO, F_DSCR, F_TESTER_NAME) values (-1, '-', '--', '-')");
}

QString TDM_HazardAnalysis::NextNumber() const {
    return QString::number(getRoDB()->IncGenerator(kAnalysisNumbers));
}

void TDM_HazardAnalysis::StoreObjectClass(DB::TID analysis, DB::TID objectClass) {
    if (IsKey(analysis))
        ExecSQL("update THA_HAZARD_ANALYSIS set K_OBJECT_CLASS_ID = ? where K_ID = ?",
                std::array{Variant(objectClass), Variant(analysis)});
}

TBase_DbLST* TDM_HazardAnalysis::GetLSTForm() {
    TBase_DbLST* list = TDM_ATable::GetLSTForm();
    if (list && !std::exchange(fListReports, true)) {
        FR::CManager& reports = *list->ReportManager();
        reports.AddJobW(std::make_unique<VX_FR::CHazardAnalysisJob>(list->getDataSet()));
        reports.AddJobW(std::make_unique<FR::CSQLJob>("HAZARD_ANALYSIS_SQL_JOB", list->getDataSet()));
    }
    return list;
}

void TDM_HazardAnalysis::CopyDetails(TDataSet* dataSet, DB::TID sourceID) {
    CopyAnalysis(sourceID, GetRecordID(dataSet));
}

void TDM_HazardAnalysis::CopyAnalysis(DB::TID sourceID, DB::TID newID) {
    if (!IsKey(sourceID) || !IsKey(newID) || sourceID == newID)
        return;
    const DB::TID scratch = gDM_HazardAnalysisItem.Peek() ? gDM_HazardAnalysisItem->TmpRecordID() : -1;
    std::vector<DB::TID> items;
    for (auto rows = Database().Select("select K_ID from THA_HAZARD_ANALYSIS_ITEM where K_OWNER_ID = ? and K_ID <> -1 "
                                       "and K_ID <> ? order by K_ID",
                                       sourceID, scratch);
         rows.Next();)
        items.push_back(rows[0].ToInt64());
    const QString itemColumns =
        "K_ANSWER_ID, F_ITEM_NO, F_HAZARDSPOT, F_DSGN, K_VALENCE_ID, K_HAZARD_CLASS_ID, F_WEIGHT, "
        "F_TEST_INTERVAL, F_RISKINDICATOR_PRE, F_RISKINDICATOR_POST, F_IMAGE, F_MEMO, " +
        UserFields();
    const QString measureColumns =
        "K_SECURITYMEASURE_ID, F_ITEM_NO, K_KIND_ID, F_DSGN, F_IMAGE, F_MEMO, K_IMPLEMENTED_ID, "
        "K_PRECEDENCE_ID, F_PRECEDENCE_NO, F_IMPLEMENTATION_DATE, F_RESPONSIBLE, "
        "K_RESPONSIBLE_ID, " +
        UserFields();
    for (const DB::TID item : items) {
        const DB::TID copy = Database().IncGenerator("G_ID");
        ExecSQL("insert into THA_HAZARD_ANALYSIS_ITEM (K_ID, K_OWNER_ID, " + itemColumns + ") select ?, ?, " +
                    itemColumns + " from THA_HAZARD_ANALYSIS_ITEM where K_ID = ?",
                std::array{Variant(copy), Variant(newID), Variant(item)});
        std::vector<DB::TID> measures;
        for (auto rows = Database().Select(
                 "select K_ID from THA_SAFETY_GUIDELINE_ITEM where K_OWNER_ID = ? and K_ID <> -1 order by K_ID", item);
             rows.Next();)
            measures.push_back(rows[0].ToInt64());
        for (const DB::TID measure : measures) {
            const DB::TID measureCopy = Database().IncGenerator("G_ID");
            ExecSQL("insert into THA_SAFETY_GUIDELINE_ITEM (K_ID, K_OWNER_ID, K_HAZARDANALYSIS_ID, " + measureColumns +
                        ") select ?, ?, ?, " + measureColumns + " from THA_SAFETY_GUIDELINE_ITEM where K_ID = ?",
                    std::array{Variant(measureCopy), Variant(copy), Variant(newID), Variant(measure)});
            VX::ATableManager::CopyContainer(kDocumentsOfMeasure, measure, measureCopy);
        }
        VX::ATableManager::CopyContainer(kDocumentsOfItem, item, copy);
    }
    VX::ATableManager::CopyContainer(kDocumentsOfAnalysis, sourceID, newID);
}

int TDM_HazardAnalysis::CalcHazardClass(TDataSet* dataSet) {
    TDataSet* shown = dataSet ? dataSet : GetMainDataSet();
    if (shown->IsEmpty())
        return 0;
    return CalcHazardClassOf(DB::GetID(shown, "K_ID"), shown);
}

int TDM_HazardAnalysis::CalcHazardClassOf(DB::TID analysis, TDataSet* editing) {
    const BTL::CHourGlassCursorSQLWait wait;
    // What the editor merely shows lies on the scratch rows; it counts for nothing.
    const DB::TID itemScratch = gDM_HazardAnalysisItem.Peek() ? gDM_HazardAnalysisItem->TmpRecordID() : -1;
    const DB::TID measureScratch = gDM_SafetyGuidelineItem.Peek() ? gDM_SafetyGuidelineItem->TmpRecordID() : -1;
    std::vector<P_RU::CHazardItem> items;
    for (auto rows = Database().Select(
             "select I.K_HAZARD_CLASS_ID, I.F_WEIGHT, I.K_VALENCE_ID, (select count(*) from THA_SAFETY_GUIDELINE_ITEM "
             "G "
             "where G.K_OWNER_ID = I.K_ID and G.K_IMPLEMENTED_ID = 1 and G.K_ID <> ?) "
             "from THA_HAZARD_ANALYSIS_ITEM I where I.K_OWNER_ID = ? and I.K_ID <> -1 and I.K_ID <> ?",
             measureScratch, analysis, itemScratch);
         rows.Next();)
        items.push_back({rows[0].ToInt(), rows[1].ToDouble(), rows[2].ToInt(), rows[3].ToInt() > 0});
    const int current =
        Database().SelectValue("select K_HAZARD_CLASS_ID from THA_HAZARD_ANALYSIS where K_ID = ?", analysis).ToInt();
    const bool includeMeasures = P_RU::Settings().ReadBool("IncludeMeasures", "true", "false", false);
    const int result = P_RU::HazardClassOf(items, includeMeasures, current);

    ExecSQL("update THA_HAZARD_ANALYSIS set K_HAZARD_CLASS_ID = ? where K_ID = ?",
            std::array{Variant(result), Variant(analysis)});
    if (editing && editing->IsEditing() && DB::GetID(editing, "K_ID") == analysis)
        editing->SetFieldValue("K_HAZARD_CLASS_ID", result);
    UpdateDeviceHazardClass(result, analysis);
    RefreshTables();
    if (fOnHazardClassChanged)
        fOnHazardClassChanged();
    return result;
}

void TDM_HazardAnalysis::UpdateDeviceHazardClass(int hazardClass, DB::TID analysis) {
    ExecSQL("update DEVICE set F_HAZARD_CLASS = ?" + StampsOf("DEVICE") + " where K_HAZARD_ANALYSIS_ID = ?",
            std::array{Variant(hazardClass), Variant(analysis)});
}

TDM_HazardAnalysisItem::TDM_HazardAnalysisItem(QObject* owner)
    : TDM_ATable(owner, TabMgrHazardAnalysisItem(), VXRO::kHazardAnalysisItem) {
    InitDataSets("K_ID <> -1");
    RecomputeAfterChanges(*this, {fTable, fView}, "K_OWNER_ID");
}

void TDM_HazardAnalysisItem::AfterConstruction() {
    TDM_ATable::AfterConstruction();
    ExecSQL("update or insert into THA_HAZARD_ANALYSIS_ITEM (K_ID, K_OWNER_ID, K_ANSWER_ID, F_ITEM_NO, F_HAZARDSPOT, "
            "F_DSGN) values (-1, -1, -1, -1, '-', '--') matching (K_ID)");
}

void TDM_HazardAnalysisItem::ShowItemsOf(DB::TID analysis) {
    fAnalysis = analysis;
    fView->BeginSQLChange();
    fView->setSQL_PrimaryFilter2(QString("K_OWNER_ID = %1").arg(analysis));
    fView->EndSQLChange(true);
}

bool TDM_HazardAnalysisItem::DoBeforePost(TDataSet* dataSet) {
    return !RefuseEmpty(dataSet, "F_DSGN");
}

void TDM_HazardAnalysisItem::FillTmpRecord(DB::TID /*question*/, DB::TID answer) {
    auto rows = Database().Select(
        "select K_ID, F_DSGN, K_VALENCE_ID, K_HAZARD_CLASS_ID, F_WEIGHT, F_TEST_INTERVAL, F_MEMO from THA_ANSWER "
        "where K_ID = ?",
        answer);
    if (!rows.Next() || rows[1].ToString().isEmpty()) {
        UTL::THROW_XAssert("Fehler: Leere Antwort!");
        // Without an answer there is nothing to choose.
        throw EDatabaseError(P_RU::Text(600000514, "Antwort"));
    }
    // Its place comes after the answers chosen before; the analysis's report numbers its hazards so.
    const int last = Database()
                         .SelectValue("select max(F_ITEM_NO) from THA_HAZARD_ANALYSIS_ITEM where K_OWNER_ID = ? and "
                                      "K_ID <> -1 and K_ID <> ?",
                                      fAnalysis, TmpRecordID())
                         .ToInt();
    TDataSet* table = fTable;
    table->SetFieldValue("K_OWNER_ID", fAnalysis);
    table->SetFieldValue("F_ITEM_NO", std::max(last, 0) + 1);
    table->SetFieldValue("K_ANSWER_ID", rows[0]);
    table->SetFieldValue("F_DSGN", rows[1]);
    table->SetFieldValue("K_VALENCE_ID", rows[2]);
    table->SetFieldValue("K_HAZARD_CLASS_ID", rows[3]);
    table->SetFieldValue("F_WEIGHT", rows[4]);
    table->SetFieldValue("F_TEST_INTERVAL", rows[5]);
    table->SetFieldValue("F_MEMO", rows[6]);
}

void TDM_HazardAnalysisItem::RepairTmpRecord(DB::TID /*key1*/, DB::TID /*key2*/) {
    TField* spot = fTable->FieldByName("F_HAZARDSPOT");
    spot->SetValue((spot->AsString() + " -").trimmed());
}

void TDM_HazardAnalysisItem::ResetTmpRecord(DB::TID id) {
    // A free scratch row is found by the designation "-"; it must be given back with that one.
    ExecSQL("update THA_HAZARD_ANALYSIS_ITEM set K_OWNER_ID = -1, K_ANSWER_ID = -1, F_DSGN = '-' where K_ID = ?",
            std::array{Variant(id)});
}

TDM_SafetyGuidelineItem::TDM_SafetyGuidelineItem(QObject* owner)
    : TDM_ATable(owner, TabMgrSafetyGuidelineItem(), VXRO::kSafetyGuidelineItem) {
    InitDataSets("K_ID <> -1");
    RecomputeAfterChanges(*this, {fTable, fView}, "K_HAZARDANALYSIS_ID");
}

std::unique_ptr<TFRM_Base_DBFrame> TDM_HazardAnalysisItem::NewFrame() {
    return std::make_unique<TFRM_HazardAnalysisItem>(this);
}

std::unique_ptr<TFRM_Base_DBFrame> TDM_SafetyGuidelineItem::NewFrame() {
    return std::make_unique<TFRM_SafetyGuidelineItem>(this);
}

void TDM_SafetyGuidelineItem::ShowMeasuresOf(DB::TID analysis) {
    fView->BeginSQLChange();
    fView->setSQL_PrimaryFilter2(QString("K_HAZARDANALYSIS_ID = %1").arg(analysis));
    fView->EndSQLChange(true);
}

bool TDM_SafetyGuidelineItem::DoBeforePost(TDataSet* dataSet) {
    const DB::TID item = DB::GetID(dataSet, "K_OWNER_ID");
    if (item <= 0 || item == gDM_HazardAnalysisItem->TmpRecordID()) {
        Platform::MessageBox(P_RU::Text(600000515, dataSet->FieldByName("F_DSGN")->Label()), {},
                             kMB_Ok | kMB_IconWarning);
        return false;
    }
    if (RefuseEmpty(dataSet, "F_DSGN") || RefuseEmpty(dataSet, "F_RESPONSIBLE"))
        return false;
    if (dataSet->FieldByName("K_IMPLEMENTED_ID")->AsInteger() != 0)
        return true;
    const auto refuse = [&](const QString& label) {
        Platform::MessageBox(P_RU::Text(600000514, label), {}, kMB_Ok | kMB_IconWarning);
        return false;
    };
    const int precedence = dataSet->FieldByName("K_PRECEDENCE_ID")->AsInteger();
    if (precedence == -1)
        return refuse(dataSet->FindField("L_PRECEDENCE") ? dataSet->FieldByName("L_PRECEDENCE")->Label()
                                                         : dataSet->FieldByName("K_PRECEDENCE_ID")->Label());
    if (precedence == 2 && dataSet->FieldByName("F_IMPLEMENTATION_DATE")->IsNull())
        return refuse(dataSet->FieldByName("F_IMPLEMENTATION_DATE")->Label());
    return true;
}

void TDM_SafetyGuidelineItem::FillTmpRecord(DB::TID answer, DB::TID measure) {
    const DB::TID analysis = gDM_HazardAnalysisItem->Analysis();
    // The item's scratch row, which the editor merely shows, is no chosen answer.
    const Variant item =
        Database().SelectValue("select first 1 K_ID from THA_HAZARD_ANALYSIS_ITEM where K_OWNER_ID = ? "
                               "and K_ANSWER_ID = ? and K_ID <> -1 and K_ID <> ? order by K_ID",
                               analysis, answer, gDM_HazardAnalysisItem->TmpRecordID());
    auto rows = Database().Select(
        "select K_ID, K_KIND_ID, F_DSGN, K_PRECEDENCE_ID, F_MEMO from THA_SECURITYMEASURE where K_ID = ?", measure);
    if (!rows.Next() || rows[2].ToString().isEmpty()) {
        UTL::THROW_XAssert("Fehler: Leere Schutzmaßnahme!");
        throw EDatabaseError(P_RU::Text(600000514, "Schutzmaßnahme"));
    }
    TDataSet* table = fTable;
    table->SetFieldValue("K_OWNER_ID", item.IsNull() ? Variant(-1) : item);
    table->SetFieldValue("K_HAZARDANALYSIS_ID", analysis);
    table->SetFieldValue("K_SECURITYMEASURE_ID", rows[0]);
    table->SetFieldValue("K_KIND_ID", rows[1]);
    table->SetFieldValue("F_DSGN", rows[2]);
    table->SetFieldValue("K_PRECEDENCE_ID", rows[3]);
    table->SetFieldValue("K_RESPONSIBLE_ID", -1);
    table->SetFieldValue("F_RESPONSIBLE", " ");
    table->SetFieldValue("F_MEMO", rows[4]);
}

void TDM_SafetyGuidelineItem::RepairTmpRecord(DB::TID /*key1*/, DB::TID /*key2*/) {
    TField* responsible = fTable->FieldByName("F_RESPONSIBLE");
    responsible->SetValue((responsible->AsString() + " -").trimmed());
}

void TDM_SafetyGuidelineItem::ResetTmpRecord(DB::TID id) {
    ExecSQL(
        "update THA_SAFETY_GUIDELINE_ITEM set K_OWNER_ID = -1, K_HAZARDANALYSIS_ID = -1, K_SECURITYMEASURE_ID = -1, "
        "F_DSGN = '-', K_RESPONSIBLE_ID = -1, F_RESPONSIBLE = '-' where K_ID = ?",
        std::array{Variant(id)});
}

TDM_HazardAnalysisList::TDM_HazardAnalysisList(QObject* owner)
    : TDM_ATable(owner, TabMgrHazardAnalysisList(), VXRO::kHAHazardAnalysisList) {
    InitDataSets("K_ID > 0");
    fView->setSQL_Sorting("K_ID");
    fView->setSQL_Sorted(true);
    // The current assignment gives its device up before it goes. Both belong to the work around them, such as the
    // device dialog's; a transaction of the module's own here would outlast the delete with nobody to end it.
    for (TDataSet* dataSet : {static_cast<TDataSet*>(fTable), static_cast<TDataSet*>(fView)})
        dataSet->BeforeDelete = [this](TDataSet* row) {
            if (row->FieldByName("F_CURRENT")->AsInteger() != 0)
                SetCurrent(0, DB::GetID(row, "K_ID"), DB::GetID(row, "K_DEVICE_ID"));
        };
}

void TDM_HazardAnalysisList::SetCurrent(int flag, DB::TID row, DB::TID device) {
    UTL::Assert(row != 0 && device != 0, "Fehler: Leerer Primärschlüssel!");
    const BTL::CHourGlassCursorSQLWait wait;
    ExecSQL("update THA_HAZARD_ANALYSIS_LIST set F_CURRENT = 0 where K_DEVICE_ID = ?", std::array{Variant(device)});
    ExecSQL("update THA_HAZARD_ANALYSIS_LIST set F_FIRST = 0, F_LAST = 0, F_CURRENT = ? where K_ID = ?",
            std::array{Variant(flag), Variant(row)});
    if (flag == 1)
        ExecSQL("update DEVICE set K_HAZARD_ANALYSIS_ID = (select K_HAZARD_ANALYSIS_ID from THA_HAZARD_ANALYSIS_LIST "
                "where K_ID = ?), F_HAZARD_CLASS = (select A.K_HAZARD_CLASS_ID from THA_HAZARD_ANALYSIS A join "
                "THA_HAZARD_ANALYSIS_LIST L on L.K_HAZARD_ANALYSIS_ID = A.K_ID where L.K_ID = ?)" +
                    StampsOf("DEVICE") + " where DEV_ID = ?",
                std::array{Variant(row), Variant(row), Variant(device)});
    else
        ExecSQL("update DEVICE set K_HAZARD_ANALYSIS_ID = null, F_HAZARD_CLASS = 0" + StampsOf("DEVICE") +
                    " where DEV_ID = ?",
                std::array{Variant(device)});
}

void TDM_HazardAnalysisList::SetEdgeFlag(const char* column, int flag, DB::TID device) {
    TDataSet* view = GetViewDataSet();
    if (view->IsEmpty())
        return;
    const BTL::CHourGlassCursorSQLWait wait;
    const DB::TID row = DB::GetID(view, "K_ID");
    const QString mark(column);
    ExecSQL("update THA_HAZARD_ANALYSIS_LIST set " + mark + " = 0 where K_DEVICE_ID = ?", std::array{Variant(device)});
    if (view->FieldByName("F_CURRENT")->AsInteger() == 1)
        ExecSQL("update DEVICE set K_HAZARD_ANALYSIS_ID = null, F_HAZARD_CLASS = 0" + StampsOf("DEVICE") +
                    " where DEV_ID = ?",
                std::array{Variant(device)});
    const QString others = mark == "F_LAST" ? "F_FIRST = 0, F_CURRENT = 0" : "F_LAST = 0, F_CURRENT = 0";
    ExecSQL("update THA_HAZARD_ANALYSIS_LIST set " + others + ", " + mark + " = ? where K_ID = ?",
            std::array{Variant(flag), Variant(row)});
}

void TDM_HazardAnalysisList::SetLast(int flag) {
    SetEdgeFlag("F_LAST", flag, P_RU::Host().GetCurrID(KW::kTD_Device));
}

void TDM_HazardAnalysisList::SetFirst(int flag) {
    SetEdgeFlag("F_FIRST", flag, gDM_Device->CurrentDevice());
}

void TDM_HazardAnalysisList::Assign(DB::TID device, DB::TID analysis) {
    if (!IsKey(device) || !IsKey(analysis))
        return;
    const BTL::CHourGlassCursorSQLWait wait;
    Variant row = Database().SelectValue(
        "select K_ID from THA_HAZARD_ANALYSIS_LIST where K_HAZARD_ANALYSIS_ID = ? and K_DEVICE_ID = ?", analysis,
        device);
    if (row.IsNull()) {
        row = Database().IncGenerator("G_ID");
        ExecSQL("insert into THA_HAZARD_ANALYSIS_LIST (K_ID, K_DEVICE_ID, K_HAZARD_ANALYSIS_ID) values (?, ?, ?)",
                std::array{row, Variant(device), Variant(analysis)});
    }
    SetCurrent(1, row.ToInt64(), device);
    RefreshTables();
    GetViewDataSet()->Locate("K_ID", row);
}

DB::TID TDM_HazardAnalysisList::ChooseAndAssign(DB::TID device) {
    const DB::TID chosen = gDM_HazardAnalysis->GetLSTForm()->ChooseRecordID(0);
    if (!IsKey(chosen))
        return -1;
    Assign(device, chosen);
    RefreshTables();
    return chosen;
}

DB::TID TDM_HazardAnalysisList::InsertRecord(DB::TID /*ownerID*/, DB::TID key2) {
    const DB::TID analysis = gDM_HazardAnalysis->DLG_InsertRecord({});
    if (IsKey(analysis)) {
        gDM_HazardAnalysis->RefreshTables();
        Assign(key2, analysis);
        gDM_HazardAnalysis->RefreshTables();
    }
    return analysis;
}

void TDM_HazardAnalysisList::SetPrimaryFilter(const QString& condition) {
    if (condition.isEmpty())
        return;
    fView->BeginSQLChange();
    fView->setSQL_PrimaryFilter2(condition);
    fView->EndSQLChange(true);
}

QString TDM_HazardAnalysisList::GetPrimaryFilter() const {
    return fView->getSQL_PrimaryFilter2();
}

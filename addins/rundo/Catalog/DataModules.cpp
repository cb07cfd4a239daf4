#include "addins/rundo/Catalog/DataModules.h"

#include "Base/Forms/Base_DbLST.h"
#include "DB/Query.h"
#include "RO/ObjectDef.h"
#include "VXRO/Classes.h"
#include "addins/rundo/Catalog/Dialogs.h"
#include "addins/rundo/Catalog/Frames.h"
#include "addins/rundo/Catalog/Lists.h"
#include "addins/rundo/TableManagers.h"
#include "addins/rundo/Texts.h"

// Made in the order in which they are freed backwards: a link module uses the modules of both its ends.
P_RU::GPackageCreator<TDM_Category> gDM_Category;
P_RU::GPackageCreator<TDM_SecurityMeasure> gDM_SecurityMeasure;
P_RU::GPackageCreator<TDM_Answer> gDM_Answer;
P_RU::GPackageCreator<TDM_Question> gDM_Question;
P_RU::GPackageCreator<TDM_ObjectClass> gDM_ObjectClass;
P_RU::GPackageCreator<TDM_QuestionList> gDM_QuestionList;
P_RU::GPackageCreator<TDM_SecurityMeasureList> gDM_SecurityMeasureList;
// The lists go before their modules.
P_RU::GPackageCreator<TLST_ObjectClass> gLST_ObjectClass;
P_RU::GPackageCreator<TLST_Category> gLST_Category;
P_RU::GPackageCreator<TLST_Question> gLST_Question;
P_RU::GPackageCreator<TLST_SecurityMeasure> gLST_SecurityMeasure;
// So do the dialogs, which the lists open.
P_RU::GPackageCreator<TDLG_Category> gDLG_Category;
P_RU::GPackageCreator<TDLG_ObjectClass> gDLG_ObjectClass;
P_RU::GPackageCreator<TDLG_Question> gDLG_Question;
P_RU::GPackageCreator<TDLG_Answer> gDLG_Answer;
P_RU::GPackageCreator<TDLG_SecurityMeasure> gDLG_SecurityMeasure;

namespace {

/// The container classes that hold the links and documents of a record.
constexpr int kQuestionsOfObjectClass = 413;
constexpr int kMeasuresOfAnswer = 419;
constexpr int kDocumentsOfAnswer = 483;
constexpr int kDocumentsOfMeasure = 485;

TUDAC_Database& Database() {
    return TUDAC_Database::Named("_VX");
}

} // namespace

TDM_ObjectClass::TDM_ObjectClass(QObject* owner) : TDM_ATable(owner, P_RU::TabMgrObjectClass(), VXRO::kHAObjectClass) {
    SetListForm(gLST_ObjectClass);
    SetDialogForm(gDLG_ObjectClass);
    InitDataSets("K_ID > 0");
}

void TDM_ObjectClass::AfterConstruction() {
    TDM_ATable::AfterConstruction();
    EnsureTemplateRow("insert into THA_OBJECT_CLASS (K_ID, F_NO, F_DSGN, F_SELECTED) values (-1, -1, '-', 0)");
}

void TDM_ObjectClass::ResetTmpRecord(DB::TID id) {
    ExecSQL("update THA_OBJECT_CLASS set F_DSGN = '-' where K_ID = ?", std::array{Variant(id)});
}

std::unique_ptr<TFRM_Base_DBFrame> TDM_ObjectClass::NewFrame() {
    return std::make_unique<TFRM_ObjectClass>(this);
}

void TDM_ObjectClass::DupDetails(DB::TID sourceID, DB::TID newID) {
    VX::ATableManager::CopyContainer(kQuestionsOfObjectClass, sourceID, newID);
}

TDM_Category::TDM_Category(QObject* owner) : TDM_ATable(owner, P_RU::TabMgrCategory(), VXRO::kHACategory) {
    SetListForm(gLST_Category);
    SetDialogForm(gDLG_Category);
    InitDataSets("K_ID > 0");
}

TDM_Question::TDM_Question(QObject* owner) : TDM_ATable(owner, P_RU::TabMgrQuestion(), VXRO::kHAQuestion) {
    SetListForm(gLST_Question);
    SetDialogForm(gDLG_Question);
    // The template row stays out of every list.
    InitDataSets("K_ID > 0");
}

void TDM_Question::AfterConstruction() {
    TDM_ATable::AfterConstruction();
    EnsureTemplateRow("insert into THA_QUESTION (K_ID, F_NO, F_DSGN, K_CATEGORY_ID, F_MULTI_ANSWER) "
                      "values (-1, -1, '-', -1, 1)");
}

std::unique_ptr<TFRM_Base_DBFrame> TDM_Question::NewFrame() {
    return std::make_unique<TFRM_Question>(this);
}

void TDM_Question::DupDetails(DB::TID sourceID, DB::TID newID) {
    std::vector<DB::TID> answers;
    for (auto rows =
             Database().Select("select K_ID from THA_ANSWER where K_OWNER_ID = ? order by F_ITEM_NO, K_ID", sourceID);
         rows.Next();)
        answers.push_back(rows[0].ToInt64());
    for (const DB::TID answer : answers)
        gDM_Answer->CopyAnswer(answer, newID);
}

TDM_Answer::TDM_Answer(QObject* owner) : TDM_ATable(owner, P_RU::TabMgrAnswer(), VXRO::kHAAnswer) {
    SetDialogForm(gDLG_Answer);
    InitDataSets("K_ID > 0");
}

void TDM_Answer::AfterConstruction() {
    TDM_ATable::AfterConstruction();
    EnsureTemplateRow("insert into THA_ANSWER (K_ID, K_OWNER_ID, F_ITEM_NO, F_DSGN, F_TEST_INTERVAL, K_VALENCE_ID, "
                      "K_HAZARD_CLASS_ID, F_WEIGHT) values (-1, -1, -1, '-', 0, 1, 4, 1)");
}

DB::TID TDM_Answer::CopyAnswer(DB::TID answerID, DB::TID questionID) {
    TDataSet* table = GetTableDataSet();
    DB::RefreshDataSet(table);
    if (!table->Locate("K_ID", answerID))
        return 0;
    const QString source = table->FieldByName("F_DSGN")->AsString();
    table->Duplicate();
    table->SetFieldValue("K_OWNER_ID", questionID);
    // Answers of copies of one question must not bear the same name twice.
    table->SetFieldValue("F_DSGN", CopyDesignation(source));
    table->Post();
    const DB::TID copy = DB::GetID(table, "K_ID");
    DupDetails(answerID, copy);
    return copy;
}

std::unique_ptr<TFRM_Base_DBFrame> TDM_Answer::NewFrame() {
    return std::make_unique<TFRM_Answer>(this);
}

TCTL_Query* TDM_Answer::HazardClasses() {
    if (!fHazardClasses) {
        fHazardClasses = new TCTL_Query(this, &Database());
        fHazardClasses->OpenSQL("select K_ID, F_TEXT from LU_HAZARD_CLASS where K_ID > 0 order by K_ID");
    }
    return fHazardClasses;
}

void TDM_Answer::DupDetails(DB::TID sourceID, DB::TID newID) {
    VX::ATableManager::CopyContainer(kMeasuresOfAnswer, sourceID, newID);
    VX::ATableManager::CopyContainer(kDocumentsOfAnswer, sourceID, newID);
}

bool TDM_Answer::RefuseDesignation(const QString& designation, DB::TID id) {
    const Variant other =
        Database().SelectValue("select K_ID from THA_ANSWER where F_DSGN = ? and K_ID <> ?", designation.trimmed(), id);
    if (other.IsNull())
        return false;
    Platform::MessageBox(P_RU::Text(600000510, Def().DisplayLabelPlural), {}, kMB_Ok | kMB_IconError);
    return true;
}

bool TDM_Answer::DoBeforePost(TDataSet* dataSet) {
    return !RefuseDesignation(dataSet->FieldByName("F_DSGN")->AsString(), GetRecordID(dataSet));
}

TDM_SecurityMeasure::TDM_SecurityMeasure(QObject* owner)
    : TDM_ATable(owner, P_RU::TabMgrSecurityMeasure(), VXRO::kHASecurityMeasure) {
    SetListForm(gLST_SecurityMeasure);
    SetDialogForm(gDLG_SecurityMeasure);
    InitDataSets("K_ID > 0");
}

void TDM_SecurityMeasure::AfterConstruction() {
    TDM_ATable::AfterConstruction();
    EnsureTemplateRow("insert into THA_SECURITYMEASURE (K_ID, F_NO, F_DSGN) values (-1, -1, '-')");
}

std::unique_ptr<TFRM_Base_DBFrame> TDM_SecurityMeasure::NewFrame() {
    return std::make_unique<TFRM_SecurityMeasure>(this);
}

void TDM_SecurityMeasure::DupDetails(DB::TID sourceID, DB::TID newID) {
    VX::ATableManager::CopyContainer(kDocumentsOfMeasure, sourceID, newID);
}

TDM_ALinkTable::TDM_ALinkTable(QObject* owner, P_RU::CTabMgr& manager, int classNo, QString ownerField,
                               QString linkedField, int refusal)
    : TDM_ATable(owner, manager, classNo),
      fOwnerField(std::move(ownerField)),
      fLinkedField(std::move(linkedField)),
      fRefusal(refusal) {
    InitDataSets("K_ID > 0");
}

DB::TID TDM_ALinkTable::InsertRecord(DB::TID ownerID, DB::TID key2) {
    if (key2 == 0 || key2 == -1) {
        if (const DB::TID chosen = Linked().GetLSTForm()->ChooseRecordID(0); chosen > 0)
            key2 = chosen;
    }
    if (key2 == 0 || key2 == -1)
        return key2;
    DB::RefreshDataSet(GetTableDataSet());
    if (LocateKey(key2, ownerID))
        throw EDatabaseError(P_RU::Text(fRefusal));
    const QString table = Manager().GetTableName();
    const int count =
        Database().SelectValue("select count(*) from " + table + " where " + fOwnerField + " = ?", ownerID).ToInt();
    try {
        ExecSQL("insert into " + table + " (K_ID, F_ITEM_NO, " + fOwnerField + ", " + fLinkedField +
                    ") values (gen_id(G_ID, 1), ?, ?, ?)",
                std::array<Variant, 3>{count + 1, ownerID, key2});
    } catch (const std::exception& error) {
        ReportDbError(error);
    }
    RefreshTables();
    return key2;
}

QString TDM_ALinkTable::GetDesignation(DB::TID id) {
    return Linked().GetDesignation(id);
}

TFRM_Base_DBFrame* TDM_ALinkTable::GetOrCreateFrame() {
    return Linked().GetOrCreateFrame();
}

bool TDM_ALinkTable::LocateKey(DB::TID key1, DB::TID key2) {
    TDataSet* table = GetTableDataSet();
    if (key2 == 0)
        return table->Locate("K_ID", key1);
    return table->Locate(fOwnerField + ";" + fLinkedField, Variant(std::vector<Variant>{key2, key1}));
}

TDM_QuestionList::TDM_QuestionList(QObject* owner)
    : TDM_ALinkTable(owner, P_RU::TabMgrQuestionList(), VXRO::kHAQuestionList, "K_OBJECT_CLASS_ID", "K_QUESTION_ID",
                     600000520) {}

TDM_ATable& TDM_QuestionList::Linked() const {
    return *gDM_Question;
}

TDM_SecurityMeasureList::TDM_SecurityMeasureList(QObject* owner)
    : TDM_ALinkTable(owner, P_RU::TabMgrSecurityMeasureList(), VXRO::kHASecurityMeasureList, "K_ANSWER_ID",
                     "K_SECURITYMEASURE_ID", 600000521) {}

TDM_ATable& TDM_SecurityMeasureList::Linked() const {
    return *gDM_SecurityMeasure;
}

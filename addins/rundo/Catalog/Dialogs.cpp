#include "addins/rundo/Catalog/Dialogs.h"

#include "BTL/Ini.h"
#include "DB/Query.h"
#include "Data/Controls/TCTL_DBEdit.h"
#include "Data/Controls/TCTL_DBGrid.h"
#include "Data/Controls/TCTL_DBLookupCombo.h"
#include "Data/Controls/TCTL_DBNavigator.h"
#include "Platform/Application.h"
#include "Platform/Events.h"
#include "Platform/MessageBox.h"
#include "RO/Database.h"
#include "RO/Database_DS.h"
#include "VXRO/Classes.h"
#include "addins/rundo/Catalog/DataModules.h"
#include "addins/rundo/Catalog/Fields.h"
#include "addins/rundo/GridTools.h"
#include "addins/rundo/Texts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

/// The designation that marks a record as not named yet.
bool HoldsNewEntryText(const QString& designation) {
    return designation.contains(P_RU::Text(700000603));
}

} // namespace

TDLG_ACatalogue::TDLG_ACatalogue(TDM_ATable* dataModule, const QString& name, const QString& caption,
                                 const QString& page, const QString& designation, int helpContext)
    : TBase_DBFormPC(dataModule, name, page, helpContext), fForm(new QFormLayout(FTabSheet)) {
    setWindowTitle(caption);
    resize(560, 440);
    fDBEd_Dsgn = AddEdit("F_DSGN", designation, true);
    fDBEd_Dsgn->setObjectName("fDBEd_Dsgn");
    Platform::Connect(fDBEd_Dsgn, &QLineEdit::textEdited, this, [this] {
        if (fDetailPage && !IsUnnamed())
            ShowDetailPage(true);
    });
    Platform::Connect(fDBEd_Dsgn, &QLineEdit::editingFinished, this,
                      [this] { SetInfoCaption(fDBEd_Dsgn->text().trimmed()); });
}

TCTL_DBEdit* TDLG_ACatalogue::AddEdit(const QString& field, const QString& label, bool required) {
    return P_RU::AddFieldEdit(fForm, FDataSource, field, label, required);
}

TCTL_DBLookupCombo* TDLG_ACatalogue::AddLookup(const QString& field, const QString& label, bool required) {
    return P_RU::AddFieldLookup(fForm, FDataSource, TableModule()->getClassNo(), field, label, required);
}

void TDLG_ACatalogue::AddMemo() {
    P_RU::AddMemoField(fForm, FDataSource, "fDBRichEd_Memo");
}

QWidget* TDLG_ACatalogue::AddExtras() {
    QWidget* extras = P_RU::NewExtrasPage(FDataSource);
    FPageControl->addTab(extras, "E&xtras");
    return extras;
}

CDetailPage TDLG_ACatalogue::AddDetailPage(const QString& name, const QString& caption, int classNo,
                                           const QString& ownerField, const QString& nameField) {
    CDetailPage detail;
    detail.OwnerField = ownerField;
    detail.NameField = nameField;
    detail.Page = new QWidget;
    detail.Page->setObjectName(name);
    auto* layout = new QVBoxLayout(detail.Page);
    detail.Query = TableModule()->getRoDB()->CreateDataSet(classNo, {.Owner = this});
    auto* source = new TDataSource(this);
    source->SetDataSet(detail.Query);
    detail.Grid = new TCTL_DBGrid(detail.Page);
    detail.Grid->setObjectName("FDBGrid_" + name.mid(QString("fTabSheet_").size()));
    detail.Grid->SetDataSource(source);
    detail.Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    detail.Navigator = new TCTL_DBNavigator(detail.Page);
    detail.Navigator->setObjectName("fDBNavigator_" + name.mid(QString("fTabSheet_").size()));
    detail.Navigator->SetDataSource(source);
    detail.Navigator->SetVisibleButtons(
        {kNB_First, kNB_Prior, kNB_Next, kNB_Last, kNB_Insert, kNB_Delete, kNB_Edit, kNB_Refresh});
    layout->addWidget(detail.Grid, 1);
    detail.Tools = new QHBoxLayout;
    detail.Tools->addWidget(detail.Navigator);
    P_RU::AddGridTools(detail.Tools, detail.Grid, P_RU::EGridSort::kAscendingAndDescending);
    detail.Tools->addStretch();
    layout->addLayout(detail.Tools);
    FPageControl->addTab(detail.Page, caption);
    fDetailPage = detail.Page;
    return detail;
}

void TDLG_ACatalogue::ConnectDetail(CDetailPage& detail, std::function<void()> insert,
                                    std::function<void(DB::TID)> edit, std::function<void(DB::TID)> remove) {
    CDetailPage* page = &detail;
    fDetail = page;
    const auto current = [page](const QString& field) -> DB::TID {
        TDataSet* rows = page->Query;
        return rows->IsActive() && !rows->IsEmpty() ? DB::GetID(rows, field) : -1;
    };
    const auto run = [this, page](const std::function<void()>& work) {
        Platform::Guard(work);
        RefreshDetail(*page);
    };
    detail.Navigator->OnClickExt = [=, this](ENavigateButton button, bool& handled) {
        if (button == kNB_Insert) {
            handled = true;
            run(insert);
        } else if (button == kNB_Edit) {
            handled = true;
            run([=] { edit(current("K_ID")); });
        } else if (button == kNB_Delete) {
            handled = true;
            if (current("K_ID") > 0 && (!page->Navigator->ConfirmDelete || ConfirmDelete(*page)))
                run([=] { remove(current("K_ID")); });
        }
    };
    detail.Grid->OnDblClick = [=] { detail.Navigator->BtnClickExt(kNB_Edit); };
    P_RU::LinkGridKeys(detail.Grid, detail.Navigator);
}

bool TDLG_ACatalogue::ConfirmDelete(const CDetailPage& detail) {
    const QString name = detail.Query->FieldByName(detail.NameField)->AsString();
    return Platform::MessageBox(P_RU::Text(600000602, name), {}, kMB_OkCancel | kMB_IconWarning) == kMR_Ok;
}

void TDLG_ACatalogue::RefreshDetail(CDetailPage& detail) {
    const DB::TID current = detail.Query->IsActive() && !detail.Query->IsEmpty() ? detail.Query->GetCurrID() : 0;
    detail.Query->Close();
    detail.Query->setSQL_PrimaryFilter1(detail.OwnerField + " = " + QString::number(RecordID()));
    detail.Query->Open();
    // The owner is the dialog's record; the grid does not repeat it.
    for (const QString& field : detail.OwnerColumns)
        detail.Grid->SetColumnVisible(field, false);
    if (current > 0)
        detail.Query->LocateID(current);
}

DB::TID TDLG_ACatalogue::RecordID() {
    TDataSet* record = getDataSet();
    return record->IsActive() && !record->FieldByName("K_ID")->IsNull() ? DB::GetID(record, "K_ID") : -1;
}

void TDLG_ACatalogue::StoreForDetail() {
    SaveRecord();
    TableModule()->DLG_Commit();
}

bool TDLG_ACatalogue::IsUnnamed() const {
    const QString designation = fDBEd_Dsgn->text();
    return designation.trimmed().isEmpty() || HoldsNewEntryText(designation);
}

void TDLG_ACatalogue::ShowDetailPage(bool shown) {
    FPageControl->setTabVisible(FPageControl->indexOf(fDetailPage), shown);
}

void TDLG_ACatalogue::FormShow() {
    TBase_DBFormPC::FormShow();
    if (fDetail)
        RefreshDetail(*fDetail);
    if (IsUnnamed()) {
        if (fDetailPage)
            ShowDetailPage(false);
        TurnToPage(0);
        FocusControl(fDBEd_Dsgn);
        fDBEd_Dsgn->selectAll();
    } else {
        fDBEd_Dsgn->setStyleSheet({});
        if (fDetailPage)
            ShowDetailPage(true);
        SetInfoCaption(fDBEd_Dsgn->text());
    }
}

void TDLG_ACatalogue::FPageControlChange() {
    TBase_DBFormPC::FPageControlChange();
    if (fDetail && FPageControl->currentWidget() == fDetail->Page)
        Platform::Guard([this] { RefreshDetail(*fDetail); });
}

void TDLG_ACatalogue::SaveRecord() {
    CheckRequiredEdit(fDBEd_Dsgn);
}

// ------------------------------------------------------------------------------------------------------------------

TDLG_Category::TDLG_Category(QObject* /*owner*/)
    : TDLG_ACatalogue(&*gDM_Category, "DLG_Category", "Kategorie", "Kategorie", "&Bezeichnung:", 23011100) {
    AddMemo();
}

bool TDLG_Category::IsUnnamed() const {
    return fDBEd_Dsgn->text() == " ";
}

void TDLG_Category::FormShow() {
    TBase_DBFormPC::FormShow();
    if (IsUnnamed()) {
        TurnToPage(0);
        FocusControl(fDBEd_Dsgn);
        fDBEd_Dsgn->selectAll();
    } else {
        SetInfoCaption(fDBEd_Dsgn->text());
    }
}

void TDLG_Category::SaveRecord() {
    TDataSet* record = getDataSet();
    if (!record->IsEditing())
        record->Edit();
    const QString designation = fDBEd_Dsgn->text().trimmed();
    if (designation.isEmpty())
        record->FieldByName("F_DSGN")->Clear();
    else
        record->SetFieldValue("F_DSGN", designation);
}

TDLG_ObjectClass::TDLG_ObjectClass(QObject* /*owner*/)
    : TDLG_ACatalogue(&*gDM_ObjectClass, "DLG_ObjectClass", "Objektklasse", "Objektklasse", "&Bezeichnung:", 23012100) {
    AddMemo();
    fQuestions =
        AddDetailPage("fTabSheet_Questions", "&Fragen", VXRO::kHAQuestionList, "K_OBJECT_CLASS_ID", "L_QUESTION");
    fQuestions.OwnerColumns = {"L_OBJECT_CLASS"};
    ConnectDetail(
        fQuestions,
        [this] {
            StoreForDetail();
            gDM_QuestionList->InsertRecord(RecordID(), -1);
        },
        [this](DB::TID row) {
            const DB::TID question = row > 0 ? DB::GetID(fQuestions.Query, "K_QUESTION_ID") : DB::TID{-1};
            if (question == -1 || question == 0) {
                StoreForDetail();
                gDM_QuestionList->InsertRecord(RecordID(), -1);
            } else {
                gDM_Question->DLG_EditRecordWithID(question);
            }
        },
        [](DB::TID row) { gDM_QuestionList->DeleteRecord(row, 0); });
}

TDLG_Question::TDLG_Question(QObject* /*owner*/)
    : TDLG_ACatalogue(&*gDM_Question, "DLG_Question", "Frage", "Frage", "&Frage:", 23013100) {
    P_RU::AddCategoryField(Form(), FDataSource);
    AddMemo();
    fAnswers = AddDetailPage("fTabSheet_Answers", "&Antworten", VXRO::kHAAnswer, "K_OWNER_ID", "F_DSGN");
    FSBtn_Dup = new QToolButton(fAnswers.Page);
    FSBtn_Dup->setObjectName("FSBtn_Dup");
    FSBtn_Dup->setText("Duplizieren");
    FSBtn_Dup->setToolTip("Datensatz duplizieren");
    FSBtn_Dup->setAutoRaise(true);
    fAnswers.Tools->insertWidget(1, FSBtn_Dup);
    Platform::SetOnClick(FSBtn_Dup, [this] {
        Platform::Guard([this] { DuplicateAnswer(); });
        RefreshDetail(fAnswers);
    });
    fAnswers.OwnerColumns = {"L_QUESTION", "L_CATEGORY"};
    ConnectDetail(
        fAnswers, [this] { InsertAnswer(); },
        [this](DB::TID answer) {
            if (answer == -1 || answer == 0)
                InsertAnswer();
            else
                gDM_Answer->DLG_EditRecordWithID(answer);
        },
        [](DB::TID answer) { gDM_Answer->DeleteRecord(answer, 0); });
}

bool TDLG_Question::IsUnnamed() const {
    const QString designation = fDBEd_Dsgn->text();
    return designation.trimmed().isEmpty() || designation == P_RU::Text(700000603);
}

void TDLG_Question::InsertAnswer() {
    StoreForDetail();
    const DB::TID answer = gDM_Answer->InsertRecord(RecordID(), -1);
    if (answer == -1 || answer == 0)
        return;
    // An answer that the user does not confirm is not kept.
    if (gDM_Answer->DLG_EditRecordWithID(answer)) {
        RefreshDetail(fAnswers);
        fAnswers.Query->LocateID(answer);
    } else {
        gDM_Answer->DeleteRecord(answer, 0);
    }
}

void TDLG_Question::DuplicateAnswer() {
    if (!fAnswers.Query->IsActive() || fAnswers.Query->IsEmpty())
        return;
    gDM_Answer->LocateID(fAnswers.Query->GetCurrID());
    gDM_Answer->DLG_DupRecord();
}

TDLG_Answer::TDLG_Answer(QObject* /*owner*/)
    : TDLG_ACatalogue(&*gDM_Answer, "DLG_Answer", "Antwort", "Antwort", "&Antwort:", 23014100) {
    AddLookup("K_VALENCE_ID", "&Wertigkeit:", true)->setObjectName("fDBLCB_Valence");
    P_RU::AddHazardClassField(Form(), FDataSource);
    AddEdit("F_WEIGHT", "&Gewichtung:", true)->setObjectName("fDBEd_Weight");
    fRiskIndicators = P_RU::AddRiskIndicatorFields(Form(), FDataSource);
    AddMemo();
    fSecurityMeasures = AddDetailPage("fTabSheet_SecurityMeasures", "&Schutzmaßnahmen", VXRO::kHASecurityMeasureList,
                                      "K_ANSWER_ID", "L_SECURITYMEASURE");
    const DB::TID none = -1;
    fSecurityMeasures.OwnerColumns = {"L_ANSWER"};
    ConnectDetail(
        fSecurityMeasures,
        [this] {
            StoreForDetail();
            gDM_SecurityMeasureList->InsertRecord(RecordID(), -1);
        },
        [this, none](DB::TID row) {
            const DB::TID measure = row > 0 ? DB::GetID(fSecurityMeasures.Query, "K_SECURITYMEASURE_ID") : none;
            if (measure == -1 || measure == 0) {
                StoreForDetail();
                gDM_SecurityMeasureList->InsertRecord(RecordID(), -1);
            } else {
                gDM_SecurityMeasure->DLG_EditRecordWithID(measure);
            }
        },
        [](DB::TID row) { gDM_SecurityMeasureList->DeleteRecord(row, 0); });
    FPageControl->setTabVisible(FPageControl->indexOf(AddExtras()), false);
}

void TDLG_Answer::FormShow() {
    P_RU::FollowRiskIndicatorSetting(fRiskIndicators);
    TDLG_ACatalogue::FormShow();
}

TDLG_SecurityMeasure::TDLG_SecurityMeasure(QObject* /*owner*/)
    : TDLG_ACatalogue(&*gDM_SecurityMeasure, "DLG_SecurityMeasure", "Schutzmaßnahmendefinition", "Schutzmaßnahme",
                      "&Schutzmaßnahme:", 23015100) {
    AddLookup("K_KIND_ID", "Maßnahmen&art:", true)->setObjectName("fDBLCB_SecurityMeasureKind");
    AddLookup("K_PRECEDENCE_ID", "&Dringlichkeit:")->setObjectName("fDBLCB_Precedence");
    P_RU::AddCategoryField(Form(), FDataSource);
    AddMemo();
    FPageControl->setTabVisible(FPageControl->indexOf(AddExtras()), false);
}

bool TDLG_SecurityMeasure::IsUnnamed() const {
    return fDBEd_Dsgn->text().trimmed().isEmpty();
}

void TDLG_SecurityMeasure::SaveRecord() {
    TDLG_ACatalogue::SaveRecord();
    TField* precedence = getDataSet()->FieldByName("K_PRECEDENCE_ID");
    if (precedence->IsNull() || precedence->AsInteger() == 0)
        precedence->SetValue(1);
}

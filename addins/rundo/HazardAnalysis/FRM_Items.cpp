#include "addins/rundo/HazardAnalysis/FRM_Items.h"

#include "BTL/Ini.h"
#include "Base/Forms/Lookups.h"
#include "DB/Database.h"
#include "Data/Controls/DataControls.h"
#include "Data/Controls/TCTL_DBEdit.h"
#include "Data/Controls/TCTL_DBLookupCombo.h"
#include "Platform/Events.h"
#include "addins/rundo/Catalog/DataModules.h"
#include "addins/rundo/Catalog/Fields.h"
#include "addins/rundo/DM_ATable.h"
#include "addins/rundo/HazardAnalysis/DataModules.h"
#include "addins/rundo/Module.h"
#include "addins/rundo/Texts.h"

#include <QFormLayout>
#include <QPushButton>
#include <QTabWidget>

TFRM_AAnalysisItem::TFRM_AAnalysisItem(TDM_ATable* dataModule, const QString& page, int helpContext)
    : TFRM_Base_DBFramePC(dataModule), fDBEd_Dsgn(nullptr), fForm(new QFormLayout(fTS_Main)) {
    HelpContext = helpContext;
    fPageControl->setTabText(0, page);
    fPnl_NavRequired->show();
}

TCTL_DBEdit* TFRM_AAnalysisItem::AddEdit(const QString& field, const QString& label, bool required) {
    return P_RU::AddFieldEdit(fForm, fDS_Main, field, label, required);
}

QWidget* TFRM_AAnalysisItem::AddLookup(const QString& field, const QString& label, bool required) {
    auto combo = std::make_unique<TCTL_DBLookupCombo>(fForm->parentWidget());
    combo->SetDataField(field);
    combo->SetDataSource(fDS_Main);
    QWidget* control = nullptr;
    if (VX::BindLookup(combo.get(), DataModule()->getClassNo()))
        control = combo.release();
    else
        control = DB::CreateControlFor(fDS_Main, *fDS_Main->DataSet()->FieldByName(field), fForm->parentWidget());
    control->setObjectName("fDBLCB_" + field);
    fForm->addRow(P_RU::NewFieldLabel(label, required, control), control);
    return control;
}

void TFRM_AAnalysisItem::AddMemoAndExtras() {
    P_RU::AddMemoField(fForm, fDS_Main, "fDBEd_Memo");
    const int index = fPageControl->addTab(P_RU::NewExtrasPage(fDS_Main), "E&xtras");
    fPageControl->setTabVisible(index, false);
}

void TFRM_AAnalysisItem::DoShowRecord() {
    fDBEd_Dsgn->setStyleSheet({});
}

TFRM_HazardAnalysisItem::TFRM_HazardAnalysisItem(TDM_ATable* dataModule)
    : TFRM_AAnalysisItem(dataModule, "Gefährdung", 23002200) {
    setObjectName("FRM_HazardAnalysisItem");
    fDBEd_HAZARDSPOT = AddEdit("F_HAZARDSPOT", "&Gefahrenstelle:");
    fDBEd_HAZARDSPOT->setObjectName("fDBEd_HAZARDSPOT");
    fDBEd_Dsgn = AddEdit("F_DSGN", "&Bezeichnung:", true);
    fDBEd_Dsgn->setObjectName("fDBEd_Dsgn");
    fDBLCB_Valence = AddLookup("K_VALENCE_ID", "&Wertigkeit:", true);
    fDBLCB_Valence->setObjectName("fDBLCB_Valence");
    fDBEd_Weight = AddEdit("F_WEIGHT", "Ge&wichtung:", true);
    fDBEd_Weight->setObjectName("fDBEd_Weight");
    // The classes that an answer may stand for, as the catalogue offers them.
    fDBLCB_HazardClass = P_RU::AddHazardClassField(Form(), fDS_Main);
    fRiskIndicators = P_RU::AddRiskIndicatorFields(Form(), fDS_Main);
    for (QWidget* edit : fRiskIndicators)
        Form()->setRowVisible(edit, false);
    AddMemoAndExtras();
}

void TFRM_HazardAnalysisItem::Activate() {
    P_RU::FollowRiskIndicatorSetting(fRiskIndicators);
    TFRM_AAnalysisItem::Activate();
}

void TFRM_HazardAnalysisItem::CheckRecord() {
    CheckRequiredEdit(fDBEd_Dsgn);
    TField* spot = GetDataSet()->FieldByName("F_HAZARDSPOT");
    if (spot->AsString().trimmed().isEmpty())
        spot->SetValue("-");
}

TFRM_SafetyGuidelineItem::TFRM_SafetyGuidelineItem(TDM_ATable* dataModule)
    : TFRM_AAnalysisItem(dataModule, "Schutzmaßnahme", 23003200) {
    setObjectName("FRM_SafetyGuidelineItem");
    fDBEd_Dsgn = AddEdit("F_DSGN", "Schutz&maßnahme:", true);
    fDBEd_Dsgn->setObjectName("fDBEd_Dsgn");
    fDBLCB_SecurityMeasureKind = AddLookup("K_KIND_ID", "Maßnahmen&art:", true);
    fDBLCB_SecurityMeasureKind->setObjectName("fDBLCB_SecurityMeasureKind");
    fDBLCB_Precedence = AddLookup("K_PRECEDENCE_ID", "&Dringlichkeit:", true);
    fDBLCB_Precedence->setObjectName("fDBLCB_Precedence");
    FBtn_Responsible = new QPushButton("&Verantwortlicher:", Form()->parentWidget());
    FBtn_Responsible->setObjectName("FBtn_Responsible");
    fDBEd_RESPONSIBLE = new TCTL_DBEdit(Form()->parentWidget());
    fDBEd_RESPONSIBLE->setObjectName("fDBEd_RESPONSIBLE");
    fDBEd_RESPONSIBLE->SetDataField("F_RESPONSIBLE");
    fDBEd_RESPONSIBLE->SetDataSource(fDS_Main);
    // The button is the edit's label; it is bold, as the edit is required.
    QFont bold = FBtn_Responsible->font();
    bold.setBold(true);
    FBtn_Responsible->setFont(bold);
    Form()->addRow(FBtn_Responsible, fDBEd_RESPONSIBLE);
    Platform::SetOnClick(FBtn_Responsible, [this] { FBtn_ResponsibleClick(); });
    fDBDateEd_Implemented = DB::CreateControlFor(fDS_Main, *fDS_Main->DataSet()->FieldByName("F_IMPLEMENTATION_DATE"),
                                                 Form()->parentWidget());
    fDBDateEd_Implemented->setObjectName("fDBDateEd_Implemented");
    Form()->addRow(P_RU::NewFieldLabel("Umzusetzen &bis:", false, fDBDateEd_Implemented), fDBDateEd_Implemented);
    fDBLCB_IMPLEMENTED = AddLookup("K_IMPLEMENTED_ID", "&Umgesetzt:");
    fDBLCB_IMPLEMENTED->setObjectName("fDBLCB_IMPLEMENTED");
    AddMemoAndExtras();
    Platform::Connect(fDS_Main, &TDataSource::DataChanged, this, [this](TField* field) {
        if (field && GetDataSet() && GetDataSet()->IsEditing())
            Platform::Guard([this] { DoFieldChanged(); });
    });
}

bool TFRM_SafetyGuidelineItem::HasItem() const {
    const DB::TID item = DB::GetID(GetDataSet(), "K_OWNER_ID");
    return item > 0 && item != gDM_HazardAnalysisItem->TmpRecordID();
}

void TFRM_SafetyGuidelineItem::DoShowRecord() {
    TFRM_AAnalysisItem::DoShowRecord();
    fDBEd_RESPONSIBLE->setStyleSheet({});
}

void TFRM_SafetyGuidelineItem::CheckRecord() {
    TDataSet* dataSet = GetDataSet();
    const auto refuse = [](int text, const QString& label) { throw EDatabaseError(P_RU::Text(text, label)); };
    if (!HasItem()) {
        const QString label = dataSet->FieldByName("F_DSGN")->Label();
        dataSet->Cancel();
        refuse(600000515, label);
    }
    CheckRequiredEdit(fDBEd_Dsgn);
    CheckRequiredEdit(fDBEd_RESPONSIBLE);
    if (dataSet->FieldByName("K_IMPLEMENTED_ID")->AsInteger() != 0)
        return;
    const int precedence = dataSet->FieldByName("K_PRECEDENCE_ID")->AsInteger();
    if (precedence == -1)
        refuse(600000514, dataSet->FindField("L_PRECEDENCE") ? dataSet->FieldByName("L_PRECEDENCE")->Label()
                                                             : dataSet->FieldByName("K_PRECEDENCE_ID")->Label());
    if (precedence == 2 && dataSet->FieldByName("F_IMPLEMENTATION_DATE")->IsNull())
        refuse(600000514, dataSet->FieldByName("F_IMPLEMENTATION_DATE")->Label());
}

void TFRM_SafetyGuidelineItem::DoFieldChanged() {
    TDataSet* dataSet = GetDataSet();
    if (DB::GetID(dataSet, "K_ID") != DataModule()->TmpRecordID() || HasItem())
        return;
    const QString label = dataSet->FieldByName("F_DSGN")->Label();
    dataSet->Cancel();
    throw EDatabaseError(P_RU::Text(600000515, label));
}

void TFRM_SafetyGuidelineItem::FBtn_ResponsibleClick() {
    if (P_RU::ChooseEmployee(GetDataSet(), "F_RESPONSIBLE", "K_RESPONSIBLE_ID"))
        FocusControl(fDBEd_RESPONSIBLE);
}

bool P_RU::ChooseEmployee(TDataSet* dataSet, const QString& nameField, const QString& idField) {
    const DB::TID employee = P_RU::Host().ChooseRecord(KW::kTD_Employee);
    if (employee == 0 || employee == -1)
        return false;
    auto rows = TUDAC_Database::Named("_VX").Select("select F_LAST_NAME, F_FIRST_NAME from TE_EMPLOYEE where K_ID = ?",
                                                    employee);
    if (!rows.Next())
        return false;
    DB::EditTable(dataSet);
    dataSet->SetFieldValue(nameField, rows[0].ToString() + ", " + rows[1].ToString());
    dataSet->SetFieldValue(idField, employee);
    return true;
}

#include "addins/rundo/Catalog/Frames.h"

#include "BTL/Ini.h"
#include "Data/Controls/TCTL_DBEdit.h"
#include "Data/Controls/TCTL_DBLookupCombo.h"
#include "VXRO/Classes.h"
#include "addins/rundo/Catalog/DataModules.h"
#include "addins/rundo/Catalog/Fields.h"
#include "addins/rundo/Module.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>

TFRM_ACatalogue::TFRM_ACatalogue(TDM_ATable* dataModule, const QString& page, const QString& designation,
                                 int helpContext)
    : TFRM_Base_DBFramePC(dataModule), fForm(new QFormLayout(fTS_Main)) {
    HelpContext = helpContext;
    fPageControl->setTabText(0, page);
    fDBEd_Dsgn = AddEdit("F_DSGN", designation, true);
    fDBEd_Dsgn->setObjectName("fDBEd_Dsgn");
    // The catalogue's frames go without the buttons to the previous and next required field, which only the item
    // frames of an analysis show: a catalogue record has its few fields on one page, which Tab leads through.
    fPnl_NavRequired->hide();
}

TCTL_DBEdit* TFRM_ACatalogue::AddEdit(const QString& field, const QString& label, bool required) {
    return P_RU::AddFieldEdit(fForm, fDS_Main, field, label, required);
}

TCTL_DBLookupCombo* TFRM_ACatalogue::AddLookup(const QString& field, const QString& label, bool required) {
    return P_RU::AddFieldLookup(fForm, fDS_Main, DataModule()->getClassNo(), field, label, required);
}

void TFRM_ACatalogue::AddMemo() {
    P_RU::AddMemoField(fForm, fDS_Main, "fDBEd_Memo");
}

void TFRM_ACatalogue::AddExtras() {
    const int index = fPageControl->addTab(P_RU::NewExtrasPage(fDS_Main), "E&xtras");
    fPageControl->setTabVisible(index, false);
}

void TFRM_ACatalogue::DoShowRecord() {
    fDBEd_Dsgn->setStyleSheet({});
}

void TFRM_ACatalogue::CheckRecord() {
    CheckRequiredEdit(fDBEd_Dsgn);
}

TFRM_ObjectClass::TFRM_ObjectClass(TDM_ATable* dataModule)
    : TFRM_ACatalogue(dataModule, "Objektklasse", "&Bezeichnung:", 23012300) {
    AddMemo();
}

TFRM_Question::TFRM_Question(TDM_ATable* dataModule) : TFRM_ACatalogue(dataModule, "Frage", "&Frage:", 23013300) {
    fDBLCB_Category = P_RU::AddCategoryField(Form(), fDS_Main);
    AddMemo();
}

TFRM_Answer::TFRM_Answer(TDM_ATable* dataModule) : TFRM_ACatalogue(dataModule, "Antwort", "&Antwort:", 23014300) {
    fDBLCB_Valence = AddLookup("K_VALENCE_ID", "&Wertigkeit:", true);
    fDBLCB_Valence->setObjectName("fDBLCB_Valence");
    fDBEd_Weight = AddEdit("F_WEIGHT", "&Gewichtung:", true);
    fDBEd_Weight->setObjectName("fDBEd_Weight");
    // Only the classes above "none" are offered.
    fDBLCB_HazardClass = P_RU::AddHazardClassField(Form(), fDS_Main);

    fRiskIndicators = P_RU::AddRiskIndicatorFields(Form(), fDS_Main);
    AddMemo();
    AddExtras();
}

void TFRM_Answer::Activate() {
    P_RU::FollowRiskIndicatorSetting(fRiskIndicators);
    TFRM_ACatalogue::Activate();
}

TFRM_SecurityMeasure::TFRM_SecurityMeasure(TDM_ATable* dataModule)
    : TFRM_ACatalogue(dataModule, "Schutzmaßnahme", "&Schutzmaßnahme:", 23015200) {
    fDBLCB_SecurityMeasureKind = AddLookup("K_KIND_ID", "Maßnahmen&art:", true);
    fDBLCB_SecurityMeasureKind->setObjectName("fDBLCB_SecurityMeasureKind");
    fDBLCB_Precedence = AddLookup("K_PRECEDENCE_ID", "&Dringlichkeit:");
    fDBLCB_Precedence->setObjectName("fDBLCB_Precedence");
    fDBLCB_Category = P_RU::AddCategoryField(Form(), fDS_Main);
    AddMemo();
    AddExtras();
}

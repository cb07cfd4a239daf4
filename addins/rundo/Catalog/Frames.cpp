#include "addins/rundo/Catalog/Frames.h"

#include "BTL/Ini.h"
#include "Base/Forms/Lookups.h"
#include "Data/Controls/TCTL_DBEdit.h"
#include "Data/Controls/TCTL_DBLookupCombo.h"
#include "Data/Controls/TCTL_DBRichEdit.h"
#include "VXRO/Classes.h"
#include "addins/rundo/Catalog/DataModules.h"
#include "addins/rundo/Module.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>

namespace {

QLabel* NewLabel(const QString& text, bool required, QWidget* buddy) {
    auto* label = new QLabel(text);
    if (required) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
    }
    label->setBuddy(buddy);
    return label;
}

} // namespace

TFRM_ACatalogue::TFRM_ACatalogue(TDM_ATable* dataModule, const QString& page, const QString& designation,
                                 int helpContext)
    : TFRM_Base_DBFramePC(dataModule), fForm(new QFormLayout(fTS_Main)) {
    HelpContext = helpContext;
    fPageControl->setTabText(0, page);
    fDBEd_Dsgn = AddEdit("F_DSGN", designation, true);
    fDBEd_Dsgn->setObjectName("fDBEd_Dsgn");
    // Required fields are found by their bold labels; the frames of the catalogue have one.
    fPnl_NavRequired->hide();
}

TCTL_DBEdit* TFRM_ACatalogue::AddEdit(const QString& field, const QString& label, bool required) {
    auto* edit = new TCTL_DBEdit(fTS_Main);
    edit->setObjectName("fDBEd_" + field);
    edit->SetDataField(field);
    edit->SetDataSource(fDS_Main);
    fForm->addRow(NewLabel(label, required, edit), edit);
    return edit;
}

TCTL_DBLookupCombo* TFRM_ACatalogue::AddLookup(const QString& field, const QString& label, bool required) {
    auto* combo = new TCTL_DBLookupCombo(fTS_Main);
    combo->setObjectName("fDBLCB_" + field);
    combo->SetDataField(field);
    combo->SetDataSource(fDS_Main);
    VX::BindLookup(combo, DataModule()->getClassNo());
    fForm->addRow(NewLabel(label, required, combo), combo);
    return combo;
}

void TFRM_ACatalogue::AddMemo() {
    auto* memo = new TCTL_DBRichEdit(fTS_Main);
    memo->setObjectName("fDBEd_Memo");
    memo->SetDataField("F_MEMO");
    memo->SetDataSource(fDS_Main);
    fForm->addRow(NewLabel("Hinweise:", false, memo), memo);
}

void TFRM_ACatalogue::AddExtras() {
    auto* extras = new QWidget(fPageControl);
    extras->setObjectName("fTS_Extras");
    auto* columns = new QHBoxLayout(extras);
    QFormLayout* sides[2] = {new QFormLayout, new QFormLayout};
    for (int n = 0; n < 10; ++n) {
        auto* edit = new TCTL_DBEdit(extras);
        edit->SetDataField(QString("F_USER_DEF_%1").arg(n, 2, 10, QChar('0')));
        edit->SetDataSource(fDS_Main);
        sides[n % 2]->addRow(NewLabel(QString("Unbekannt &%1:").arg(n), false, edit), edit);
    }
    columns->addLayout(sides[0]);
    columns->addLayout(sides[1]);
    const int index = fPageControl->addTab(extras, "E&xtras");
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
    fDBLCB_Category = AddLookup("K_CATEGORY_ID", "&Kategorie:");
    AddMemo();
}

TFRM_Answer::TFRM_Answer(TDM_ATable* dataModule) : TFRM_ACatalogue(dataModule, "Antwort", "&Antwort:", 23014300) {
    fDBLCB_Valence = AddLookup("K_VALENCE_ID", "&Wertigkeit:", true);
    fDBEd_Weight = AddEdit("F_WEIGHT", "&Gewichtung:", true);
    fDBLCB_HazardClass = new TCTL_DBLookupCombo(fTS_Main);
    fDBLCB_HazardClass->setObjectName("fDBLCB_HazardClass");
    fDBLCB_HazardClass->SetDataField("K_HAZARD_CLASS_ID");
    fDBLCB_HazardClass->SetDataSource(fDS_Main);
    // Only the classes above "none" are offered.
    fDBLCB_HazardClass->SetList(gDM_Answer->HazardClasses(), "K_ID", "F_TEXT");
    Form()->addRow(NewLabel("Gefährdungs&klasse:", true, fDBLCB_HazardClass), fDBLCB_HazardClass);

    fPnl_01_RiskIndicator = new QWidget(fTS_Main);
    fPnl_01_RiskIndicator->setObjectName("fPnl_01_RiskIndicator");
    auto* risk = new QFormLayout(fPnl_01_RiskIndicator);
    risk->setContentsMargins(0, 0, 0, 0);
    for (const auto& [field, label] : {std::pair{"F_RISKINDICATOR_PRE", "Risikokennzahl &vorher:"},
                                       std::pair{"F_RISKINDICATOR_POST", "Risikokennzahl &nachher:"}}) {
        auto* edit = new TCTL_DBEdit(fPnl_01_RiskIndicator);
        edit->setObjectName(QString("fDBEd_") + field);
        edit->SetDataField(field);
        edit->SetDataSource(fDS_Main);
        risk->addRow(NewLabel(label, false, edit), edit);
    }
    Form()->addRow(fPnl_01_RiskIndicator);
    AddMemo();
    AddExtras();
}

void TFRM_Answer::Activate() {
    fPnl_01_RiskIndicator->setVisible(P_RU::Settings().ReadBool("Riskindicator", "true", "false", false));
    TFRM_ACatalogue::Activate();
}

TFRM_SecurityMeasure::TFRM_SecurityMeasure(TDM_ATable* dataModule)
    : TFRM_ACatalogue(dataModule, "Schutzmaßnahme", "&Schutzmaßnahme:", 23015200) {
    fDBLCB_SecurityMeasureKind = AddLookup("K_KIND_ID", "Maßnahmen&art:", true);
    fDBLCB_Precedence = AddLookup("K_PRECEDENCE_ID", "&Dringlichkeit:");
    fDBLCB_Category = AddLookup("K_CATEGORY_ID", "&Kategorie:");
    AddMemo();
    AddExtras();
}

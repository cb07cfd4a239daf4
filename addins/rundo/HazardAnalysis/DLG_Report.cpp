#include "addins/rundo/HazardAnalysis/DLG_Report.h"

#include "BTL/Ini.h"
#include "BTL/Scopes.h"
#include "Base/Forms/DocLinkFrame.h"
#include "Base/Forms/Lookups.h"
#include "Base/Options/Options.h"
#include "DB/Database.h"
#include "Data/Controls/DataControls.h"
#include "Data/Controls/TCTL_DBEdit.h"
#include "Data/Controls/TCTL_DBGrid.h"
#include "Data/Controls/TCTL_DBLookupCombo.h"
#include "Data/Controls/TCTL_DBNavigator.h"
#include "Platform/Events.h"
#include "Platform/Exception.h"
#include "Platform/MessageBox.h"
#include "Rights/Privileges.h"
#include "VXRO/Classes.h"
#include "addins/rundo/Catalog/Fields.h"
#include "addins/rundo/GridTools.h"
#include "addins/rundo/HazardAnalysis/DLG_HazardAnalysis.h"
#include "addins/rundo/HazardAnalysis/DataModules.h"
#include "addins/rundo/HazardAnalysis/FRM_Items.h"
#include "addins/rundo/Texts.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTabWidget>

namespace {

TCTL_DBGrid* Grid(const QString& name, TDataSource* source, std::vector<CGridColumn> columns) {
    auto* grid = new TCTL_DBGrid;
    grid->setObjectName(name);
    grid->SetColumns(std::move(columns));
    grid->SetDataSource(source);
    return grid;
}

} // namespace

TDLG_Report::TDLG_Report(QObject* /*owner*/)
    : TBase_DBFormPC(&*gDM_HazardAnalysis, "DLG_Report", "&Daten", 23001100),
      FBtn_TesterName(new QPushButton("Name des Pr&üfers:")),
      fN_HazardAnalysisItem(new TCTL_DBNavigator),
      fN_SafetyGuidelineItem(new TCTL_DBNavigator),
      fDS_HazardAnalysisItem(new TDataSource(this, gDM_HazardAnalysisItem->GetViewDataSet())),
      fDS_SafetyGuidelineItem(new TDataSource(this, gDM_SafetyGuidelineItem->GetViewDataSet())) {
    setWindowTitle("Gefährdungsbeurteilung");
    setMinimumSize(386, 452);
    resize(720, 680);

    auto* form = new QFormLayout(FTabSheet);
    AddFieldRow(form, "F_NO", "&Nr.");
    AddFieldRow(form, "F_DATE", "Dat&um");
    AddFieldRow(form, "K_HAZARD_CLASS_ID", "Gefährdungs&klasse");
    QWidget* tester = CreateControl("F_TESTER_NAME");
    tester->setObjectName("fE_F_TESTER_NAME");
    form->addRow(FBtn_TesterName, tester);
    AddFieldRow(form, "F_DSCR", "&Beschreibung");
    auto* scope = new QGroupBox("Prüfumfang");
    auto* checks = new QVBoxLayout(scope);
    for (const char* flag : {"F_VISUALTEST", "F_ELECSAFETYTEST", "F_MECHSAFETYTEST", "F_FUNCTEST"}) {
        QWidget* box = CreateControl(flag);
        if (auto* check = qobject_cast<QCheckBox*>(box))
            check->setText(getDataSet()->FieldByName(flag)->Label());
        checks->addWidget(box);
    }
    form->addRow(scope);
    Platform::SetOnClick(FBtn_TesterName, [this] { ChooseTester(); });

    fG_HazardAnalysisItem = Grid("fG_HazardAnalysisItem", fDS_HazardAnalysisItem,
                                 {{.FieldName = "F_DSGN"},
                                  {.FieldName = "F_HAZARDSPOT"},
                                  {.FieldName = "L_HAZARD_CLASS"},
                                  {.FieldName = "F_WEIGHT"},
                                  {.FieldName = "L_VALENCE"},
                                  {.FieldName = "L_QUESTION"}});
    fG_SafetyGuidelineItem = Grid("fG_SafetyGuidelineItem", fDS_SafetyGuidelineItem,
                                  {{.FieldName = "F_DSGN"},
                                   {.FieldName = "L_SECURITYMEASURE_KIND"},
                                   {.FieldName = "L_IMPLEMENTED"},
                                   {.FieldName = "F_IMPLEMENTATION_DATE"},
                                   {.FieldName = "F_RESPONSIBLE"}});
    auto* details = new QWidget;
    details->setObjectName("fTS_Details");
    auto* column = new QVBoxLayout(details);
    auto* itemsBar = new QHBoxLayout;
    fN_HazardAnalysisItem->setObjectName("fN_HazardAnalysisItem");
    fN_HazardAnalysisItem->SetVisibleButtons({kNB_First, kNB_Prior, kNB_Next, kNB_Last, kNB_Insert, kNB_Edit,
                                              kNB_Delete, kNB_Post, kNB_Cancel, kNB_Refresh});
    fN_HazardAnalysisItem->SetDataSource(fDS_HazardAnalysisItem);
    fN_HazardAnalysisItem->OnClickExt = [this](ENavigateButton button, bool& handled) {
        RememberKeys();
        if (button == kNB_Delete) {
            handled = true;
            DeleteItem();
        } else if (button == kNB_Insert || button == kNB_Edit) {
            handled = true;
            OpenEditor();
        }
    };
    fN_HazardAnalysisItem->AfterClick = [this](ENavigateButton) { ShowDetailPages(); };
    P_RU::AddGridTools(itemsBar, fG_HazardAnalysisItem, P_RU::EGridSort::kToggle, "Item");
    P_RU::LinkGridKeys(fG_HazardAnalysisItem, fN_HazardAnalysisItem);
    itemsBar->addWidget(fN_HazardAnalysisItem);
    itemsBar->addStretch();
    column->addLayout(itemsBar);
    fPC_HazardAnalysisItem = new QTabWidget;
    fPC_HazardAnalysisItem->setObjectName("fPC_HazardAnalysisItem");
    fPC_HazardAnalysisItem->addTab(fG_HazardAnalysisItem, "Über&sicht");
    fPC_HazardAnalysisItem2 = new QTabWidget;
    fPC_HazardAnalysisItem2->setObjectName("fPC_HazardAnalysisItem2");
    fPC_HazardAnalysisItem2->addTab(ItemDetail(), "Gefä&hrdung");
    fPC_HazardAnalysisItem->addTab(fPC_HazardAnalysisItem2, "D&etail");
    column->addWidget(fPC_HazardAnalysisItem, 1);
    fDocLinkFrame2 = new TDL_DocLinkFrame;
    fDocLinkFrame2->setObjectName("fDocLinkFrame2");
    fDocLinkFrame2->Init(TableModule()->getRoDB(), VXRO::kHAAnswerItemDocLink);
    Platform::Connect(fPC_HazardAnalysisItem2, &QTabWidget::currentChanged, this, [this] { ShowItemDocuments(); });
    Platform::Connect(fDS_HazardAnalysisItem, &TDataSource::RowsChanged, this, [this] { ShowItemDocuments(); });
    Platform::Connect(fDS_HazardAnalysisItem, &TDataSource::StateChanged, this,
                      [this] { FollowLock(*gDM_HazardAnalysisItem, fDS_HazardAnalysisItem, fLockedItem); });
    Platform::Connect(fDS_SafetyGuidelineItem, &TDataSource::StateChanged, this,
                      [this] { FollowLock(*gDM_SafetyGuidelineItem, fDS_SafetyGuidelineItem, fLockedMeasure); });
    // The measures of the current answer, on a page of their own beside its rating.
    auto* measures = new QWidget;
    auto* measuresColumn = new QVBoxLayout(measures);
    auto* measuresBar = new QHBoxLayout;
    fN_SafetyGuidelineItem->setObjectName("fN_SafetyGuidelineItem");
    fN_SafetyGuidelineItem->SetVisibleButtons(
        {kNB_First, kNB_Prior, kNB_Next, kNB_Last, kNB_Insert, kNB_Edit, kNB_Post, kNB_Cancel, kNB_Refresh});
    fN_SafetyGuidelineItem->SetDataSource(fDS_SafetyGuidelineItem);
    fN_SafetyGuidelineItem->OnClickExt = [this](ENavigateButton button, bool& handled) {
        RememberKeys();
        if (button == kNB_Insert || button == kNB_Edit) {
            handled = true;
            OpenEditor();
        }
    };
    fN_SafetyGuidelineItem->AfterClick = [this](ENavigateButton) { ShowDetailPages(); };
    P_RU::AddGridTools(measuresBar, fG_SafetyGuidelineItem, P_RU::EGridSort::kToggle, "Measure");
    P_RU::LinkGridKeys(fG_SafetyGuidelineItem, fN_SafetyGuidelineItem);
    measuresBar->addWidget(fN_SafetyGuidelineItem);
    measuresBar->addStretch();
    measuresColumn->addLayout(measuresBar);
    fPC_SafetyGuidelineItem = new QTabWidget;
    fPC_SafetyGuidelineItem->setObjectName("fPC_SafetyGuidelineItem");
    fPC_SafetyGuidelineItem->addTab(fG_SafetyGuidelineItem, "Übersicht");
    QWidget* measureDetail = MeasureDetail();
    measureDetail->setObjectName("fTS_SafetyGuidelineItemDetail");
    fPC_SafetyGuidelineItem->addTab(measureDetail, "Detail");
    measuresColumn->addWidget(fPC_SafetyGuidelineItem, 1);
    fPC_HazardAnalysisItem2->addTab(measures, "&Schutzmaßnahmen");
    fPC_HazardAnalysisItem2->addTab(fDocLinkFrame2, "Dokumente");
    // Each page control comes back on the page it was left on, its detail only when there is a row to show.
    Platform::Connect(fPC_HazardAnalysisItem, &QTabWidget::currentChanged, this, [this](int page) {
        if (!fTurning)
            fItemPage = page;
        if (page == 1)
            TurnTo(fPC_HazardAnalysisItem2, fItemPage2);
    });
    Platform::Connect(fPC_HazardAnalysisItem2, &QTabWidget::currentChanged, this, [this](int page) {
        if (!fTurning)
            fItemPage2 = page;
        if (page == 1)
            TurnTo(fPC_SafetyGuidelineItem, fMeasurePage);
        ShowDetailPages();
    });
    Platform::Connect(fPC_SafetyGuidelineItem, &QTabWidget::currentChanged, this, [this](int page) {
        if (!fTurning)
            fMeasurePage = page;
    });
    Platform::Connect(fDS_HazardAnalysisItem, &TDataSource::RowsChanged, this, [this] { ShowDetailPages(); });
    Platform::Connect(fDS_SafetyGuidelineItem, &TDataSource::RowsChanged, this, [this] { ShowDetailPages(); });
    AddPage("&Gefährdungen", details);
    AddPage("&Memo", CreateControl("F_MEMO"));
    AddDocLinkPage(VXRO::kHAHazardAnalysisDocLink);
    // The free fields are there for installations that name them.
    QWidget* extras = AddExtrasPage();
    FPageControl->setTabVisible(FPageControl->indexOf(extras), false);
}

void TDLG_Report::FollowLock(TDM_ATable& module, TDataSource* source, DB::TID& locked) {
    if (!isVisible())
        return;
    TDataSet* dataSet = source->DataSet();
    if (source->State() != kDS_Edit) {
        ReleaseLock(module, locked);
        return;
    }
    const DB::TID current = DB::GetID(dataSet, "K_ID");
    if (locked != 0 && locked != current)
        ReleaseLock(module, locked);
    if (locked == 0 && current > 0 && module.LockRecord(true, current))
        locked = current;
}

void TDLG_Report::ReleaseLock(TDM_ATable& module, DB::TID& locked) {
    if (locked != 0 && module.LockRecord(false, locked))
        locked = 0;
}

void TDLG_Report::ShowItemDocuments() {
    if (!isVisible() || fPC_HazardAnalysisItem2->currentWidget() != fDocLinkFrame2)
        return;
    TDataSet* items = fDS_HazardAnalysisItem->DataSet();
    if (items->IsActive() && !items->IsEmpty())
        fDocLinkFrame2->Load(DB::GetID(items, "K_ID"), !getCanModify());
}

namespace {

using TFieldLabels = std::initializer_list<std::pair<const char*, const char*>>;

/// The fields of a detail's current row; a key with a lookup offers its texts.
QWidget* Detail(TDataSource* source, int classNo, const QString& prefix, TFieldLabels fields) {
    auto* detail = new QWidget;
    auto* form = new QFormLayout(detail);
    form->setContentsMargins({});
    for (const auto& [name, label] : fields) {
        const TField& field = *source->DataSet()->FieldByName(name);
        QWidget* control = nullptr;
        if (QString(name).startsWith("K_")) {
            auto combo = std::make_unique<TCTL_DBLookupCombo>();
            combo->SetDataField(name);
            combo->SetDataSource(source);
            if (VX::BindLookup(combo.get(), classNo))
                control = combo.release();
        }
        if (!control)
            control = DB::CreateControlFor(source, field, nullptr);
        control->setObjectName(prefix + name);
        form->addRow(label, control);
    }
    return detail;
}

} // namespace

QWidget* TDLG_Report::ItemDetail() {
    return Detail(fDS_HazardAnalysisItem, VXRO::kHazardAnalysisItem, "fEd_Item_",
                  {{"F_DSGN", "&Bezeichnung:"},
                   {"F_HAZARDSPOT", "Gefahren&stelle:"},
                   {"K_HAZARD_CLASS_ID", "Gefährdungs&klasse:"},
                   {"F_WEIGHT", "Gewic&htung:"},
                   {"K_VALENCE_ID", "We&rtigkeit:"},
                   {"F_RISKINDICATOR_PRE", "Risikokennzahl &vorher:"},
                   {"F_RISKINDICATOR_POST", "Risikokennzahl &nachher:"},
                   {"F_MEMO", "Hinweise:"}});
}

QWidget* TDLG_Report::MeasureDetail() {
    QWidget* detail = Detail(fDS_SafetyGuidelineItem, VXRO::kSafetyGuidelineItem, "fEd_Measure_",
                             {{"L_HAZARDSPOT", "&Gefahrenstelle:"},
                              {"F_DSGN", "Schutz&maßnahme:"},
                              {"K_KIND_ID", "Maßnahmen&art:"},
                              {"K_PRECEDENCE_ID", "&Dringlichkeit:"},
                              {"K_IMPLEMENTED_ID", "&Umgesetzt:"},
                              {"F_IMPLEMENTATION_DATE", "Umzusetzen &bis:"},
                              {"F_RESPONSIBLE", "&Verantwortlich:"},
                              {"F_MEMO", "Bemerkungen:"}});
    // The person responsible is chosen among the employees by the button in place of the label.
    auto* form = static_cast<QFormLayout*>(detail->layout());
    int row = -1;
    QFormLayout::ItemRole role{};
    form->getWidgetPosition(detail->findChild<QWidget*>("fEd_Measure_F_RESPONSIBLE"), &row, &role);
    if (QLayoutItem* label = form->itemAt(row, QFormLayout::LabelRole))
        delete label->widget();
    FBtn_Responsible = new QPushButton("&Verantwortlicher:");
    FBtn_Responsible->setObjectName("FBtn_Responsible");
    form->setWidget(row, QFormLayout::LabelRole, FBtn_Responsible);
    Platform::SetOnClick(FBtn_Responsible, [this] {
        if (getCanModify() && !fDS_SafetyGuidelineItem->DataSet()->IsEmpty())
            P_RU::ChooseEmployee(fDS_SafetyGuidelineItem->DataSet(), "F_RESPONSIBLE", "K_RESPONSIBLE_ID");
    });
    return detail;
}

TDLG_Report::~TDLG_Report() = default;

void TDLG_Report::FormShow() {
    TBase_DBFormPC::FormShow();
    fAnalysis = DB::GetID(getDataSet(), "K_ID");
    fTesterAtShow = getDataSet()->FieldByName("F_TESTER_NAME")->AsString();
    // Only whoever may set the tester names another one.
    const bool setsTester = getCanModify() && VX::HasTestingPrivilege(VX::kTSP_SetTester);
    FBtn_TesterName->setEnabled(setsTester);
    if (auto* tester = findChild<QWidget*>("fE_F_TESTER_NAME"))
        tester->setEnabled(setsTester);
    FBtn_Responsible->setEnabled(getCanModify());
    // The risk indicators show as the setting says.
    P_RU::FollowRiskIndicatorSetting(
        {findChild<QWidget*>("fEd_Item_F_RISKINDICATOR_PRE"), findChild<QWidget*>("fEd_Item_F_RISKINDICATOR_POST")});
    ShowItems();
    gDM_HazardAnalysis->SetOnHazardClassChanged([this] { ShowClass(); });
    ShowClass();
}

void TDLG_Report::FormHide() {
    gDM_HazardAnalysis->SetOnHazardClassChanged(nullptr);
    // The measures' view serves the editor and the analysis's other windows with all the measures of the analysis.
    gDM_SafetyGuidelineItem->GetViewDataSet()->SetMaster(nullptr, {});
    // No lock outlasts the dialog.
    ReleaseLock(*gDM_HazardAnalysisItem, fLockedItem);
    ReleaseLock(*gDM_SafetyGuidelineItem, fLockedMeasure);
    TBase_DBFormPC::FormHide();
}

void TDLG_Report::ShowItems() {
    gDM_HazardAnalysisItem->ShowItemsOf(fAnalysis);
    gDM_SafetyGuidelineItem->ShowMeasuresOf(fAnalysis);
    // The dialog shows the measures of the current answer.
    gDM_SafetyGuidelineItem->GetViewDataSet()->SetMaster(fDS_HazardAnalysisItem, "K_OWNER_ID=K_ID");
    // Whoever may not change the analysis deletes none of its answers.
    fN_HazardAnalysisItem->SetButtonAllowed(kNB_Delete,
                                            getCanModify() && !getDataSet()->FieldByName("K_ID")->IsNull() &&
                                                VX::HasPrivilege(VXRO::kHazardAnalysisItem, UR::kTP_Delete));
    fDS_SafetyGuidelineItem->AutoEdit = getCanModify();
    fDS_HazardAnalysisItem->AutoEdit = getCanModify();
    // Answers and measures are chosen in the editor, by whoever may add them.
    const bool choosesItems = getCanModify() && VX::HasPrivilege(VXRO::kHazardAnalysisItem, UR::kTP_Insert);
    const bool choosesMeasures = getCanModify() && VX::HasPrivilege(VXRO::kSafetyGuidelineItem, UR::kTP_Insert);
    for (ENavigateButton button : {kNB_Insert, kNB_Edit}) {
        fN_HazardAnalysisItem->SetButtonAllowed(button, choosesItems);
        fN_SafetyGuidelineItem->SetButtonAllowed(button, choosesMeasures);
    }
    const std::function<void()> choose = [this] {
        RememberKeys();
        OpenEditor();
        ShowDetailPages();
    };
    fG_HazardAnalysisItem->OnDblClick = choosesItems ? choose : nullptr;
    fG_SafetyGuidelineItem->OnDblClick = choosesMeasures ? choose : nullptr;
    ShowDetailPages();
}

void TDLG_Report::OpenEditor() {
    // What the dialog holds is stored first; a refusal leaves it as it is, without the editor.
    try {
        DB::PostTable(gDM_SafetyGuidelineItem->GetViewDataSet());
        DB::PostTable(gDM_HazardAnalysisItem->GetViewDataSet());
        DB::PostTable(gDM_HazardAnalysisItem->GetTableDataSet());
        DB::PostTable(getDataSet());
        gDM_HazardAnalysis->RefreshTables();
    } catch (const std::exception& error) {
        Platform::ShowError(Platform::MessageOf(error));
        return;
    }
    fAnalysis = DB::GetID(getDataSet(), "K_ID");
    gDM_SafetyGuidelineItem->GetViewDataSet()->SetMaster(nullptr, {});
    {
        const BTL::CHideForm hidden(this);
        const auto back = qScopeGuard([this] {
            DB::RefreshDataSet(getDataSet());
            getDataSet()->Locate("K_ID", fAnalysis);
            ShowItems();
            ShowClass();
        });
        // The dialog owns the editor and frees it with itself.
        if (!fEditor)
            fEditor = std::make_unique<TDLG_HazardAnalysis>();
        Platform::Guard([this] { fEditor->ShowModal(); });
    }
    for (int page = 0; page < FPageControl->count(); ++page)
        if (FPageControl->tabText(page) == "&Gefährdungen")
            FPageControl->setCurrentIndex(page);
}

void TDLG_Report::ShowClass() {
    // The class may have been computed on another dataset of the analysis: the record shown takes it over.
    TDataSet* analysis = getDataSet();
    int hazardClass = analysis->FieldByName("K_HAZARD_CLASS_ID")->AsInteger();
    if (fAnalysis != 0 && DB::GetID(analysis, "K_ID") == fAnalysis) {
        const Variant stored = TUDAC_Database::Named("_VX").SelectValue(
            "select K_HAZARD_CLASS_ID from THA_HAZARD_ANALYSIS where K_ID = ?", fAnalysis);
        if (!stored.IsNull() && stored.ToInt() != hazardClass) {
            hazardClass = stored.ToInt();
            if (analysis->IsEditing()) {
                analysis->SetFieldValue("K_HAZARD_CLASS_ID", hazardClass);
            } else {
                DB::RefreshDataSet(analysis);
                analysis->Locate("K_ID", fAnalysis);
            }
        }
    }
    SetInfoCaption(TUDAC_Database::Named("_VX")
                       .SelectValue("select F_TEXT from LU_HAZARD_CLASS where K_ID = ?", hazardClass)
                       .ToString());
    const auto locate = [](TDataSource* source, DB::TID key) {
        TDataSet* dataSet = source->DataSet();
        if (key > 0 && dataSet->IsActive() && !dataSet->IsEditing())
            dataSet->Locate("K_ID", key);
    };
    // The measures follow their answer.
    locate(fDS_HazardAnalysisItem, fItemKey);
    locate(fDS_SafetyGuidelineItem, fMeasureKey);
}

void TDLG_Report::RememberKeys() {
    const auto current = [](TDataSource* source) {
        TDataSet* dataSet = source->DataSet();
        return dataSet->IsActive() && !dataSet->IsEmpty() ? DB::GetID(dataSet, "K_ID") : DB::TID(0);
    };
    fItemKey = current(fDS_HazardAnalysisItem);
    fMeasureKey = current(fDS_SafetyGuidelineItem);
}

void TDLG_Report::TurnTo(QTabWidget* pages, int index) {
    const QScopedValueRollback turning(fTurning, true);
    if (index >= 0 && index < pages->count() && pages->isTabVisible(index))
        pages->setCurrentIndex(index);
}

void TDLG_Report::ShowDetailPages() {
    const auto show = [this](QTabWidget* pages, TDataSource* source) {
        TDataSet* dataSet = source->DataSet();
        const bool rows = dataSet->IsActive() && (!dataSet->IsEmpty() || dataSet->State() == kDS_Insert);
        if (!rows && pages->currentIndex() == 1)
            TurnTo(pages, 0);
        pages->setTabVisible(1, rows);
    };
    show(fPC_HazardAnalysisItem, fDS_HazardAnalysisItem);
    show(fPC_SafetyGuidelineItem, fDS_SafetyGuidelineItem);
}

void TDLG_Report::FPageControlChange() {
    TBase_DBFormPC::FPageControlChange();
    if (FPageControl->tabText(FPageControl->currentIndex()) == "&Gefährdungen") {
        if (TDataSet* items = fDS_HazardAnalysisItem->DataSet(); items->IsActive() && !items->IsEditing())
            DB::RefreshDataSet(items);
        ShowDetailPages();
        TurnTo(fPC_HazardAnalysisItem, fItemPage);
    }
}

void TDLG_Report::PageChanging(bool& allow) {
    const bool onFirst = FPageControl->currentWidget() == FTabSheet;
    TBase_DBFormPC::PageChanging(allow);
    if (!onFirst || !allow)
        return;
    // The analysis is stored by now; without a tester it may not be left.
    auto* tester = findChild<TCTL_DBEdit*>("fE_F_TESTER_NAME");
    if (tester && tester->text().trimmed().isEmpty()) {
        allow = false;
        Platform::MessageBox(P_RU::Text(600000514, getDataSet()->FieldByName("F_TESTER_NAME")->Label()), {},
                             kMB_Ok | kMB_IconWarning);
    }
}

void TDLG_Report::DeleteItem() {
    TDataSet* items = gDM_HazardAnalysisItem->GetViewDataSet();
    if (items->IsEmpty() || !DB::ConfirmDelete(*items))
        return;
    const DB::TID item = DB::GetID(items, "K_ID");
    const auto refresh = qScopeGuard([this] {
        DB::RefreshDataSet(gDM_HazardAnalysisItem->GetViewDataSet());
        DB::RefreshDataSet(gDM_SafetyGuidelineItem->GetViewDataSet());
        ShowClass();
    });
    // The analysis takes the class of the answers that stay, in the record that the dialog edits.
    if (gDM_HazardAnalysisItem->DeleteRecord(item, 0))
        gDM_HazardAnalysis->CalcHazardClassOf(fAnalysis, getDataSet());
}

void TDLG_Report::ChooseTester() {
    P_RU::ChooseEmployee(getDataSet(), "F_TESTER_NAME", "K_TESTER_ID");
}

void TDLG_Report::CancelRecord() {
    fDocLinkFrame2->Close(false);
    DB::CancelTable(gDM_SafetyGuidelineItem->GetViewDataSet());
    DB::CancelTable(gDM_HazardAnalysisItem->GetViewDataSet());
}

void TDLG_Report::SaveRecord() {
    // A measure or an answer being edited is stored with the analysis; its post gives the analysis its class anew.
    DB::PostTable(gDM_SafetyGuidelineItem->GetViewDataSet());
    DB::PostTable(gDM_HazardAnalysisItem->GetViewDataSet());
    fDocLinkFrame2->Save();
    if (auto* tester = findChild<TCTL_DBEdit*>("fE_F_TESTER_NAME"))
        CheckRequiredEdit(tester);
    if (const QString tester = getDataSet()->FieldByName("F_TESTER_NAME")->AsString(); tester != fTesterAtShow)
        VX::COptions::Values.TesterName = tester;
}

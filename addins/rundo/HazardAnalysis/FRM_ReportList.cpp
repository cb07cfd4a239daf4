#include "addins/rundo/HazardAnalysis/FRM_ReportList.h"

#include "BTL/Cursor.h"
#include "BTL/Ini.h"
#include "Data/Controls/TCTL_DBGrid.h"
#include "Data/Controls/TCTL_DBNavigator.h"
#include "Platform/Application.h"
#include "Platform/Events.h"
#include "Report/Manager.h"
#include "Rights/Privileges.h"
#include "VXRO/Classes.h"
#include "addins/rundo/DM_Device.h"
#include "addins/rundo/GridTools.h"
#include "addins/rundo/HazardAnalysis/DataModules.h"
#include "addins/rundo/HazardAnalysis/Reports.h"
#include "addins/rundo/Module.h"
#include "addins/rundo/Refresher.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>

namespace {

bool IsKey(DB::TID id) {
    return id < -1 || id > 0;
}

bool May(int classNo, UR::ETablePrivilege privilege) {
    return VX::HasPrivilege(classNo, privilege);
}

} // namespace

TFRM_ReportList::TFRM_ReportList(QWidget* parent)
    : QWidget(parent),
      FBtn_NewAnalysis(new QPushButton("Neue Beurteilung")),
      FBtn_SelectAnalysis(new QPushButton("Beurteilung &zuordnen")),
      FBtn_CurrAnalysis(new QPushButton("&Aktuelle Beurteilung")),
      FDBN_Analysis(new TCTL_DBNavigator),
      FCB_Analysis(new QComboBox),
      FBtn_Preview(new QPushButton("&Seitenansicht")),
      FBtn_Print(new QPushButton("&Drucken")),
      FBtn_Designer(new QPushButton("Designer")),
      FDBGrid_Analysis(new TCTL_DBGrid),
      fDS_Analysis(new TDataSource(this, gDM_HazardAnalysisList->GetViewDataSet())) {
    setObjectName("FRM_ReportList");
    FBtn_NewAnalysis->setObjectName("FBtn_NewAnalysis");
    FBtn_SelectAnalysis->setObjectName("FBtn_SelectAnalysis");
    FBtn_CurrAnalysis->setObjectName("FBtn_CurrAnalysis");
    FDBN_Analysis->setObjectName("FDBN_Analysis");
    FDBGrid_Analysis->setObjectName("FDBGrid_Analysis");
    FCB_Analysis->setObjectName("FCB_Analysis");
    FCB_Analysis->setToolTip("Vorlage des Berichts");
    FCB_Analysis->setMinimumContentsLength(24);
    P_RU::Log("Create " + objectName());
    FBtn_CurrAnalysis->setCheckable(true);
    FDBN_Analysis->SetVisibleButtons({kNB_First, kNB_Prior, kNB_Next, kNB_Last, kNB_Delete, kNB_Edit, kNB_Refresh});
    FDBN_Analysis->SetDataSource(fDS_Analysis);
    FDBGrid_Analysis->SetColumns({{.FieldName = "L_NO"},
                                  {.FieldName = "L_DATE"},
                                  {.FieldName = "L_DSCR"},
                                  {.FieldName = "L_HAZARD_CLASS"},
                                  {.FieldName = "L_TESTER_NAME"},
                                  {.FieldName = "F_CURRENT"}});
    FDBGrid_Analysis->SetDataSource(fDS_Analysis);

    auto* actions = new QHBoxLayout;
    for (QWidget* control :
         std::initializer_list<QWidget*>{FBtn_NewAnalysis, FBtn_SelectAnalysis, FBtn_CurrAnalysis, FDBN_Analysis})
        actions->addWidget(control);
    actions->addStretch();
    auto* printing = new QHBoxLayout;
    for (QWidget* control : std::initializer_list<QWidget*>{FCB_Analysis, FBtn_Preview, FBtn_Print, FBtn_Designer})
        printing->addWidget(control);
    printing->addSpacing(8);
    P_RU::AddGridTools(printing, FDBGrid_Analysis, P_RU::EGridSort::kToggle);
    printing->addStretch();
    auto* column = new QVBoxLayout(this);
    column->addLayout(actions);
    column->addLayout(printing);
    column->addWidget(FDBGrid_Analysis);

    Platform::SetOnClick(FBtn_NewAnalysis, [this] { RunAction([this] { NewAnalysis(); }, true); });
    Platform::SetOnClick(FBtn_SelectAnalysis, [this] { RunAction([this] { SelectAnalysis(); }, true); });
    Platform::SetOnClick(FBtn_CurrAnalysis, [this] { RunAction([this] { ToggleCurrent(); }, false); });
    Platform::SetOnClick(FBtn_Preview, [this] { Print(true); });
    Platform::SetOnClick(FBtn_Print, [this] { Print(false); });
    Platform::SetOnClick(FBtn_Designer, [this] {
        const QString chosen = FCB_Analysis->currentText();
        P_RU::AnalysisReports::ExecuteManagerDialog();
        FillReports();
        FCB_Analysis->setCurrentIndex(std::max(0, FCB_Analysis->findText(chosen)));
    });
    FDBN_Analysis->OnClickExt = [this](ENavigateButton button, bool& handled) {
        FrameEnter();
        if (button == kNB_Edit) {
            handled = true;
            RunAction([this] { EditAnalysis(); }, false);
        }
    };
    FDBN_Analysis->AfterClick = [this](ENavigateButton) {
        DB::RefreshDataSet(gDM_HazardAnalysisList->GetViewDataSet());
        UpdateButtons();
    };
    FDBGrid_Analysis->OnDblClick = [this] {
        if (!gDM_HazardAnalysisList->GetViewDataSet()->IsEmpty())
            RunAction([this] { EditAnalysis(); }, false);
    };
    // The current row in blue, the first and the last in grey.
    FDBGrid_Analysis->OnCellStyle = [](int row, const TField&, CCellStyle& style) {
        TDataSet& rows = *gDM_HazardAnalysisList->GetViewDataSet();
        const auto marked = [&](const char* flag) {
            const TField* field = rows.FindField(flag);
            return field && rows.ValueAt(row, *field).ToInt() != 0;
        };
        if (marked("F_CURRENT"))
            style.Text = QColor(0, 0, 255);
        else if (marked("F_FIRST") || marked("F_LAST"))
            style.Text = QColor(128, 128, 128);
        else
            return;
        style.Background = Qt::white;
    };
    // The toggle shows the flag of the row that is selected now: also when another row becomes current.
    Platform::Connect(fDS_Analysis, &TDataSource::RowsChanged, this, [this] {
        if (fActive)
            UpdateButtons();
    });
    Platform::Connect(fDS_Analysis, &TDataSource::DataChanged, this, [this](TField*) {
        if (fActive)
            UpdateButtons();
    });
    // The page goes with the data behind it.
    QObject::connect(gDM_HazardAnalysisList.CreateForm(), &QObject::destroyed, this, [this] { delete this; });
}

TFRM_ReportList::~TFRM_ReportList() {
    P_RU::Log("Free " + objectName());
}

void TFRM_ReportList::EnableData(bool enabled) {
    fDS_Analysis->SetEnabled(enabled);
    Platform::Guard([] { DB::RefreshDataSet(gDM_HazardAnalysisList->GetViewDataSet()); });
}

void TFRM_ReportList::FillReports() {
    FCB_Analysis->clear();
    for (const FR::CReportName& report : P_RU::AnalysisReports::ReportNames())
        FCB_Analysis->addItem(report.Name, QVariant::fromValue(static_cast<void*>(report.Job)));
}

void TFRM_ReportList::Print(bool preview) {
    TDataSet* rows = gDM_HazardAnalysisList->GetViewDataSet();
    const QString report = FCB_Analysis->currentText();
    if (report.isEmpty() || rows->IsEmpty())
        return;
    const QScopedValueRollback<bool> inAction(fInAction, true);
    for (QWidget* control : std::initializer_list<QWidget*>{FCB_Analysis, FBtn_Preview, FBtn_Print, FBtn_Designer})
        control->setEnabled(false);
    const auto enable = qScopeGuard([this] {
        FCB_Analysis->setEnabled(true);
        FBtn_Designer->setEnabled(true);
        UpdateButtons();
    });
    P_RU::AnalysisReports::PrintAnalysis(report, static_cast<FR::AJob*>(FCB_Analysis->currentData().value<void*>()),
                                         preview, DB::GetID(rows, "K_HAZARD_ANALYSIS_ID"));
    if (OnChange)
        OnChange();
}

void TFRM_ReportList::InitPage() {
    fActive = true;
    fBlocked = false;
    FDBN_Analysis->SetButtonVisible(kNB_Delete, May(VXRO::kHAHazardAnalysisList, UR::kTP_Update));
    FillReports();
    // A negative index takes the first template after the default one.
    const int stored = P_RU::Settings().ReadInt("ReportIdx", 0);
    FCB_Analysis->setCurrentIndex(std::min(stored < 0 ? 1 : stored, FCB_Analysis->count() - 1));
    if (!P_RU::Module().IsBusy())
        EnableData(true);
    UpdateButtons();
    gDM_HazardAnalysisList->StartOwnTransaction();
}

void TFRM_ReportList::ClosePage(bool commit) {
    P_RU::Settings().WriteInt("ReportIdx", std::max(1, FCB_Analysis->currentIndex()));
    if (commit)
        gDM_HazardAnalysisList->CommitOwnTransaction();
    else
        gDM_HazardAnalysisList->RollbackOwnTransaction();
    fActive = false;
}

void TFRM_ReportList::FrameEnter() {
    if (fBlocked) {
        P_RU::Module().ChangeCancelled();
        return;
    }
    // A page that showed while its window lost the focus is set up again before it is used.
    if (!fActive && P_RU::Module().getFrameHAListIsVisible())
        P_RU::Module().DevicePageShown();
}

void TFRM_ReportList::UpdateButtons() {
    TDataSet* rows = gDM_HazardAnalysisList->GetViewDataSet();
    const bool hasRows = rows->IsActive() && !rows->IsEmpty();
    FDBN_Analysis->setEnabled(hasRows);
    FBtn_NewAnalysis->setEnabled(May(VXRO::kHAHazardAnalysisList, UR::kTP_Insert) &&
                                 May(VXRO::kHazardAnalysis, UR::kTP_Insert) &&
                                 May(VXRO::kHazardAnalysis, UR::kTP_Update));
    FBtn_SelectAnalysis->setEnabled(May(VXRO::kHAHazardAnalysisList, UR::kTP_Insert));
    FBtn_CurrAnalysis->setEnabled(May(VXRO::kHAHazardAnalysisList, UR::kTP_Update) && hasRows);
    FBtn_CurrAnalysis->setChecked(hasRows && rows->FieldByName("F_CURRENT")->AsInteger() != 0);
    FBtn_Preview->setEnabled(hasRows);
    FBtn_Print->setEnabled(hasRows);
}

void TFRM_ReportList::RefreshDeviceDates(DB::TID analysis) {
    if (!IsKey(analysis))
        return;
    const BTL::CHourGlassCursorSQLWait wait;
    TDataSet* device = P_RU::Host().GetDataSet(KW::kTD_Device);
    const bool editing = device && device->IsEditing();
    if (editing)
        DB::PostTable(device);
    {
        P_RU::CRefresher refresher({}, nullptr);
        refresher.RefreshCurrentDevice(gDM_Device->CurrentDevice());
    }
    // The dialog shows the device's new class and dates.
    P_RU::Host().RefreshCurrRec(KW::kTD_Device);
    if (editing)
        device->Edit();
    DB::RefreshDataSet(gDM_HazardAnalysisList->GetViewDataSet());
}

void TFRM_ReportList::RunAction(const std::function<void()>& action, bool setUpAgain) {
    FrameEnter();
    if (fBlocked)
        return;
    {
        const QScopedValueRollback<bool> inAction(fInAction, true);
        action();
    }
    if (OnChange)
        OnChange();
    if (setUpAgain)
        InitPage();
    Platform::ProcessMessages();
    DB::RefreshDataSet(gDM_HazardAnalysisList->GetViewDataSet());
    UpdateButtons();
}

void TFRM_ReportList::NewAnalysis() {
    const DB::TID analysis = gDM_HazardAnalysisList->InsertRecord(-1, gDM_Device->CurrentDevice());
    if (!IsKey(analysis))
        return;
    RefreshDeviceDates(analysis);
    gDM_HazardAnalysisList->GetViewDataSet()->Locate("K_HAZARD_ANALYSIS_ID", analysis);
}

void TFRM_ReportList::SelectAnalysis() {
    const DB::TID analysis = gDM_HazardAnalysisList->ChooseAndAssign(gDM_Device->CurrentDevice());
    if (!IsKey(analysis))
        return;
    RefreshDeviceDates(analysis);
    gDM_HazardAnalysisList->GetViewDataSet()->Locate("K_HAZARD_ANALYSIS_ID", analysis);
}

void TFRM_ReportList::EditAnalysis() {
    TDataSet* rows = gDM_HazardAnalysisList->GetViewDataSet();
    if (rows->IsEmpty())
        return;
    const DB::TID analysis = DB::GetID(rows, "K_HAZARD_ANALYSIS_ID");
    const bool current = rows->FieldByName("F_CURRENT")->AsInteger() != 0;
    // Also an analysis that the list's filter hides.
    if (gDM_HazardAnalysis->DLG_EditRecordWithID(analysis) && current)
        RefreshDeviceDates(analysis);
}

void TFRM_ReportList::ToggleCurrent() {
    TDataSet* rows = gDM_HazardAnalysisList->GetViewDataSet();
    if (rows->IsEmpty())
        return;
    const bool down = FBtn_CurrAnalysis->isChecked();
    const DB::TID analysis = DB::GetID(rows, "K_HAZARD_ANALYSIS_ID");
    gDM_HazardAnalysisList->SetCurrent(down ? 1 : 0, DB::GetID(rows, "K_ID"), gDM_Device->CurrentDevice());
    gDM_HazardAnalysisList->RefreshTables();
    if (down)
        RefreshDeviceDates(analysis);
    else
        P_RU::Host().RefreshCurrRec(KW::kTD_Device);
}

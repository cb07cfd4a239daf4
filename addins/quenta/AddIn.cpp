#include "addins/quenta/AddIn.h"

#include "AddIn/Framework/List.h"
#include "Platform/Exception.h"
#include "Platform/Form.h"
#include "Platform/Menu.h"
#include "addins/quenta/Dialogs.h"
#include "addins/quenta/Texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace Quenta {
namespace {

constexpr int kDevice = 10;
constexpr int kUpdate = 2;
constexpr int kRecordModeClose = 4;

/// Hooks run inside the host's events: a failure there must not stop the host's own work, and the separation
/// shows and logs its failures itself.
template <class Work>
void Quietly(Work&& work) {
    try {
        work();
    } catch (const std::exception&) {
    }
}

QAction* FindSubItem(QMenuBar* menu, const QString& topName, const QString& subName) {
    if (!menu)
        return nullptr;
    for (QAction* top : menu->actions()) {
        if (!Platform::NameOf(top).contains(topName))
            continue;
        for (QAction* item : Platform::SubItems(top))
            if (Platform::NameOf(item).contains(subName))
                return item;
        return nullptr;
    }
    return nullptr;
}

bool IsCustomerItem(const QString& name) {
    return name.contains("fMenuCustFilter") || name.contains("fMenuGlobalCustFilter") ||
           name.contains("fMenuDelCustFilter");
}

} // namespace

void CLstFilter::OnDataSetFilterChanged() {
    fAddIn.ReapplyNarrowing();
}

CAddIn::CAddIn() : fReceiver([this](int command) { ExecuteCommand(command); }) {}

CAddIn::~CAddIn() = default;

void CAddIn::OnAfterInit() {
    Texts().SetPath(GetAddInPath(), true);
    fReceiver.BuildAddInMenu();
    CCardo().Save();
}

void CAddIn::AfterInit() {
    fData = std::make_unique<CData>([this](bool show) { fReceiver.ShowChangeItem(show); });
    CCardo settings;
    fActive = settings.GetActive();
    settings.Save();
    if (!Ready())
        return;
    fData->CheckRights();
    const QString stamp = CData::NowStamp();
    fData->WriteLogLine("Date-Time Stamp: " + stamp);
    fData->RefreshTimeStamp(stamp, CData::kWithoutTimeStamp);
}

void CAddIn::BeforeDelete() {
    RestoreListHandlers();
    if (fImportItem)
        Platform::OnClick(fImportItem) = fHostImportClick;
    fData.reset();
    fListFilter.reset();
}

void CAddIn::ExecuteOptionsDialog() {
    ExecuteCommand(CCmdReceiver::kCMD_Settings);
}

int CAddIn::OnReceiveFrom(const QString&, const QString& command, void*) {
    if (command != "Options")
        return 0;
    ExecuteOptionsDialog();
    return 1;
}

void CAddIn::ExecuteCommand(int command) {
    if (command != CCmdReceiver::kCMD_ChangeTestKind) {
        fReceiver.ExecuteMenuCommand(command);
        // The hooks follow a switch in the settings at once, from whichever menu they were opened.
        if (command == CCmdReceiver::kCMD_Settings)
            fActive = CCardo().GetActive();
        return;
    }
    if (!fData || fData->IsListIdle())
        return;
    const QString testKind = TDLG_TesKindEdit::Run();
    if (!testKind.isEmpty())
        fData->ConfirmTestKindChange(testKind);
}

bool CAddIn::HasReports() {
    return fData && fData->CountReportsAfterImport(fImportStamp) > 0;
}

// Opening and closing the host's windows

CLstFilter& CAddIn::ListFilter() {
    if (!fListFilter)
        fListFilter = std::make_unique<CLstFilter>(*this);
    return *fListFilter;
}

void CAddIn::OnOpenDialog(KW::EDialog dialog) {
    if (dialog == KW::kDLG_TestReport)
        ListFilter();
    fReceiver.ShowChangeItem(false);
    if (fActive && (dialog == KW::kDLG_Device || dialog == KW::kDLG_TestReport) && fData)
        fRightsOk = fData->CheckRights();
    if (!Ready() || !fRightsOk)
        return;
    Quietly([&] {
        fData->WriteLogLine("OnOpenDialog: " + QString::number(dialog));
        if (dialog == KW::kDLG_Device)
            return HookDeviceList();
        TForm* list = dialog == KW::kDLG_TestReport ? GetFormOf(KW::kDLG_TestReport) : nullptr;
        if (fImportPending && !fData->IsListIdle() && HasReports()) {
            if (dialog != KW::kDLG_TestReport)
                return;
            fReceiver.ShowChangeItem(true);
            if (list) {
                TakeOverListFilter(*list);
                TakeOverListMenu(list->MainMenu());
            }
            ReapplyNarrowing();
            return;
        }
        if (dialog == KW::kDLG_TestReport) {
            fReceiver.ShowChangeItem(false);
            if (list)
                RestoreListMenu(list->MainMenu());
        }
        AskAndRun();
    });
}

void CAddIn::HookDeviceList() {
    TForm* form = GetFormOf(KW::kDLG_Device);
    if (!form || form->objectName().toUpper() != "VX_LST_DEVICE")
        form = Platform::ActiveForm();
    if (!form || form->objectName().toUpper() != "VX_LST_DEVICE" || !form->MainMenu())
        return;
    fDeviceListForm = form;
    if (QAction* import = FindSubItem(form->MainMenu(), "FMenu_Data", "FMenu_Import");
        import && import != fImportItem) {
        fImportItem = import;
        fHostImportClick = Platform::OnClick(import);
        Platform::OnClick(import) = [this](QObject* sender) { OnImportClick(sender); };
    }
    fCustomerFilterItem = FindSubItem(form->MainMenu(), "FMainMenuFilter", "FMenuDelCustFilter");
}

void CAddIn::OnCloseDialog(KW::EDialog dialog) {
    if (!Ready() || !fRightsOk)
        return;
    Quietly([&] {
        fData->WriteLogLine("OnCloseDialog: " + QString::number(dialog));
        if (dialog == KW::kDLG_Device)
            AskAndRun();
    });
}

void CAddIn::AskAndRun() {
    if (!fImportPending || !HasReports())
        return;
    TakeOffCustomerFilter();
    const CData::ERunResult result = fData->RunStandardsSeparation(fImportStamp, fAsk, fAnswer);
    PutBackCustomerFilter();
    if (result == CData::kRR_Nothing)
        return;
    fArmed = true;
    fImportPending =
        MessageBox(Text(kIDS_AnotherPass) + Text(kIDS_AnotherPassHint), kMB_YesNo | kMB_IconInformation) == kMR_Yes;
}

void CAddIn::OnImportClick(QObject* sender) {
    fAsk = true;
    fAnswer = 0;
    if (!Ready() || !fRightsOk)
        return;
    fData->WriteLogLine("OnClick import");
    fArmed = true;
    if (fImportPending && HasReports()) {
        // The reports of the last import are settled first; this click starts no import.
        if (QMenu* menu = fImportItem ? Platform::SubMenu(fImportItem) : nullptr)
            Platform::Defer(menu, [menu] { menu->hide(); });
        AW::CLST(KW::kTD_Device).Close();
        fAnswer = MessageBox(Text(kIDS_RelabelNow), kMB_YesNo | kMB_IconInformation);
        fAsk = false;
        return;
    }
    fData->WriteStartMarker();
    fImportPending = true;
    fImportStamp = CData::NowStamp();
    fData->SetListIdle(true);
    if (fHostImportClick)
        fHostImportClick(sender);
}

// The device list's customer filter

void CAddIn::TakeOffCustomerFilter() {
    try {
        if (!fCustomerFilterItem || !fCustomerFilterItem->isEnabled())
            return;
        fKeptCustomerFilter = AW::CLST_Inventory().GetCustFilter();
        if (fKeptCustomerFilter != 0)
            fCustomerFilterItem->trigger();
    } catch (const std::exception&) {
        // Without a kept filter nothing is put back.
        fKeptCustomerFilter = 0;
    }
}

void CAddIn::PutBackCustomerFilter() {
    Quietly([&] {
        if (fKeptCustomerFilter != 0 && AW::CLST_Inventory().SetCustFilter2(fKeptCustomerFilter, true))
            fKeptCustomerFilter = 0;
    });
}

QString CAddIn::CustomerCondition() {
    const AW::CLST_Inventory devices;
    devices.Refresh();
    const std::int64_t customer = devices.GetCustFilter();
    return customer != 0 ? "(LD_CUST_ID = '" + QString::number(customer) + "')" : QString();
}

// Record dialogs

void CAddIn::OnDialogEvent(KW::EDialog dialog, KW::ERecordDialogEvent event, std::int64_t id) {
    if (!Ready() || dialog != KW::kDLG_TestReport || !fData->HasPrivilege(kDevice, kUpdate))
        return;
    switch (event) {
    case VX::kRE_BeforeInsert:
    case VX::kRE_BeforeDup:
    case VX::kRE_BeforeEdit:
    case VX::kRE_Cancelled:
    case VX::kRE_Duplicating:
    case VX::kRE_Editing:
        // Only the narrowed list may offer the change, which else would relabel every report.
        if (fImportPending && !fData->IsListIdle())
            fReceiver.ShowChangeItem(true);
        break;
    case VX::kRE_Inserting:
        fArmed = false;
        fPreviousPending = fImportPending;
        fImportPending = false;
        fAfterTestArmed = true;
        break;
    case VX::kRE_Stored:
        if (fRightsOk && fAfterTestArmed) {
            Quietly([&] { fData->CheckReportTestKind(id); });
            fAfterTestArmed = false;
            fImportPending = fPreviousPending;
        }
        break;
    default:
        break;
    }
}

int CAddIn::ExecuteRecordAddInDialog(VXRO::EClass classNo, KW::ERecordAddInDialogMode mode, TDataSet*, TField*) {
    if (!Ready() || !fRightsOk || classNo != kDevice || !fImportPending)
        return 0;
    if (HasReports() && fArmed) {
        if (mode == kRecordModeClose)
            AskAndRun();
        return 1;
    }
    if (mode == kRecordModeClose)
        fArmed = true;
    return 0;
}

// The narrowed test-report list

void CAddIn::Take(QObject* control, TNotifyEvent handler) {
    TNotifyEvent* current = nullptr;
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        current = &Platform::OnClick(button);
    else if (auto* item = qobject_cast<QAction*>(control))
        current = &Platform::OnClick(item);
    if (!current)
        return;
    const bool taken = std::ranges::any_of(fListHandlers, [&](const CTakenHandler& h) { return h.Control == control; });
    if (!taken)
        fListHandlers.push_back({control, *current});
    *current = std::move(handler);
}

void CAddIn::TakeOverListFilter(QWidget& form) {
    const std::pair<const char*, void (CAddIn::*)()> buttons[] = {
        {"fBtn_DelLastFieldFilter", &CAddIn::OnDelLastFieldFilterClick},
        {"fBtn_ClearFilter", &CAddIn::OnClearFilterClick},
        {"fBtn_Filter", &CAddIn::OnExecuteFilterClick},
    };
    for (const auto& [name, handler] : buttons)
        if (auto* button = form.findChild<QAbstractButton*>(name))
            Take(button, [this, handler](QObject*) { (this->*handler)(); });
}

void CAddIn::TakeOverListMenu(QMenuBar* menu) {
    if (!menu)
        return;
    for (QAction* top : menu->actions()) {
        if (!Platform::NameOf(top).contains("FMainMenuFilter"))
            continue;
        for (QAction* item : Platform::SubItems(top)) {
            const QString name = Platform::NameOf(item);
            if (name.contains("FMenuFilter"))
                Take(item, [this](QObject*) { OnExecuteFilterClick(); });
            else if (name.contains("FMenuDelLastFieldFilter"))
                Take(item, [this](QObject*) { OnDelLastFieldFilterClick(); });
            else if (name.contains("FMenuDelFilter"))
                Take(item, [this](QObject*) { OnClearFilterClick(); });
            else if (IsCustomerItem(name)) {
                item->setVisible(false);
                item->setEnabled(false);
            }
        }
    }
}

void CAddIn::RestoreListMenu(QMenuBar* menu) {
    RestoreListHandlers();
    if (!menu)
        return;
    for (QAction* top : menu->actions())
        if (Platform::NameOf(top).contains("FMainMenuFilter"))
            for (QAction* item : Platform::SubItems(top))
                if (IsCustomerItem(Platform::NameOf(item))) {
                    item->setVisible(true);
                    item->setEnabled(true);
                }
}

void CAddIn::RestoreListHandlers() {
    for (CTakenHandler& taken : std::exchange(fListHandlers, {})) {
        if (auto* button = qobject_cast<QAbstractButton*>(taken.Control.data()))
            Platform::OnClick(button) = std::move(taken.Previous);
        else if (auto* item = qobject_cast<QAction*>(taken.Control.data()))
            Platform::OnClick(item) = std::move(taken.Previous);
    }
}

void CAddIn::NarrowToSeparation(bool storeCustomer) {
    if (!fImportPending || fData->IsListIdle())
        return;
    if (storeCustomer)
        fData->SetCustomerFilter(CustomerCondition());
    fData->SetListFilter(fData->GetSeparationFilter());
    fReceiver.ShowChangeItem(true);
}

void CAddIn::OnDelLastFieldFilterClick() {
    if (!Ready() || !fRightsOk)
        return;
    fData->WriteLogLine("DelLastFieldFilter");
    ListFilter().DropExpression();
    ListFilter().Apply();
    NarrowToSeparation(false);
    ListFilter().Refresh();
}

void CAddIn::OnClearFilterClick() {
    if (!Ready() || !fRightsOk)
        return;
    fData->WriteLogLine("ClearFilter");
    ListFilter().Clear();
    ListFilter().Apply();
    NarrowToSeparation(true);
    ListFilter().Refresh();
}

void CAddIn::OnExecuteFilterClick() {
    if (!fData)
        return;
    fData->WriteLogLine("ExecuteFilter");
    const bool confirmed = ListFilter().ExecuteFilterDLG();
    if (confirmed)
        ListFilter().Apply();
    NarrowToSeparation(true);
    if (confirmed)
        ListFilter().Refresh();
}

void CAddIn::ReapplyNarrowing() {
    if (!Ready() || !fRightsOk || !fImportPending || fData->IsListIdle())
        return;
    fData->SetCustomerFilter(CustomerCondition());
    fData->ChangeFilter();
    fReceiver.ShowChangeItem(true);
}

} // namespace Quenta

VX_ADDIN_ENTRY(Quenta::CAddIn)

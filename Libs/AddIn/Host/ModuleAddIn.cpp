#include "AddIn/Host/ModuleAddIn.h"

#include "AddIn/Host/AddIn.h"
#include "AddIn/Host/MenuItem.h"
#include "AddIn/Host/Service.h"
#include "AddIn/Interface/Module.h"
#include "BTL/Folders.h"
#include "BTL/Ini.h"
#include "BTL/Translation.h"
#include "BTL/VersionInfo.h"
#include "Base/Forms/Base_DbDLG.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Modules/DeviceModule.h"
#include "Base/Modules/TableNumbers.h"
#include "Base/Services/Service.h"
#include "Base/Tables/Base_DB.h"
#include "Base/Tables/DB_Action.h"
#include "Platform/Events.h"
#include "Platform/SharedLibrary.h"
#include "Rights/Privileges.h"

#include <QMenuBar>

namespace KW {
namespace {

/// One of the module's menu items: its number (0 for those that the module never addresses), the command that it
/// runs, and the host window whose menu of the module holds it: a window that add-ins know by its number, or else the
/// list of that number in the chain of the device module's lists. A caption "-" is a separator line.
struct CItemDef {
    int Item;
    int Command;
    EDialog Dialog;
    const char* Caption;
    bool Enabled;
    int List = 0;
};

/// The module's list of analyses, in place of the host's list from which it is opened.
constexpr char kAnalysesHere[] = "&Liste der Gefährdungsbeurteilungen...";

/// The items whose commands the module runs. Each window shows them in a menu "Gefährdungsbeurteilung".
const std::vector<CItemDef> kItems = {
    {0, 34, kDLG_Start, "&Katalog...", true},
    {4, 5, kDLG_Start, "&Liste der Gefährdungsbeurteilungen...", false},
    {0, 0, kDLG_Start, "-", true},
    {0, 2, kDLG_Start, "Modul &einschalten", true},
    {0, 3, kDLG_Start, "Modul &ausschalten", true},

    {0, 6, kDLG_Device, kAnalysesHere, true},
    {5, 4, kDLG_Device, "Gefährdungsbeurteilung &erstellen und zuordnen...", false},
    {11, 30, kDLG_Device, "Gefährdungsbeurteilung &zuordnen...", false},
    {12, 31, kDLG_Device, "Zuordnung einer Gefährdungsbeurteilung &entfernen...", false},
    {15, 32, kDLG_Device, "&Alle Zuordnungen entfernen", false},
    {0, 0, kDLG_Device, "-", true},
    {7, 25, kDLG_Device, "&Nächstes Prüfdatum aktualisieren", false},
    {8, 26, kDLG_Device, "Prüfdatum &fortschreiben...", false},
    {0, 0, kDLG_Device, "-", true},
    {9, 27, kDLG_Device, "Arbeitsmittel &OHNE Gefährdungsbeurteilung", true},
    {10, 28, kDLG_Device, "Arbeitsmittel &MIT Gefährdungsbeurteilung", true},
    {0, 0, kDLG_Device, "-", true},
    {14, 33, kDLG_Device, "&Befehlsfenster RUNDO anzeigen", true},

    {0, 7, kDLG_None, kAnalysesHere, true, VX::kMD_DevTypes},
    {0, 8, kDLG_None, kAnalysesHere, true, VX::kMD_DevKinds},
    {0, 9, kDLG_None, kAnalysesHere, true, VX::kMD_DevModules},
    {0, 10, kDLG_None, kAnalysesHere, true, VX::kMD_DevModuleTypes},
    {0, 11, kDLG_None, kAnalysesHere, true, VX::kMD_ArticleTypes},
    {0, 16, kDLG_None, kAnalysesHere, true, VX::kMD_Tasks},
    {0, 12, kDLG_None, kAnalysesHere, true, VX::kMD_DueDates},
    {0, 13, kDLG_None, kAnalysesHere, true, VX::kMD_TestReports},
    {0, 14, kDLG_None, kAnalysesHere, true, VX::kMD_Repairs},
    {0, 15, kDLG_None, kAnalysesHere, true, VX::kMD_Events},
    {0, 17, kDLG_None, kAnalysesHere, true, VX::kMD_TestSpecs},
    {0, 18, kDLG_None, kAnalysesHere, true, VX::kMD_WorkSteps},
    {0, 20, kDLG_None, kAnalysesHere, true, VX::kMD_FuncElecSafety},
    {0, 21, kDLG_None, kAnalysesHere, true, VX::kMD_FuncDevFuncTest},
    {0, 19, kDLG_None, kAnalysesHere, true, VX::kMD_FuncVisualTest},
    {0, 22, kDLG_None, kAnalysesHere, true, VX::kMD_FuncUserDef},
    {0, 23, kDLG_None, kAnalysesHere, true, VX::kMD_ConditionScripts},
    {0, 24, kDLG_None, kAnalysesHere, true, VX::kMD_LimitGeneratorScripts},
};

/// Where each window has the module's menu.
EMenuGroup GroupIn(EDialog dialog) {
    return dialog == kDLG_Start ? kMG_WorkEquipment : kMG_Extras;
}

class CModuleAddIn;

/// The host's side of the module: what `P_RU::IAddIn` asks, answered from the main program's services.
class CModuleHost final : public P_RU::IAddIn {
public:
    CModuleHost(CModuleAddIn& addIn, BTL::AIni* ini) : fAddIn(addIn) { fIni = ini; }

    QString GetAddInPath() override;
    QString GetUserNameW() override { return UR::CUrUser::CurUser().UserName; }
    void MenuItemVisible(int item, bool visible) override;
    void MenuItemEnable(int item, bool enabled) override;
    void MenuItemChecked(int item, bool checked) override;
    QWidget* AddTabSheet(EDB_Dialog dialog, QWidget* frame, const QString& caption, int position) override;
    bool DeleteTabSheet(EDB_Dialog dialog, QWidget* page) override;
    bool SetTabSheetVisibility(EDB_Dialog dialog, QWidget* page, bool visible) override;
    TBase_Form* GetFormOf(EDialog dialog) override { return AService::GetService()->GetDLG(dialog); }
    TForm* GetFormDlg(EDB_Dialog dialog) override;
    QString IDS(int key) override { return Texts().GetString(key); }
    QString IDS(int key, const QString& argument) override { return Texts().GetString_V(key, argument); }
    QString IDS(int key, const QString& first, const QString& second) override {
        return Texts().GetString_V(key, first, second);
    }
    bool ListRefresh(ETableDialog table) override { return Refresh(table); }
    TBase_Form* GetFormW(ETableDialog table) override {
        TBase_DB* data = AService::GetService()->GetDB(table);
        return data ? data->GetLSTForm() : nullptr;
    }
    QString GetFilter(ETableDialog table) override {
        TBase_DB* data = AService::GetService()->GetDB(table);
        return data ? data->getIQuery()->GetSelectFilter() : QString();
    }
    TDataSet* GetDataSet(ETableDialog table) override {
        TBase_DB* data = AService::GetService()->GetDB(table);
        return data ? data->GetLST_DataSet() : nullptr;
    }
    int RecordCount(ETableDialog table) override {
        TDataSet* rows = GetDataSet(table);
        return rows ? rows->RecordCount() : 0;
    }
    bool LocateRecord(ETableDialog table, std::int64_t id) override {
        TBase_DB* data = AService::GetService()->GetDB(table);
        return data && data->LocateID(id);
    }
    std::int64_t GetCurrID(ETableDialog table) override {
        TBase_DB* data = AService::GetService()->GetDB(table);
        const DB::TID id = data ? data->GetCurrID() : 0;
        return id == 0 ? -1 : id;
    }
    bool EditRecord(ETableDialog table, const char* page) override;
    std::int64_t ChooseRecord(ETableDialog table) override {
        TBase_DB* data = AService::GetService()->GetDB(table);
        const DB::TID id = data ? data->DLG_ChooseRecord() : 0;
        return id > 0 ? id : -1;
    }
    bool Refresh(ETableDialog table) override {
        TDataSet* rows = GetDataSet(table);
        if (!rows)
            return false;
        DB::RefreshDataSet(rows);
        return true;
    }
    bool RefreshCurrRec(ETableDialog table) override {
        TDataSet* rows = GetDataSet(table);
        if (!rows || !rows->IsActive() || rows->IsEmpty())
            return false;
        rows->RefreshRecord();
        return true;
    }
    TForm* GetActualForm() override { return Platform::ActiveForm(); }
    void UpdateAllDevDueDates(bool ask) override {
        VX::AService::GetService()->DeviceModule().UpdateAllDevDueDates(ask);
    }
    QAction* GetMenuItem(int item) override;

private:
    BTL::Ci18nCardo& Texts();

    CModuleAddIn& fAddIn;
    std::unique_ptr<BTL::Ci18nCardo> fTexts;
};

/// A library that exports `CreateModule`: the host makes its module, hands it the host's side and its settings, owns
/// its menu items, and routes the messages sent to it.
class CModuleAddIn final : public CAddIn {
public:
    CModuleAddIn(const QString& fileName, P_RU::TCreateModule* create);
    ~CModuleAddIn() override;

    QString GetAddInName() const override { return fVersion.CompanyName + "::" + fVersion.InternalName.toUpper(); }
    /// As a framework add-in names itself: the vendor and the short name in the product's brackets.
    QString GetCaption() const override {
        return fVersion.CompanyName + " - " + fVersion.ProductName.section('[', 1).section(']', 0, 0);
    }
    QString GetVersionText() const override { return fVersion.FileVersion; }
    QString GetCopyrightText() const override { return fVersion.LegalCopyright; }

    void Init() override;
    void BeforeDelete() override;

    bool HasOptionsDialog() const override { return true; }
    void ExecuteOptionsDialog() override {
        Enter([&] { fModule->ExecuteOptionsDialog(); });
    }

    // The module looks at no dialog number of a record event, so it hears only those of the device list.
    void OnOpenDialog(EDialog dialog) override {
        PlaceMenus(dialog);
        Enter([&] { fModule->OnOpenDialog(dialog); });
    }
    void OnCloseDialog(EDialog dialog) override {
        if (dialog == kDLG_Device)
            Enter([&] { fModule->OnCloseDialog(dialog); });
    }
    void OnDialogEvent(EDialog dialog, ERecordDialogEvent event, std::int64_t id) override {
        if (dialog == kDLG_Device)
            Enter([&] { fModule->OnDialogEvent(dialog, event, id); });
    }

    int OnReceiveFrom(const QString& sender, const QString& command, void* data) override;

    P_RU::IModule* Module() const { return fUnloaded ? nullptr : fModule.get(); }

    /// Null for a number that the module has no item of.
    CMenuItem* Item(int item) const {
        const auto found = fNumbered.find(item);
        return found == fNumbered.end() ? nullptr : found->second;
    }

private:
    void CreateMenuItems();
    /// Gives the module's menus their places; a list that has not been made yet takes its menu when it is made.
    /// The lists that add-ins know by no number take theirs when the device list opens, from which they are reached.
    void PlaceMenus(EDialog opened);
    void Unload();

    BTL::CVersionInfo fVersion;
    BTL::AIni fIni;
    std::unique_ptr<P_RU::IModule> fModule;
    bool fUnloaded = false;
    /// Each window's menu first, then its items.
    std::vector<std::unique_ptr<CMenuItem>> fMenus;
    /// The menus that wait for their window: its number, or the list's number in the device module.
    std::map<std::pair<EDialog, int>, CMenuItem*> fUnplaced;
    std::vector<std::unique_ptr<CMenuItem>> fItems;
    std::map<int, CMenuItem*> fNumbered;
};

QString CModuleHost::GetAddInPath() {
    return fAddIn.GetAddInPath();
}

void CModuleHost::MenuItemVisible(int item, bool visible) {
    if (CMenuItem* menuItem = fAddIn.Item(item))
        menuItem->GetMenuItem()->setVisible(visible);
}

void CModuleHost::MenuItemEnable(int item, bool enabled) {
    if (CMenuItem* menuItem = fAddIn.Item(item))
        menuItem->GetMenuItem()->setEnabled(enabled);
}

void CModuleHost::MenuItemChecked(int item, bool checked) {
    if (CMenuItem* menuItem = fAddIn.Item(item))
        menuItem->SetChecked(checked);
}

QAction* CModuleHost::GetMenuItem(int item) {
    CMenuItem* menuItem = fAddIn.Item(item);
    return menuItem ? menuItem->GetMenuItem() : nullptr;
}

TForm* CModuleHost::GetFormDlg(EDB_Dialog dialog) {
    TBase_DB* data = AService::GetService()->GetDB(DB_DialogToTableDialog(dialog));
    return data ? data->GetDLGForm() : nullptr;
}

QWidget* CModuleHost::AddTabSheet(EDB_Dialog dialog, QWidget* frame, const QString& caption, int position) {
    auto* form = static_cast<TBase_Form*>(GetFormDlg(dialog));
    QWidget* page = form ? form->AddTabSheet(caption, position) : nullptr;
    if (page && frame) {
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins({});
        layout->addWidget(frame);
    }
    return page;
}

bool CModuleHost::DeleteTabSheet(EDB_Dialog dialog, QWidget* page) {
    auto* form = static_cast<TBase_Form*>(GetFormDlg(dialog));
    return form && form->DeleteTabSheet(page);
}

bool CModuleHost::SetTabSheetVisibility(EDB_Dialog dialog, QWidget* page, bool visible) {
    auto* form = static_cast<TBase_Form*>(GetFormDlg(dialog));
    return form && page && form->SetTabSheetVisibility(page, visible);
}

bool CModuleHost::EditRecord(ETableDialog table, const char* page) {
    TBase_DB* data = AService::GetService()->GetDB(table);
    if (!data || data->GetCurrID() == 0)
        return false;
    bool stored = false;
    Platform::Guard([&] {
        const auto action = data->GetNewEditAction(nullptr);
        action->PageName = page ? QString::fromUtf8(page) : QString();
        stored = action->Execute();
    });
    return stored;
}

BTL::Ci18nCardo& CModuleHost::Texts() {
    // The module's texts come with it, in its own folder.
    if (!fTexts) {
        fTexts = std::make_unique<BTL::Ci18nCardo>(fAddIn.GetAddInFileNameWithoutExt());
        fTexts->Init("IDS", fAddIn.GetAddInFileNameWithoutExt() + "_German.ids", fAddIn.GetAddInPath() + "Data/IDS/");
    }
    return *fTexts;
}

CModuleAddIn::CModuleAddIn(const QString& fileName, P_RU::TCreateModule* create)
    : CAddIn(fileName), fIni(BTL::GetUserIniPath() + GetAddInFileNameWithoutExt() + ".ini") {
    BTL::ReadVersionInfo(fileName, fVersion);
    fModule.reset(Enter([&] { return create(); }));
    if (!fModule)
        throw Exception("Das Modul konnte nicht erstellt werden.");
    // Both are set before anything else reaches the module, which relies on them.
    fModule->setAddIn(new CModuleHost(*this, &fIni));
    fModule->setIni(&fIni);
}

CModuleAddIn::~CModuleAddIn() {
    Platform::Guard([this] { Unload(); });
}

void CModuleAddIn::Init() {
    Enter([&] { fModule->AfterLoad(); });
    CreateMenuItems();
}

void CModuleAddIn::BeforeDelete() {
    Unload();
}

void CModuleAddIn::Unload() {
    if (std::exchange(fUnloaded, true))
        return;
    fNumbered.clear();
    fUnplaced.clear();
    fItems.clear();
    fMenus.clear();
    Enter([&] { fModule->BeforeUnload(); });
}

void CModuleAddIn::PlaceMenus(EDialog opened) {
    for (auto menu = fUnplaced.begin(); menu != fUnplaced.end();) {
        const auto [dialog, list] = menu->first;
        const EDialog window = list == 0 ? dialog : VX::DialogOfClass(VX::ClassOfModuleDialog(list));
        if (window != kDLG_None) {
            menu->second->InsertIn(window, GroupIn(window));
        } else if (opened == kDLG_Device) {
            if (TBase_Form* form = VX::AService::GetService()->DeviceModule().GetLSTForm(list))
                form->InsertMenuItemW(menu->second->GetMenuItem(), GroupIn(window));
        } else {
            ++menu;
            continue;
        }
        menu = fUnplaced.erase(menu);
    }
}

void CModuleAddIn::CreateMenuItems() {
    std::map<std::pair<EDialog, int>, CMenuItem*> menus;
    for (const CItemDef& def : kItems) {
        CMenuItem*& menu = menus[{def.Dialog, def.List}];
        if (!menu) {
            fMenus.push_back(std::make_unique<CMenuItem>("&Gefährdungsbeurteilung", [] {}));
            menu = fMenus.back().get();
            fUnplaced[{def.Dialog, def.List}] = menu;
        }
        const int command = def.Command;
        auto item = std::make_unique<CMenuItem>(
            def.Caption, [this, command] { Enter([&] { fModule->ExecCommand(command, nullptr); }); });
        item->Command = command;
        // A separator keeps no text: some styles draw a separator's text beside its line.
        if (QString(def.Caption) == "-") {
            item->GetMenuItem()->setSeparator(true);
            item->GetMenuItem()->setText({});
        }
        item->GetMenuItem()->setEnabled(def.Enabled);
        // Only the module sets the marks of the device filters.
        if (def.Item == 9 || def.Item == 10)
            item->SetChecked(false);
        menu->Add(*item);
        if (def.Item != 0)
            fNumbered[def.Item] = item.get();
        fItems.push_back(std::move(item));
    }
    PlaceMenus(kDLG_Start);
}

int CModuleAddIn::OnReceiveFrom(const QString& /*sender*/, const QString& command, void* data) {
    using P_RU::CFilterStateQuery;
    P_RU::IModule& module = *fModule;
    // Each message names an operation of the module; `data` points at what it takes or gives.
    const std::map<QString, std::function<void()>> routes = {
        {"GetOpenMode", [&] { *static_cast<int*>(data) = module.GetOpenMode(); }},
        {"GetSQLIsSorted", [&] { *static_cast<bool*>(data) = module.GetReportListSQLIsSorted(); }},
        {"SetSQLSorting", [&] { module.SetReportListSQLSorting(*static_cast<const QString*>(data)); }},
        {"GetSQLSorting", [&] { *static_cast<QString*>(data) = module.GetReportListSQLSorting(); }},
        {"TableRefresh", [&] { module.TableHARefresh(); }},
        {"FilterRefresh", [&] { module.FilterRefresh(); }},
        {"FilterClear", [&] { module.FilterClear(); }},
        {"FilterApply", [&] { module.FilterApply(); }},
        {"FilterExpressionCount", [&] { *static_cast<int*>(data) = module.FilterExpressionCount(); }},
        {"FilterStateGetFieldNameAt",
         [&] {
             auto& query = *static_cast<CFilterStateQuery*>(data);
             query.Text = module.FilterStateGetFieldNameAt(query.Index);
         }},
        {"FilterStateGetValueAt",
         [&] {
             auto& query = *static_cast<CFilterStateQuery*>(data);
             query.Text = module.FilterStateGetValueAt(query.Index);
         }},
        {"FilterStateGetExpCompareAt",
         [&] {
             auto& query = *static_cast<CFilterStateQuery*>(data);
             query.Text = module.FilterStateGetExpCompareAt(query.Index);
         }},
        {"FilterStateGetExpTypeAt",
         [&] {
             auto& query = *static_cast<CFilterStateQuery*>(data);
             query.Value = module.FilterStateGetExpTypeAt(query.Index);
         }},
        {"FilterStateGetExpJoinAt",
         [&] {
             auto& query = *static_cast<CFilterStateQuery*>(data);
             query.Text = module.FilterStateGetExpJoinAt(query.Index);
         }},
        {"FilterStateGetGroupIdAt",
         [&] {
             auto& query = *static_cast<CFilterStateQuery*>(data);
             query.Value = module.FilterStateGetGroupIdAt(query.Index);
         }},
        {"FilterStateSetTagAt", [&] { module.FilterStateSetTagAt(static_cast<std::vector<int>*>(data)); }},
        // The texts are all that the message carries; nothing of the answer is written over them.
        {"FilterAddExpression", [&] { module.FilterAddExpression(static_cast<std::vector<QString>*>(data)); }},
        {"FilterClearExpressions", [&] { module.FilterClearExpressions(); }},
        {"DataSet",
         [&] {
             auto* list = dynamic_cast<TBase_DbLST*>(module.GetReportListDialog());
             *static_cast<TDataSet**>(data) = list ? list->getDataSet() : nullptr;
         }},
        {"MainMenu",
         [&] {
             TBase_Form* list = module.GetReportListDialog();
             *static_cast<QMenuBar**>(data) = list ? list->GetMainMenu() : nullptr;
         }},
        {"SetFocus",
         [&] {
             if (TBase_Form* list = module.GetReportListDialog(); list && list->IsVisible())
                 list->activateWindow();
         }},
    };
    const auto route = routes.find(command);
    if (route == routes.end())
        return 0;
    Enter([&] { route->second(); });
    return 1;
}

} // namespace

P_RU::IModule* ModuleOf(const CAddIn& addIn) {
    const auto* module = dynamic_cast<const CModuleAddIn*>(&addIn);
    return module ? module->Module() : nullptr;
}

std::unique_ptr<CAddIn> ConnectModuleAddIn(const QString& fileName, const Platform::CSharedLibrary& library) {
    const auto create = library.Find<P_RU::TCreateModule>(P_RU::kCreateModule);
    if (!create)
        return nullptr;
    return ConnectModule(fileName, create);
}

std::unique_ptr<CAddIn> ConnectModule(const QString& fileName, P_RU::TCreateModule* create) {
    return std::make_unique<CModuleAddIn>(fileName, create);
}

} // namespace KW

#include "tools/zelmor/DataSet_LST.h"

#include "BTL/Cursor.h"
#include "BTL/Scopes.h"
#include "DB/AsciiExport.h"
#include "DB/Filter/FilterManager.h"
#include "DB/Query.h"
#include "Data/Controls/DataControls.h"
#include "Data/DataSetUtilities.h"
#include "Platform/Events.h"
#include "RO/Database.h"
#include "RO/Transfer/TransferDialog.h"
#include "Rights/Privileges.h"
#include "tools/zelmor/Databases.h"
#include "tools/zelmor/FilterMenu.h"
#include "tools/zelmor/GridCommands.h"
#include "tools/zelmor/Utilities.h"
#include "ui_DataSet_LST.h"

#include <QFormLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QTabWidget>

namespace {

constexpr int kHelp_List = 18050000;
constexpr int kHelp_Record = 18060000;

/// Shown without "all fields": what the definition shows. Secrets are never shown.
bool IsShown(const RO::CFieldDef* def, bool allFields) {
    if (def && def->IsSecret)
        return false;
    if (allFields)
        return true;
    return def && !def->IsHiddenCol && !def->IsBookkeeping;
}

} // namespace

BTL::GAuto_FormCreator<TZLM_DataSet_LST> gTZLM_DataSet_LST;
BTL::GAuto_FormCreator<TZLM_DataSet_DLG> gTZLM_DataSet_DLG;

TZLM_DataSet_LST::TZLM_DataSet_LST(QObject* owner)
    : TZLM_Base_FormM(owner), fUi(std::make_unique<Ui::ZLM_DataSet_LST>()) {
    SetupUi(*fUi);
    HelpContext = kHelp_List;
    fDataSource.SetEnabled(false);
    fUi->fDBGrid->SetDataSource(&fDataSource);
    fUi->fDBGrid->SetOptions(kGO_Sorting | kGO_Editing | kGO_Insert | kGO_Delete);
    fUi->fDBGrid->OnDblClick = [this] { EditRecord(); };
    fUi->fDBGrid->NoDataSetText = "Bitte wählen Sie oben eine Tabelle.";
    fUi->fDBNavigator->SetDataSource(&fDataSource);
    CreateMenus();

    Platform::Connect(fUi->fCB_Tables, &QComboBox::activated, this,
                      [this] { OpenObject(SelectedObjectNo(), fUi->fCB_AllFields->isChecked()); });
    Platform::Connect(fUi->fCB_AllFields, &QCheckBox::clicked, this,
                      [this] { ShowFields(SelectedObjectNo(), fUi->fCB_AllFields->isChecked()); });
    Platform::SetOnClick(fUi->fBtn_SortAsc, [this] { ZLM::SortByCurrentField(*fUi->fDBGrid, true); });
    Platform::SetOnClick(fUi->fBtn_SortDesc, [this] { ZLM::SortByCurrentField(*fUi->fDBGrid, false); });
    Platform::SetOnClick(fUi->fBtn_Find, [this] { ZLM::FindInCurrentField(*fUi->fDBGrid); });
    Platform::Connect(&fDataSource, &TDataSource::StateChanged, this, [this] { UpdateControls(); });
}

TZLM_DataSet_LST::~TZLM_DataSet_LST() {
    CloseDataSet();
}

void TZLM_DataSet_LST::CreateMenus() {
    auto* data = new QMenu("&Daten", this);
    menuBar()->insertMenu(fHelpMenu->menuAction(), data);
    fMenu_Edit = ZLM::AddMenuItem(data, "Datensatz bearbeiten", [this] { EditRecord(); });
    data->setDefaultAction(fMenu_Edit);
    fMenu_Import = data->addMenu("Import");
    ZLM::AddMenuItem(fMenu_Import, "Standard...", [this] {
        // A file may hold rows of further tables: each needs the right as well.
        if (!VX::RefusalDialog(SelectedObjectNo(), UR::kTP_Import))
            return;
        ZLM::CheckNoConsoleTransaction(fDatabase->Connection(), "Daten importieren");
        const auto checkRight = [](int classNo) { VX::CheckPrivilege(classNo, UR::kTP_Import); };
        if (Platform::Create<TRO_IE_StdImportDLG>()->Execute(*fDatabase, checkRight))
            fDataSet->Refresh();
    });
    fMenu_Export = data->addMenu("Export");
    ZLM::AddMenuItem(fMenu_Export, "Standard...", [this] {
        Platform::Create<TRO_IE_StdExportDLG>()->Execute(*fDatabase, SelectedObjectNo(), fFilter->GetCondition());
    });
    ZLM::AddMenuItem(fMenu_Export, "ASCII...", [this] {
        const auto& def = fDatabase->Def().getItem(SelectedObjectNo());
        Platform::Create<TDB_DLG_AsciiExport>()->Execute(fDataSet.get(), def.TableName, def.DisplayLabelPlural);
    });
    data->addSeparator();
    ZLM::AddMenuItem(
        data, "Schließen", [this] { Close(); }, "Ctrl+Q");

    auto* filterMenu = new ZLM::CFilterMenu([this] { return fFilter.get(); }, fUi->fDBGrid, this);
    fMenu_Filter = filterMenu;
    menuBar()->insertMenu(fHelpMenu->menuAction(), fMenu_Filter);
    Platform::SetOnClick(fUi->fBtn_Filter, [filterMenu] { filterMenu->fEdit->trigger(); });
    Platform::SetOnClick(fUi->fBtn_FilterAnd, [filterMenu] { filterMenu->fFilterAnd->trigger(); });
    Platform::SetOnClick(fUi->fBtn_FilterOr, [filterMenu] { filterMenu->fFilterOr->trigger(); });
    Platform::SetOnClick(fUi->fBtn_FilterDrop, [filterMenu] { filterMenu->fDropLast->trigger(); });

    fMenu_Sort = new QMenu("&Sortieren", this);
    menuBar()->insertMenu(fHelpMenu->menuAction(), fMenu_Sort);
    ZLM::AddMenuItem(fMenu_Sort, "Aktuelles Feld aufsteigend sortieren", [this] { fUi->fBtn_SortAsc->click(); });
    ZLM::AddMenuItem(fMenu_Sort, "Aktuelles Feld absteigend sortieren", [this] { fUi->fBtn_SortDesc->click(); });
}

void TZLM_DataSet_LST::ShowDatabase(RO::ADatabase& database) {
    fDatabase = &database;
    {
        const BTL::CHourGlassCursor wait;
        FillTables(false);
        UpdateControls();
    }
    Run();
}

void TZLM_DataSet_LST::ShowTable(RO::ADatabase& database, int classNo, bool allObjects) {
    fDatabase = &database;
    {
        const BTL::CHourGlassCursor wait;
        FillTables(allObjects);
        SelectObjectNo(classNo);
        OpenObject(classNo, fUi->fCB_AllFields->isChecked());
    }
    Run();
}

void TZLM_DataSet_LST::Run() {
    fDataSource.SetEnabled(true);
    ShowModal();
    fDataSource.SetEnabled(false);
}

void TZLM_DataSet_LST::FillTables(bool allObjects) {
    const auto entries =
        allObjects ? ZLM::ObjectDefList(fDatabase->Def(), true) : ZLM::TableList(fDatabase->Def(), false);
    fUi->fCB_Tables->clear();
    for (const auto& entry : entries)
        fUi->fCB_Tables->addItem(entry.Caption, entry.ClassNo);
    fUi->fCB_Tables->setCurrentIndex(entries.empty() ? -1 : 0);
}

int TZLM_DataSet_LST::SelectedObjectNo() const {
    return fUi->fCB_Tables->currentIndex() < 0 ? -1 : fUi->fCB_Tables->currentData().toInt();
}

bool TZLM_DataSet_LST::SelectObjectNo(int classNo) {
    const int index = fUi->fCB_Tables->findData(classNo);
    if (index >= 0)
        fUi->fCB_Tables->setCurrentIndex(index);
    return index >= 0;
}

void TZLM_DataSet_LST::CloseDataSet() {
    fDataSource.SetDataSet(nullptr);
    fFilter.reset();
    fDataSet.reset();
    // The caption names only a table that is open.
    setWindowTitle("Daten");
}

void TZLM_DataSet_LST::OpenObject(int classNo, bool allFields) {
    if (classNo < 0)
        return;
    const BTL::CHourGlassCursor wait;
    const auto& def = fDatabase->Def().getItem(classNo);
    CloseDataSet();
    fDataSet.reset(fDatabase->CreateDataSet(classNo, {.FetchMode = TCTL_Query::kFM_ByKey}));
    const auto checkConsole = [this](TDataSet*) {
        ZLM::CheckNoConsoleTransaction(fDatabase->Connection(), "Daten ändern");
    };
    for (TDataSetEvent* event : {&fDataSet->BeforeInsert, &fDataSet->BeforeEdit, &fDataSet->BeforeDelete})
        DB::AddHandler(*event, checkConsole);
    fFilter = std::make_unique<DB::CFilterManager>(fDataSet.get(), def.MainViewName);
    fDataSource.SetDataSet(fDataSet.get());
    fDataSet->Open();
    ShowFields(classNo, allFields);
    QString names = def.MainViewName;
    if (def.TableName != def.MainViewName)
        names += ", " + def.TableName;
    setWindowTitle(QString("Daten - %1 [%2]").arg(def.DisplayLabelPlural, names));
    UpdateControls();
}

void TZLM_DataSet_LST::ShowFields(int classNo, bool allFields) {
    if (!fDataSet || classNo < 0)
        return;
    const auto& def = fDatabase->Def().getItem(classNo);
    const DB::CDisableControls quiet(fDataSet.get());
    for (TField* field : fDataSet->Fields())
        field->Visible = IsShown(def.Fields.Find(field->FieldName), allFields);
    fUi->fDBGrid->RebuildColumns();
}

void TZLM_DataSet_LST::EditRecord() {
    if (!fDataSet || !fDataSet->IsActive())
        return;
    ZLM::CheckNoConsoleTransaction(fDatabase->Connection(), "Daten ändern");
    const BTL::CHideForm hidden(this);
    const UTL::CSetBool editing(fEditing, true);
    gTZLM_DataSet_DLG->Execute(*fDatabase, SelectedObjectNo(), fDataSet.get());
}

void TZLM_DataSet_LST::UpdateControls() {
    const bool open = fDataSet && fDataSet->IsActive();
    for (auto* control :
         std::initializer_list<QObject*>{fMenu_Edit, fMenu_Import->menuAction(), fMenu_Export->menuAction(),
                                         fMenu_Filter->menuAction(), fMenu_Sort->menuAction()})
        control->setProperty("enabled", open);
    for (auto* button : {fUi->fBtn_Filter, fUi->fBtn_FilterAnd, fUi->fBtn_FilterOr, fUi->fBtn_FilterDrop,
                         fUi->fBtn_SortAsc, fUi->fBtn_SortDesc, fUi->fBtn_Find})
        button->setEnabled(open);
}

void TZLM_DataSet_LST::FormHide() {
    if (!fEditing && !IsResuming())
        CloseDataSet();
    TZLM_Base_FormM::FormHide();
}

TZLM_DataSet_DLG::TZLM_DataSet_DLG(QObject* owner) : TZLM_Base_DLG(owner) {
    setObjectName("ZLM_DataSet_DLG");
    HelpContext = kHelp_Record;
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins({});
    fNavigator = new TCTL_DBNavigator;
    fNavigator->SetVisibleButtons({kNB_First, kNB_Prior, kNB_Next, kNB_Last});
    fNavigator->SetDataSource(&fDataSource);
    layout->addWidget(fNavigator, 0, Qt::AlignLeft);
    auto* pages = new QTabWidget;
    fScrollBox = new QScrollArea;
    fScrollBox->setWidgetResizable(true);
    pages->addTab(fScrollBox, "Data");
    layout->addWidget(pages);
    SetContent(content);
    resize(560, 600);
    Platform::SetOnClick(fBtn_Ok, [this] {
        if (TDataSet* dataSet = fDataSource.DataSet(); dataSet && dataSet->IsEditing())
            dataSet->Post();
    });
}

void TZLM_DataSet_DLG::FormClose(ECloseAction& action) {
    if (TDataSet* dataSet = fDataSource.DataSet(); dataSet && dataSet->IsEditing() && ModalResult() != kMR_Ok)
        dataSet->Cancel();
    TZLM_Base_DLG::FormClose(action);
}

bool TZLM_DataSet_DLG::Execute(RO::ADatabase& database, int classNo, TDataSet* dataSet) {
    fDataSource.SetDataSet(dataSet);
    fDef = database.Def().Find(classNo);
    setWindowTitle(fDef ? fDef->DisplayLabel : QString("Data"));
    RefreshFields();
    const bool ok = ShowModal() == kMR_Ok;
    fDataSource.SetDataSet(nullptr);
    return ok;
}

void TZLM_DataSet_DLG::RefreshFields() {
    const BTL::CHourGlassCursor wait;
    delete fScrollBox->takeWidget();
    fFields = new QWidget;
    auto* form = new QFormLayout(fFields);
    if (TDataSet* dataSet = fDataSource.DataSet())
        for (TField* field : dataSet->Fields()) {
            // Every field but the secrets and the bookkeeping, which nobody edits by hand.
            const RO::CFieldDef* def = fDef ? fDef->Fields.Find(field->FieldName) : nullptr;
            if (def ? def->IsSecret || def->IsBookkeeping : !field->Visible)
                continue;
            auto* label = new QLabel(field->Label() + ':');
            QWidget* editor = DB::CreateControlFor(&fDataSource, *field, fFields);
            label->setBuddy(editor);
            form->addRow(label, editor);
        }
    fScrollBox->setWidget(fFields);
}

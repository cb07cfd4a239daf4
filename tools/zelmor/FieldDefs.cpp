#include "tools/zelmor/FieldDefs.h"

#include "BTL/Cursor.h"
#include "BTL/Scopes.h"
#include "DB/Filter/FilterManager.h"
#include "Data/Controls/TCTL_DBGrid.h"
#include "Data/Controls/TCTL_DBNavigator.h"
#include "Data/DataSetUtilities.h"
#include "Platform/Events.h"
#include "RO/CustomDefs.h"
#include "RO/Database.h"
#include "tools/zelmor/CustomFieldsBuilder.h"
#include "tools/zelmor/FilterMenu.h"
#include "tools/zelmor/GridCommands.h"
#include "tools/zelmor/Texts.h"
#include "tools/zelmor/Utilities.h"

#include <QBoxLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

namespace {

constexpr int kHelp_Fields = 18030000;
constexpr int kHelp_CustomFields = 18040000;

/// "Ja" or "Nein", empty where the permission does not apply.
Variant YesNo(bool applies, bool value) {
    return applies ? Variant(int(value)) : Variant(nullptr);
}

} // namespace

BTL::GAuto_FormCreator<TZLM_FieldDefs_DM> gTZLM_FieldDefs_DM;
BTL::GAuto_FormCreator<TZLM_FieldDefs_DLG> gTZLM_FieldDefs_DLG;

TZLM_FieldDefs_DM::TZLM_FieldDefs_DM(QObject* owner) : TDataModule(owner) {
    CreateDatasets();
}

void TZLM_FieldDefs_DM::CreateDatasets() {
    const ZLM::Ci18n texts;
    for (auto [list, size] : {std::pair(&fLU_YesNo, 10), std::pair(&fLU_FieldTypes, 20)}) {
        list->AddField("ID", kFT_Integer)->Required = true;
        list->AddField("Text", kFT_String, size)->Required = true;
        list->SetSortFields("ID");
        list->Open();
    }
    texts.LoadLUYesNo(fLU_YesNo);
    texts.LoadLUFieldTypes(fLU_FieldTypes);

    const auto add = [this](const QString& name, EFieldType type, int size = 0, bool required = false) {
        TField* field = fFieldDefs.AddField(name, type, size);
        field->Required = required;
        return field;
    };
    add("FieldNo", kFT_Integer);
    add("GridIndex", kFT_Integer);
    // Room for a quoted name of 31 bytes with its quotes, which are doubled inside.
    TField* name = add("FieldName", kFT_String, 64, true);
    name->OnChange = [this](TField& field) { FieldNameChange(field); };
    name->DisplayWidth = 22;
    add("DisplayLabel", kFT_String, 100);
    add("DialogDisplayLabel", kFT_String, 100);
    add("LL_Name", kFT_String, 100);
    add("DisplayHint", kFT_String, 256);
    add("Visibel", kFT_Integer, 0, true);
    add("FieldType", kFT_Integer, 0, true);
    add("Size", kFT_Integer);
    add("DefaultValue", kFT_String, 100);
    add("AllowExport", kFT_Integer);
    add("AllowImportUpdate", kFT_Integer);
    add("OldName", kFT_String, 32)->Visible = false;
    texts.InitFields(fFieldDefs, "FieldDefs.DisplayLabel", "FieldDefs.Attributes");
    fFieldDefs.SetSortFields("DisplayLabel");
    fFieldDefs.AfterInsert = [this](TDataSet*) {
        if (fLoading)
            return;
        fFieldDefs.SetFieldValue("GridIndex", -1);
        fFieldDefs.SetFieldValue("Visibel", 1);
        fFieldDefs.SetFieldValue("FieldType", kFT_String);
        fFieldDefs.SetFieldValue("Size", 10);
        fFieldDefs.SetFieldValue("AllowExport", 1);
        fFieldDefs.SetFieldValue("AllowImportUpdate", 1);
    };
    fFieldDefs.BeforePost = [this](TDataSet*) { BeforePost(); };
}

void TZLM_FieldDefs_DM::SetDefinitionColumnsReadOnly(bool readOnly) {
    for (const QString name : {"FieldNo", "FieldName", "FieldType", "Size", "DefaultValue"})
        fFieldDefs.FieldByName(name)->ReadOnly = readOnly;
}

void TZLM_FieldDefs_DM::LoadFieldDefs(const RO::CObjectDef& def, bool custom) {
    const BTL::CHourGlassCursor wait;
    const DB::CDisableControls quiet(&fFieldDefs);
    const UTL::CSetBool loading(fLoading, true);
    fDef = &def;
    fCustom = custom;
    fFieldDefs.Close();
    fFieldDefs.LogChanges = false;
    fFieldDefs.Open();
    fFieldDefs.EmptyTable();
    SetDefinitionColumnsReadOnly(false);
    int customIndex = 0;
    for (const auto& field : def.Fields) {
        if (custom ? !field.IsCustom : field.IsBookkeeping || field.IsSecret)
            continue;
        const bool isKey = std::ranges::count(def.KeyFieldNos, field.No) > 0;
        fFieldDefs.Append();
        fFieldDefs.SetFieldValue("FieldNo", custom ? ++customIndex : field.No);
        fFieldDefs.SetFieldValue("GridIndex", field.GridIndex);
        // A custom name that only quotes keep as it is shows in them, as it is typed.
        fFieldDefs.SetFieldValue("FieldName", custom ? field.SqlName() : field.Name);
        fFieldDefs.SetFieldValue("OldName", field.Name);
        fFieldDefs.SetFieldValue("DisplayLabel", field.DisplayLabel);
        fFieldDefs.SetFieldValue("DialogDisplayLabel", field.DialogDisplayLabel);
        fFieldDefs.SetFieldValue("LL_Name", field.LL_Name);
        fFieldDefs.SetFieldValue("DisplayHint", field.DisplayHint);
        fFieldDefs.SetFieldValue("Visibel", int(!field.IsHiddenCol));
        fFieldDefs.SetFieldValue("FieldType", int(field.Type));
        if (field.Size != 0)
            fFieldDefs.SetFieldValue("Size", field.Size);
        if (!field.Default.IsNull())
            fFieldDefs.SetFieldValue("DefaultValue", field.Default.ToString());
        fFieldDefs.SetFieldValue("AllowExport",
                                 YesNo(!field.IsRequired && !isKey && field.IsStored(), field.AllowExport));
        fFieldDefs.SetFieldValue("AllowImportUpdate", YesNo(!isKey && field.IsStored(), field.AllowImportUpdate));
        fFieldDefs.Post();
    }
    fFieldDefs.First();
    SetDefinitionColumnsReadOnly(!custom);
    fFieldDefs.LogChanges = true;
}

void TZLM_FieldDefs_DM::FieldNameChange(TField& field) {
    if (!fCustom || fLoading || fInNameChange)
        return;
    const UTL::CSetBool guard(fInNameChange, true);
    const QString name = ZLM::ApplyNamePrefix(field.AsString(), RO::kCustomFieldPrefix, "CF_1");
    if (name != field.AsString())
        field.SetValue(name);
}

void TZLM_FieldDefs_DM::BeforePost() {
    if (fLoading)
        return;
    TField* size = fFieldDefs.FieldByName("Size");
    const bool isText = fFieldDefs.FieldByName("FieldType")->AsInteger() == kFT_String;
    if (isText && size->IsNull())
        size->SetValue(10);
    if (!isText && fCustom)
        size->Clear();

    const QString name = fFieldDefs.FieldByName("FieldName")->AsString();
    if (fCustom)
        ZLM::CheckedCustomName(name);
    const auto self = fFieldDefs.RowIndex();
    const auto twin = fFieldDefs.FindRow("FieldName", name);
    if (twin && *twin != self && fFieldDefs.State() == kDS_Edit)
        throw EDatabaseError(QString("Das Feld %1 gibt es schon. Bitte geben Sie einen anderen Namen ein.").arg(name),
                             "FieldName");
    if (twin && fFieldDefs.State() == kDS_Insert)
        throw EDatabaseError(QString("Das Feld %1 gibt es schon. Bitte geben Sie einen anderen Namen ein.").arg(name),
                             "FieldName");
    FollowFieldName();

    const QString oldName = fFieldDefs.FieldByName("OldName")->AsString();
    const RO::CFieldDef* def = oldName.isEmpty() ? nullptr : fDef->Fields.Find(oldName);
    if (!def)
        return;
    const bool isKey = std::ranges::count(fDef->KeyFieldNos, def->No) > 0;
    std::optional<ZLM::EIDS> finding;
    TField* allowExport = fFieldDefs.FieldByName("AllowExport");
    if (!allowExport->IsNull() && (!def->IsStored() || def->IsRequired || isKey)) {
        finding = def->IsStored() ? ZLM::kIDS_ExportNotForKey : ZLM::kIDS_ExportNotForAttribute;
        allowExport->Clear();
    }
    TField* allowImport = fFieldDefs.FieldByName("AllowImportUpdate");
    if (!allowImport->IsNull() && (!def->IsStored() || isKey)) {
        finding = def->IsStored() ? ZLM::kIDS_ImportUpdateNotForKey : ZLM::kIDS_ImportUpdateNotForAttribute;
        allowImport->Clear();
    }
    if (finding)
        ZLM::Ci18n::ThrowMessage_V(*finding);
}

void TZLM_FieldDefs_DM::FollowFieldName() {
    // Only a name that has been accepted gives its label; a label that the user has not typed follows it.
    TField* name = fFieldDefs.FieldByName("FieldName");
    TField* label = fFieldDefs.FieldByName("DisplayLabel");
    if (label->AsString().isEmpty() || (!label->IsChanged() && label->AsString() == name->OldValue().ToString()))
        label->SetValue(name->Value());
    // Record dialogs show the dialog label. Where it was the list label, it stays that when the list label is
    // changed, unless it is changed itself; one of its own is kept.
    TField* dialogLabel = fFieldDefs.FieldByName("DialogDisplayLabel");
    if (dialogLabel->AsString().isEmpty() ||
        (!dialogLabel->IsChanged() && dialogLabel->AsString() == label->OldValue().ToString()))
        dialogLabel->SetValue(label->Value());
}

void TZLM_FieldDefs_DM::CheckDisplayLabels() {
    std::map<QString, QString> seen;
    for (int row = 0; row < fFieldDefs.RecordCount(); ++row) {
        fFieldDefs.MoveTo(row);
        const QString label = fFieldDefs.FieldByName("DisplayLabel")->AsString();
        const QString name = fFieldDefs.FieldByName("FieldName")->AsString();
        if (label.isEmpty())
            continue;
        if (const auto earlier = seen.find(label); earlier != seen.end())
            ZLM::Ci18n::ThrowMessage_V(ZLM::kIDS_DuplicateLabel, earlier->second, name, label);
        seen[label] = name;
    }
}

void TZLM_FieldDefs_DM::SaveFieldDefs(RO::ADatabase& database, int classNo) {
    const BTL::CHourGlassCursor wait;
    const DB::CDisableControls quiet(&fFieldDefs);
    // Every row is checked and written, also those that a filter hides.
    const auto filter = fFieldDefs.Filter();
    fFieldDefs.SetFilter(nullptr);
    const auto refilter = qScopeGuard([&] { fFieldDefs.SetFilter(filter); });
    // The walks below move; afterwards, also after a failure, the user is where he was.
    const auto current = fFieldDefs.FieldByName("FieldName")->Value();
    const auto back = qScopeGuard([&] { fFieldDefs.Locate("FieldName", current); });
    CheckDisplayLabels();
    if (fCustom) {
        ZLM::CCustomFieldsBuilder builder(database, classNo, fFieldDefs);
        if (builder.Execute())
            TakeNewColumns();
    }
    WriteFieldDefs(database, classNo);
    fFieldDefs.MergeChangeLog();
}

void TZLM_FieldDefs_DM::TakeNewColumns() {
    // The table now has the columns that the rows name: when the presentation cannot be stored, the next OK only
    // stores it and does not change the columns again.
    fFieldDefs.MergeChangeLog();
    const UTL::CSetBool loading(fLoading, true);
    const UTL::CSetBool unlogged(fFieldDefs.LogChanges, false);
    for (int row = 0; row < fFieldDefs.RecordCount(); ++row) {
        fFieldDefs.MoveTo(row);
        const QString name = ZLM::CheckedCustomName(fFieldDefs.FieldByName("FieldName")->AsString());
        if (fFieldDefs.FieldByName("OldName")->AsString() == name)
            continue;
        fFieldDefs.Edit();
        fFieldDefs.SetFieldValue("OldName", name);
        fFieldDefs.Post();
    }
}

void TZLM_FieldDefs_DM::WriteFieldDefs(RO::ADatabase& database, int classNo) {
    // The file holds the whole table: the columns that these rows do not show keep their presentation.
    const auto& def = database.Def().getItem(classNo);
    std::vector<RO::CFieldDef> fields = def.Fields;
    for (int row = 0; row < fFieldDefs.RecordCount(); ++row) {
        fFieldDefs.MoveTo(row);
        const QString typed = fFieldDefs.FieldByName("FieldName")->AsString();
        const QString name = fCustom ? ZLM::CheckedCustomName(typed) : typed;
        const auto field = std::ranges::find(fields, name, &RO::CFieldDef::Name);
        if (field == fields.end())
            continue;
        const auto permission = [this](const QString& column) {
            TField* value = fFieldDefs.FieldByName(column);
            return value->IsNull() || value->AsInteger() != 0;
        };
        field->GridIndex = fFieldDefs.FieldByName("GridIndex")->AsInteger();
        field->DisplayLabel = fFieldDefs.FieldByName("DisplayLabel")->AsString();
        field->DialogDisplayLabel = fFieldDefs.FieldByName("DialogDisplayLabel")->AsString();
        field->LL_Name = fFieldDefs.FieldByName("LL_Name")->AsString();
        field->DisplayHint = fFieldDefs.FieldByName("DisplayHint")->AsString();
        field->IsHiddenCol = fFieldDefs.FieldByName("Visibel")->AsInteger() == 0;
        field->AllowExport = permission("AllowExport");
        field->AllowImportUpdate = permission("AllowImportUpdate");
    }
    RO::WritePresentation(database.Def(), classNo, fields);
    database.CheckDatabaseFormat();
}

TZLM_FieldDefs_DLG::TZLM_FieldDefs_DLG(QObject* owner) : TZLM_Base_FormM(owner) {
    setObjectName("ZLM_FieldDefs_DLG");
    setWindowTitle("Felddefinitionen");
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto* client = new QWidget;
    auto* layout = new QVBoxLayout(client);
    auto* tools = new QHBoxLayout;
    fDBNavigator = new TCTL_DBNavigator;
    fDBNavigator->SetVisibleButtons(
        {kNB_First, kNB_Prior, kNB_Next, kNB_Last, kNB_Insert, kNB_Delete, kNB_Edit, kNB_Post, kNB_Cancel});
    fDBNavigator->SetDataSource(&fDataSource);
    fDBGrid = new TCTL_DBGrid;
    fDBGrid->setObjectName("fDBGrid");
    fDBNavigator->setObjectName("fDBNavigator");
    fDBGrid->SetDataSource(&fDataSource);
    const auto toolButton = [&](const QString& hint, const QString& icon, std::function<void()> work) {
        auto* button = new QToolButton;
        button->setToolTip(hint);
        button->setIcon(Platform::Icon(icon));
        Platform::SetOnClick(button, std::move(work));
        tools->addWidget(button);
    };
    const auto sort = [this](bool ascending) { ZLM::SortByCurrentField(*fDBGrid, ascending); };
    fFilterMenu = new ZLM::CFilterMenu([this] { return fFilter; }, fDBGrid, this);
    toolButton("Filtern", "view-filter", [this] { fFilterMenu->fEdit->trigger(); });
    // The same pictures as in the data list.
    toolButton("Aktuelles Feld filtern (UND-Verknüpfung)", "list-add", [this] { fFilterMenu->fFilterAnd->trigger(); });
    toolButton("Aktuelles Feld filtern (ODER-Verknüpfung)", "format-list-unordered",
               [this] { fFilterMenu->fFilterOr->trigger(); });
    // Joining by OR is left to the filter's dialog here.
    tools->itemAt(tools->count() - 1)->widget()->hide();
    fFilterMenu->fFilterOr->setVisible(false);
    toolButton("Letzten Feldfilter entfernen", "edit-undo", [this] { fFilterMenu->fDropLast->trigger(); });
    toolButton("Aktuelles Feld aufsteigend sortieren", "view-sort-ascending", [sort] { sort(true); });
    toolButton("Aktuelles Feld absteigend sortieren", "view-sort-descending", [sort] { sort(false); });
    toolButton("Suchen", "edit-find", [this] { ZLM::FindInCurrentField(*fDBGrid); });
    tools->addWidget(fDBNavigator);
    tools->addStretch();
    layout->addLayout(tools);
    layout->addWidget(fDBGrid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton("OK");
    auto* cancel = new QPushButton("Abbrechen");
    auto* help = new QPushButton("Hilfe");
    for (auto* button : {ok, cancel, help})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    setCentralWidget(client);
    resize(1180, 560);
    SetButtonResult(ok, kMR_Ok);
    SetButtonResult(cancel, kMR_Cancel);
    Platform::SetOnClick(ok, [this] { SaveAndClose(); });
    AddHelp(help);

    auto* data = new QMenu("&Daten", this);
    menuBar()->insertMenu(fHelpMenu->menuAction(), data);
    ZLM::AddMenuItem(
        data, "Schließen",
        [this] {
            SaveAndClose();
            SetModalResult(kMR_Ok);
        },
        "Ctrl+Q");
    menuBar()->insertMenu(fHelpMenu->menuAction(), fFilterMenu);
    auto* sorting = new QMenu("&Sortieren", this);
    menuBar()->insertMenu(fHelpMenu->menuAction(), sorting);
    ZLM::AddMenuItem(sorting, "Aktuelles Feld aufsteigend sortieren", [sort] { sort(true); });
    ZLM::AddMenuItem(sorting, "Aktuelles Feld absteigend sortieren", [sort] { sort(false); });
}

bool TZLM_FieldDefs_DLG::Execute(RO::ADatabase& database, int classNo, bool custom) {
    fDatabase = &database;
    fClassNo = classNo;
    const auto& def = database.Def().getItem(classNo);
    HelpContext = custom ? kHelp_CustomFields : kHelp_Fields;
    setWindowTitle(
        ZLM::Ci18n().FormatText(custom ? ZLM::kIDS_CustomFieldsCaption : ZLM::kIDS_FieldDefsCaption, def.DisplayLabel));
    fDBNavigator->SetButtonVisible(kNB_Insert, custom);
    fDBNavigator->SetButtonVisible(kNB_Delete, custom);
    fDBGrid->SetOptions(kGO_Sorting | kGO_Editing | (custom ? kGO_Insert | kGO_Delete : 0));
    auto& dataModule = *gTZLM_FieldDefs_DM;
    if (!fFilter)
        fFilter = new DB::CFilterManager(&dataModule.fFieldDefs, "ZLM_FieldDefs", this);
    // Each table starts with all its columns shown.
    fFilter->ClearFilter();
    dataModule.LoadFieldDefs(def, custom);
    fDataSource.SetDataSet(&dataModule.fFieldDefs);
    const auto list = [&](const QString& field, TDataSet* values) {
        return CGridColumn{.FieldName = field, .List = values, .ListKeyField = "ID", .ListField = "Text"};
    };
    std::vector<CGridColumn> columns;
    for (TField* field : dataModule.fFieldDefs.Fields()) {
        if (!field->Visible)
            continue;
        if (field->FieldName == "Visibel" || field->FieldName == "AllowExport" ||
            field->FieldName == "AllowImportUpdate")
            columns.push_back(list(field->FieldName, &dataModule.fLU_YesNo));
        else if (field->FieldName == "FieldType")
            columns.push_back(list(field->FieldName, &dataModule.fLU_FieldTypes));
        else
            columns.push_back({.FieldName = field->FieldName});
    }
    fDBGrid->SetColumns(columns);
    const bool ok = ShowModal() == kMR_Ok;
    fDataSource.SetDataSet(nullptr);
    return ok;
}

void TZLM_FieldDefs_DLG::SaveAndClose() {
    DB::PostTable(fDataSource.DataSet());
    gTZLM_FieldDefs_DM->SaveFieldDefs(*fDatabase, fClassNo);
}

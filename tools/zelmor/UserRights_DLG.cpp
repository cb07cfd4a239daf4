#include "tools/zelmor/UserRights_DLG.h"

#include "Model/Database.h"
#include "Platform/Events.h"
#include "RO/Database.h"
#include "tools/zelmor/GridCommands.h"
#include "tools/zelmor/UserRights_DM.h"
#include "ui_UserRights_DLG.h"

#include <QAction>

namespace {

constexpr int kHelp_Users = 18080000;
constexpr int kHelp_Groups = 18081000;
constexpr int kHelp_Rights = 18082000;

/// Runs on the grid alone, and only when Ctrl and Alt are both held.
QAction* HiddenKey(TCTL_DBGrid* grid, const QString& key, std::function<void()> work) {
    auto* action = new QAction(grid);
    action->setShortcut(QKeySequence("Ctrl+Alt+" + key));
    action->setShortcutContext(Qt::WidgetShortcut);
    grid->addAction(action);
    Platform::SetOnClick(action, std::move(work));
    return action;
}

/// The visible fields, and after the name the group, chosen from the groups by name.
std::vector<CGridColumn> UserColumns(TDataSet& users, TDataSet* groups) {
    std::vector<CGridColumn> columns;
    for (TField* field : users.Fields()) {
        if (!field->Visible || field->FieldName == "L_USER_GROUP_NAME" || field->FieldName == "K_USER_GROUP_ID")
            continue;
        columns.push_back({.FieldName = field->FieldName});
        if (field->FieldName == "F_USER_NAME")
            columns.push_back({.FieldName = "K_USER_GROUP_ID",
                               .Title = "Benutzergruppe",
                               .List = groups,
                               .ListKeyField = "K_ID",
                               .ListField = "F_USER_GROUP_NAME"});
    }
    return columns;
}

} // namespace

BTL::GAuto_FormCreator<TZLM_UserRights_DLG> gTZLM_UserRights_DLG;

TZLM_UserRights_DLG::TZLM_UserRights_DLG(QObject* owner)
    : TZLM_Base_DLG(owner), fUi(std::make_unique<Ui::ZLM_UserRights_DLG>()) {
    SetupContent(*fUi);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    HelpContext = kHelp_Users;
    fUi->fTS_Users->setProperty("tag", ADB::kU_User);
    fUi->fTS_Groups->setProperty("tag", ADB::kU_UserGroup);
    fUi->fTS_Rights->setProperty("tag", -1);
    fUi->fPageControl->setCurrentWidget(fUi->fTS_Users);
    SetUpPage(true);
    SetUpPage(false);

    fUi->fG_Rights->SetDataSource(&fDs_Right);
    fUi->fG_Rights->SetOptions(kGO_Sorting | kGO_Editing);
    fUi->fN_Rights->SetDataSource(&fDs_Right);
    HiddenKey(fUi->fG_Users, "E", [this] { fDataModule->ExportUsers(); });
    HiddenKey(fUi->fG_Users, "I", [this] {
        if (fDataModule->ImportUsers())
            UpdateClasses();
    });

    Platform::Connect(fUi->fPageControl, &QTabWidget::currentChanged, this, [this] { fPageControlChange(); });
    Platform::Connect(fUi->fCB_Moduls, &QComboBox::currentIndexChanged, this, [this] { UpdateClasses(); });
    Platform::Connect(fUi->fCB_Classes, &QComboBox::currentIndexChanged, this, [this] { UpdateRights(); });
}

TZLM_UserRights_DLG::~TZLM_UserRights_DLG() = default;

void TZLM_UserRights_DLG::SetUpPage(bool users) {
    auto* source = users ? &fDS_User : &fDS_Group;
    auto* grid = users ? fUi->fG_Users : fUi->fG_Goups;
    auto* navigator = users ? fUi->fN_Users : fUi->fN_Goups;
    grid->SetDataSource(source);
    grid->SetOptions(kGO_Sorting | kGO_Editing | kGO_Insert | kGO_Delete);
    navigator->SetDataSource(source);
    // The administrator and its group are refused before the question whether to delete, by button and by key.
    const auto canDelete = [this, users, source] {
        return !source->DataSet() || (users ? fDataModule->CanDeleteUser(source->DataSet())
                                            : fDataModule->CanDeleteUserGroup(source->DataSet()));
    };
    navigator->OnClickExt = [canDelete](ENavigateButton button, bool& handled) {
        if (button == kNB_Delete)
            handled = !canDelete();
    };
    grid->CanDelete = canDelete;
    Platform::SetOnClick(users ? fUi->fBtn_SortAsc1 : fUi->fBtn_SortAsc2,
                         [grid] { ZLM::SortByCurrentField(*grid, true); });
    Platform::SetOnClick(users ? fUi->fBtn_SortDesc1 : fUi->fBtn_SortDesc2,
                         [grid] { ZLM::SortByCurrentField(*grid, false); });
    Platform::SetOnClick(users ? fUi->fBtn_Find1 : fUi->fBtn_Find2, [grid] { ZLM::FindInCurrentField(*grid); });
}

bool TZLM_UserRights_DLG::Execute(TZLM_UserRights_BDM& dataModule) {
    fDataModule = &dataModule;
    struct CClose {
        TZLM_UserRights_BDM& DataModule;
        ~CClose() { DataModule.Close(); }
    } const close{dataModule};
    dataModule.Open();

    {
        const QSignalBlocker quiet(fUi->fCB_Moduls);
        fUi->fCB_Moduls->clear();
        const auto& modules = dataModule.Modules();
        for (std::size_t i = 0; i < modules.size(); ++i)
            fUi->fCB_Moduls->addItem(modules[i].Label, int(i));
        fUi->fCB_Moduls->model()->sort(0);
        fUi->fCB_Moduls->setCurrentIndex(0);
    }
    UpdateClasses();

    RO::CTransaction transaction(dataModule.fDatabase);
    fDS_User.SetDataSet(dataModule.getUserQuery());
    fDS_Group.SetDataSet(dataModule.getUserGroupQuery());
    fUi->fG_Users->SetColumns(UserColumns(*dataModule.getUserQuery(), dataModule.getUserGroups()));
    fUi->fG_Goups->RebuildColumns();
    const bool ok = ShowModal() == kMR_Ok;
    if (ok) {
        for (auto* source : {&fDS_User, &fDS_Group, &fDs_Right})
            if (source->DataSet())
                source->DataSet()->CheckBrowseMode();
        dataModule.SaveRights();
        transaction.Commit();
    }
    fDs_Right.SetDataSet(nullptr);
    return ok;
}

void TZLM_UserRights_DLG::fPageControlChange() {
    const int tag = fUi->fPageControl->currentWidget()->property("tag").toInt();
    HelpContext = tag == ADB::kU_User ? kHelp_Users : tag == ADB::kU_UserGroup ? kHelp_Groups : kHelp_Rights;
    if (fDataModule)
        fDataModule->UpdateMainDS(tag);
    UpdateControls();
}

void TZLM_UserRights_DLG::UpdateClasses() {
    if (!fDataModule || fUi->fCB_Moduls->currentIndex() < 0)
        return;
    const auto& module = fDataModule->Modules()[fUi->fCB_Moduls->currentData().toInt()];
    {
        const QSignalBlocker quiet(fUi->fCB_Classes);
        fUi->fCB_Classes->clear();
        for (std::size_t i = 0; i < module.Classes.size(); ++i)
            fUi->fCB_Classes->addItem(module.Classes[i].Label, int(i));
        fUi->fCB_Classes->model()->sort(0);
        fUi->fCB_Classes->setCurrentIndex(module.Classes.empty() ? -1 : 0);
    }
    UpdateRights();
}

void TZLM_UserRights_DLG::UpdateRights() {
    if (!fDataModule || fUi->fCB_Classes->currentIndex() < 0 || fUi->fCB_Moduls->currentIndex() < 0)
        return;
    const auto& module = fDataModule->Modules()[fUi->fCB_Moduls->currentData().toInt()];
    fDs_Right.SetDataSet(fDataModule->GetRightsDataSet(module.Classes[fUi->fCB_Classes->currentData().toInt()]));
    fUi->fG_Rights->RebuildColumns();
}

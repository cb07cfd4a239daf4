#include "addins/rundo/Catalog/DLG_Catalogue.h"

#include "BTL/Scopes.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Options/Options.h"
#include "Data/Controls/TCTL_DBNavigator.h"
#include "Platform/Events.h"
#include "Platform/Exception.h"
#include "Platform/MessageBox.h"
#include "addins/rundo/Catalog/DataModules.h"
#include "addins/rundo/Catalog/FRM_Tree_Catalog.h"
#include "addins/rundo/DLG_WaitForDataSplash.h"
#include "addins/rundo/FRM_Base_DBFrame.h"
#include "addins/rundo/FRM_Base_DBTree.h"
#include "addins/rundo/Module.h"
#include "addins/rundo/Texts.h"

#include <algorithm>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

/// The editor is disabled for a scope and enabled again on every way out.
class CDisabled {
public:
    explicit CDisabled(QWidget* widget) : fWidget(widget) { fWidget->setEnabled(false); }
    CDisabled(const CDisabled&) = delete;
    ~CDisabled() { fWidget->setEnabled(true); }

private:
    QWidget* fWidget;
};

} // namespace

TDLG_Catalogue::TDLG_Catalogue(QObject* owner) : TBase_Form(owner, {.FormNo = 23010000}) {
    const CWaitForDataSplash splash;
    setObjectName("DLG_Catalogue");
    setWindowTitle("Gefährdungsbeurteilung - Katalog ");
    const P_RU::CTreeEditorWindow window = P_RU::BuildTreeEditor(
        this, {.Tools = {{"fBtn_Insert", "Einfügen", QStyle::SP_FileDialogNewFolder},
                         {"fBtn_Delete", "Löschen", QStyle::SP_TrashIcon},
                         {"fBtn_Dup", "Duplizieren", QStyle::SP_FileDialogContentsView},
                         {"fBtn_Refresh", "Aktualisieren", QStyle::SP_BrowserReload}},
               .NewTree = [this](QWidget* left) { return f_FRM_Tree_Catalog = new TFRM_Tree_Catalog(left); },
               .TreeWidth = 217,
               .CancelCaption = "Abbrechen",
               .Size = {760, 520}});
    fBtn_Insert = window.Tools[0];
    fBtn_Delete = window.Tools[1];
    fBtn_Dup = window.Tools[2];
    fBtn_Refresh = window.Tools[3];
    fBtn_Dup->setEnabled(false);
    fDBNavigator = window.Navigator;
    fPnl_Right = window.Right;
    FBtnOK = window.OK;
    FBtnCancel = window.Cancel;
    FBtnHelp = window.Help;

    SetButtonResult(FBtnOK, kMR_Ok);
    SetButtonResult(FBtnCancel, kMR_Cancel);
    SetDefaultButton(FBtnOK);
    Platform::SetOnClick(FBtnHelp, [this] { DoHelp(); });
    BuildMenu();

    // The insert button adds a node beside the selected one; its menu also offers one below.
    fBtn_Insert->setMenu(f_FRM_Tree_Catalog->fPopupMenu_Button);
    fBtn_Insert->setPopupMode(QToolButton::MenuButtonPopup);
    Platform::SetOnClick(fBtn_Insert, [this] { Insert(); });
    Platform::SetOnClick(fBtn_Delete, [this] { Delete(); });
    Platform::SetOnClick(fBtn_Dup, [this] { Duplicate(); });
    Platform::SetOnClick(fBtn_Refresh, [this] { RefreshTree(); });
    fDBNavigator->OnClickExt = [this](ENavigateButton button, bool& handled) {
        if (button == kNB_Post) {
            handled = true;
            Post();
        } else if (button == kNB_Cancel) {
            handled = true;
            Undo();
        }
    };

    f_FRM_Tree_Catalog->OnNodeSelected = [this](P_RU::ANodeObject* object) { ShowNode(object); };
    f_FRM_Tree_Catalog->OnNodeChanging = [this](QTreeWidgetItem* node, bool& allow) { LeaveNode(node, allow); };
    f_FRM_Tree_Catalog->OnTreeKey = [this](QTreeWidget*, TFRM_Base_DBTree*) { UpdateButtons(); };
    P_RU::Host().IniLoadFormParams(this);
}

TDLG_Catalogue::~TDLG_Catalogue() {
    // The frames belong to their data modules; they leave this window before it goes.
    Platform::Guard([&] { DetachFrame(); });
}

TFRM_Base_DBFrame* TDLG_Catalogue::ShownFrame() const {
    return fFrame;
}

void TDLG_Catalogue::BuildMenu() {
    QMenuBar* bar = menuBar();
    const auto item = [this](QMenu* menu, const QString& name, const QString& caption, std::function<void()> handler) {
        return P_RU::AddMenuItem(this, menu, name, caption, std::move(handler));
    };
    QMenu* data = bar->addMenu("Daten");
    data->setObjectName("fMI_Data");
    item(data, "fMI_Cancel", "Abbrechen", [this] { SetModalResult(kMR_Cancel); });
    item(data, "fMI_Exit", "Schließen", [this] { SetModalResult(kMR_Ok); });
    QMenu* tables = bar->addMenu("Tabellen");
    tables->setObjectName("fMI_Tables");
    item(tables, "fMI_ObjectClass", "Objektklassen...", [this] { OpenList(*gDM_ObjectClass, true); });
    item(tables, "fMI_Questions", "Fragen...", [this] { OpenList(*gDM_Question, false); });
    item(tables, "fMI_SecurityMeasures", "Schutzmaßnahmen...", [this] { OpenList(*gDM_SecurityMeasure, false); });
    QMenu* modify = bar->addMenu("Bearbeiten");
    modify->setObjectName("fMI_Modify");
    item(modify, "fMI_Refresh", "Aktualisieren", [this] { RefreshTree(); })->setShortcut(QKeySequence("F5"));
    item(modify, "fMI_Insert", "Einfügen", [this] { Insert(); });
    item(modify, "fMI_Delete", "Löschen", [this] { Delete(); });
    fMI_Dup = item(modify, "fMI_Dup", "Duplizieren", [this] { Duplicate(); });
    modify->addSeparator();
    fMI_Post = item(modify, "fMI_Post", "Übernehmen", [this] { fDBNavigator->BtnClickExt(kNB_Post); });
    fMI_Undo = item(modify, "fMI_Undo", "Zurücknehmen", [this] { fDBNavigator->BtnClickExt(kNB_Cancel); });
    fMI_Dup->setEnabled(false);
    EnableEditCommands(false);
    QMenu* find = bar->addMenu("Suchen");
    find->setObjectName("FMI_Find");
    fMI_Search = item(find, "fMI_Search", "Suchen...", {});
    fMI_FindRepeat = item(find, "fMI_FindRepeat", "Suche wiederholen", {});
    find->menuAction()->setVisible(false);
    QMenu* extra = bar->addMenu("Extras");
    extra->setObjectName("fMI_Extra");
    item(extra, "fMI_Options", "Einstellungen...", {});
    extra->menuAction()->setVisible(false);
    QMenu* help = bar->addMenu("?");
    help->setObjectName("fMI_Help");
    QAction* call = item(help, "fMI_HelpCall", "Hilfe...", [this] { DoHelp(); });
    help->setDefaultAction(call);
}

void TDLG_Catalogue::FormShow() {
    const CWaitForDataSplash splash;
    TBase_Form::FormShow();
    gDM_ObjectClass->StartOwnTransaction();
    UpdateButtons();
    f_FRM_Tree_Catalog->Reload();
    UpdateButtons();
}

void TDLG_Catalogue::EnableEditCommands(bool editing) {
    fMI_Post->setEnabled(editing);
    fMI_Undo->setEnabled(editing);
}

void TDLG_Catalogue::UpdateButtons() {
    const bool empty = f_FRM_Tree_Catalog->IsEmpty();
    const P_RU::ANodeObject* selected = f_FRM_Tree_Catalog->GetSelectedObject();
    const bool mayDuplicate = !empty && selected && selected->CanDuplicate();
    fBtn_Delete->setEnabled(!empty);
    fBtn_Dup->setEnabled(mayDuplicate);
    fMI_Dup->setEnabled(mayDuplicate);
    EnableEditCommands(IsFrameEditing());
}

bool TDLG_Catalogue::IsFrameEditing() const {
    return fFrame && fFrame->GetDataSet() && fFrame->GetDataSet()->IsEditing();
}

void TDLG_Catalogue::GiveHandlers(TFRM_Base_DBFrame* frame) {
    frame->OnFocusControl = [this](QWidget* control) {
        if (IsActive())
            control->setFocus(Qt::OtherFocusReason);
    };
    frame->OnEditStarted = [this] {
        fMI_Search->setEnabled(true);
        fMI_FindRepeat->setEnabled(true);
        EnableEditCommands(true);
        Platform::ProcessMessages();
    };
    const auto ended = [this] {
        fMI_Search->setEnabled(false);
        fMI_FindRepeat->setEnabled(false);
        EnableEditCommands(false);
        Platform::ProcessMessages();
    };
    frame->OnRecordPosted = ended;
    frame->OnEditEnded = ended;
}

void TDLG_Catalogue::DetachFrame() {
    TFRM_Base_DBFrame* frame = fFrame;
    fFrame = nullptr;
    fDBNavigator->SetDataSource(nullptr);
    EnableEditCommands(false);
    if (!frame)
        return;
    if (frame->IsActive())
        frame->Deactivate(false);
    frame->SetParent(nullptr);
}

void TDLG_Catalogue::ShowNode(P_RU::ANodeObject* object) {
    TFRM_Base_DBFrame* frame = object ? object->ShowInFrame() : nullptr;
    if (!frame) {
        DetachFrame();
    } else if (frame == fFrame) {
        GiveHandlers(frame);
        frame->Activate();
    } else {
        DetachFrame();
        fFrame = frame;
        frame->SetParent(fPnl_Right);
        PlaceInTabOrder(frame);
        HelpContext = frame->HelpContext;
        GiveHandlers(frame);
    }
    Platform::ProcessMessages();
    const bool mayDuplicate = object && object->CanDuplicate();
    fBtn_Dup->setEnabled(mayDuplicate);
    fMI_Dup->setEnabled(mayDuplicate);
    fDBNavigator->SetDataSource(frame ? frame->fDS_Main : nullptr);
    EnableEditCommands(IsFrameEditing());
}

void TDLG_Catalogue::PlaceInTabOrder(TFRM_Base_DBFrame* frame) {
    std::vector<QWidget*> fields;
    QWidget* tree = f_FRM_Tree_Catalog->fTreeView;
    for (QWidget* widget = tree->nextInFocusChain(); widget != tree; widget = widget->nextInFocusChain())
        if (frame->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus))
            fields.push_back(widget);
    // The frame's own buttons below its pages come after its fields.
    std::stable_partition(fields.begin(), fields.end(),
                          [frame](const QWidget* field) { return !frame->fPnl_Assistent->isAncestorOf(field); });
    QWidget* previous = tree;
    for (QWidget* field : fields) {
        QWidget::setTabOrder(previous, field);
        previous = field;
    }
    QWidget::setTabOrder(previous, FBtnOK);
}

bool TDLG_Catalogue::PostFrame() {
    if (!IsFrameEditing())
        return true;
    try {
        fFrame->GetDataSet()->Post();
        return true;
    } catch (const std::exception& error) {
        Platform::MessageBox(Platform::MessageOf(error), {}, kMB_Ok | kMB_IconError);
        return false;
    }
}

void TDLG_Catalogue::LeaveNode(QTreeWidgetItem* node, bool& allow) {
    if (!PostFrame()) {
        allow = false;
        return;
    }
    if (node)
        node->setText(0, P_RU::ANodeObject::Of(node)->GetText());
    UpdateButtons();
}

void TDLG_Catalogue::Insert() {
    f_FRM_Tree_Catalog->AddNode();
    UpdateButtons();
    Platform::ProcessMessages();
}

void TDLG_Catalogue::Delete() {
    if (fFrame)
        fFrame->EndEdit(false);
    f_FRM_Tree_Catalog->DeleteSelected();
    if (!f_FRM_Tree_Catalog->GetSelectedObject())
        DetachFrame();
    UpdateButtons();
}

void TDLG_Catalogue::Duplicate() {
    const CDisabled disabled(this);
    if (!PostFrame())
        return;
    QTreeWidgetItem* selected = f_FRM_Tree_Catalog->fTreeView->currentItem();
    if (!selected)
        return;
    f_FRM_Tree_Catalog->RefreshNode(selected);
    f_FRM_Tree_Catalog->DuplicateNode(f_FRM_Tree_Catalog->fTreeView->currentItem());
    UpdateButtons();
}

void TDLG_Catalogue::RefreshTree() {
    const CDisabled disabled(this);
    f_FRM_Tree_Catalog->Reload();
    UpdateButtons();
}

void TDLG_Catalogue::OpenList(TDM_ATable& dataModule, bool rebuild) {
    {
        const BTL::CHideForm hidden(this);
        f_FRM_Tree_Catalog->ClearCheckMarks();
        dataModule.GetLSTForm()->ShowModal();
    }
    if (rebuild) {
        f_FRM_Tree_Catalog->Reload();
        UpdateButtons();
    }
}

void TDLG_Catalogue::Post() {
    if (!PostFrame())
        return;
    if (QTreeWidgetItem* selected = f_FRM_Tree_Catalog->fTreeView->currentItem())
        f_FRM_Tree_Catalog->RefreshNode(selected);
    gDM_ObjectClass->CommitOwnTransaction();
    gDM_ObjectClass->StartOwnTransaction();
    UpdateButtons();
}

void TDLG_Catalogue::Undo() {
    if (IsFrameEditing())
        fFrame->EndEdit(true);
    UpdateButtons();
}

void TDLG_Catalogue::FormCloseQuery(bool& canClose) {
    if (ModalResult() != kMR_Ok && VX::COptions::Values.ShowWarningAfterCancel &&
        Platform::MessageBox(P_RU::Text(600000603), {}, kMB_YesNo | kMB_IconWarning) == kMR_No) {
        canClose = false;
        return;
    }
    if (IsFrameEditing()) {
        if (ModalResult() == kMR_Ok) {
            canClose = PostFrame();
            if (!canClose)
                return;
        } else {
            fFrame->GetDataSet()->Cancel();
        }
    }
    TBase_Form::FormCloseQuery(canClose);
}

void TDLG_Catalogue::FormClose(ECloseAction& action) {
    const CWaitForDataSplash splash;
    if (ModalResult() == kMR_Ok)
        gDM_ObjectClass->CommitOwnTransaction();
    else
        gDM_ObjectClass->RollbackOwnTransaction();
    f_FRM_Tree_Catalog->ClearCheckMarks();
    DetachFrame();
    P_RU::Host().IniSaveFormParams(this);
    TBase_Form::FormClose(action);
}

void TDLG_Catalogue::FormHide() {
    TBase_Form::FormHide();
    DetachFrame();
}

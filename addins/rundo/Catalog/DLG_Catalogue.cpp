#include "addins/rundo/Catalog/DLG_Catalogue.h"

#include "BTL/Scopes.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Options/Options.h"
#include "Data/Controls/TCTL_DBNavigator.h"
#include "Platform/Events.h"
#include "Platform/MessageBox.h"
#include "addins/rundo/Catalog/DataModules.h"
#include "addins/rundo/Catalog/FRM_Tree_Catalog.h"
#include "addins/rundo/DLG_WaitForDataSplash.h"
#include "addins/rundo/FRM_Base_DBFrame.h"
#include "addins/rundo/FRM_Base_DBTree.h"
#include "addins/rundo/Module.h"
#include "addins/rundo/Texts.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>

TDLG_Catalogue::TDLG_Catalogue(QObject* owner)
    : TDLG_ATreeEditor(owner, 23010000,
                       {.Tools = {{"fBtn_Insert", "Einfügen", QStyle::SP_FileDialogNewFolder},
                                  {"fBtn_Delete", "Löschen", QStyle::SP_TrashIcon},
                                  {"fBtn_Dup", "Duplizieren", QStyle::SP_FileDialogContentsView},
                                  {"fBtn_Refresh", "Aktualisieren", QStyle::SP_BrowserReload}},
                        .NewTree = [](QWidget* left) { return new TFRM_Tree_Catalog(left); },
                        .TreeWidth = 217,
                        .CancelCaption = "Abbrechen",
                        .Size = {760, 520}}) {
    const CWaitForDataSplash splash;
    setObjectName("DLG_Catalogue");
    setWindowTitle("Gefährdungsbeurteilung - Katalog ");
    f_FRM_Tree_Catalog = static_cast<TFRM_Tree_Catalog*>(Tree());
    fBtn_Insert = Tools()[0];
    fBtn_Delete = Tools()[1];
    fBtn_Dup = Tools()[2];
    fBtn_Refresh = Tools()[3];
    fBtn_Dup->setEnabled(false);

    SetButtonResult(FBtnOK, kMR_Ok);
    SetButtonResult(FBtnCancel, kMR_Cancel);
    SetDefaultButton(FBtnOK);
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

TDLG_Catalogue::~TDLG_Catalogue() = default;

void TDLG_Catalogue::BuildMenu() {
    AddDataMenu();
    QMenu* tables = AddMenu("Tabellen", "fMI_Tables");
    AddItem(tables, "fMI_ObjectClass", "Objektklassen...", [this] { OpenList(*gDM_ObjectClass, true); });
    AddItem(tables, "fMI_Questions", "Fragen...", [this] { OpenList(*gDM_Question, false); });
    AddItem(tables, "fMI_SecurityMeasures", "Schutzmaßnahmen...", [this] { OpenList(*gDM_SecurityMeasure, false); });
    QMenu* modify = AddMenu("Bearbeiten", "fMI_Modify");
    AddItem(modify, "fMI_Refresh", "Aktualisieren", [this] { RefreshTree(); })->setShortcut(QKeySequence("F5"));
    AddItem(modify, "fMI_Insert", "Einfügen", [this] { Insert(); });
    AddItem(modify, "fMI_Delete", "Löschen", [this] { Delete(); });
    fMI_Dup = AddItem(modify, "fMI_Dup", "Duplizieren", [this] { Duplicate(); });
    fMI_Dup->setEnabled(false);
    modify->addSeparator();
    AddEditCommands(modify);
    AddFindExtrasAndHelpMenus();
}

void TDLG_Catalogue::FormShow() {
    const CWaitForDataSplash splash;
    TBase_Form::FormShow();
    gDM_ObjectClass->StartOwnTransaction();
    UpdateButtons();
    f_FRM_Tree_Catalog->Reload();
    UpdateButtons();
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

void TDLG_Catalogue::GiveHandlers(TFRM_Base_DBFrame* frame) {
    FollowFocusRequests(frame);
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

void TDLG_Catalogue::ShowNode(P_RU::ANodeObject* object) {
    ShowFrame(object ? object->ShowInFrame() : nullptr);
    const bool mayDuplicate = object && object->CanDuplicate();
    fBtn_Dup->setEnabled(mayDuplicate);
    fMI_Dup->setEnabled(mayDuplicate);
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
    const BTL::CDisableControl disabled(this);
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
    const BTL::CDisableControl disabled(this);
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

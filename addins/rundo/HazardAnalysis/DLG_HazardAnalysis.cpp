#include "addins/rundo/HazardAnalysis/DLG_HazardAnalysis.h"

#include "BTL/Assert.h"
#include "BTL/Scopes.h"
#include "DB/Database.h"
#include "Data/Controls/TCTL_DBNavigator.h"
#include "Platform/Events.h"
#include "Platform/Exception.h"
#include "Platform/MessageBox.h"
#include "Rights/Privileges.h"
#include "VXRO/Classes.h"
#include "addins/rundo/Catalog/DataModules.h"
#include "addins/rundo/DLG_WaitForDataSplash.h"
#include "addins/rundo/FRM_Base_DBFrame.h"
#include "addins/rundo/FRM_Base_DBTree.h"
#include "addins/rundo/HazardAnalysis/DataModules.h"
#include "addins/rundo/Module.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace P_RU {
namespace {

TUDAC_Database& Database() {
    return TUDAC_Database::Named("_VX");
}

DB::TID Analysis() {
    return gDM_HazardAnalysisItem->Analysis();
}

DB::TID ItemScratch() {
    return gDM_HazardAnalysisItem->TmpRecordID();
}

DB::TID MeasureScratch() {
    return gDM_SafetyGuidelineItem->TmpRecordID();
}

DB::TID KeyOrNone(const Variant& value) {
    return value.IsNull() ? -1 : value.ToInt64();
}

/// Whether the user may take back the choice of an answer or a measure.
bool MayDelete(int classNo) {
    return VX::HasPrivilege(classNo, UR::kTP_Delete);
}

/// The frame of the module on the row: the view is read again first, since the scratch row keeps its key for another
/// answer.
TFRM_Base_DBFrame* ShowRow(TDM_ATable& module, DB::TID id) {
    TFRM_Base_DBFrame* frame = module.GetOrCreateFrame();
    if (!frame)
        return nullptr;
    TDataSet* view = module.GetViewDataSet();
    if (view->IsActive() && !view->IsEditing())
        DB::RefreshDataSet(view);
    frame->ShowRecord(id);
    return frame;
}

} // namespace

CNodeRights CNodeHAObjectClass::Rights() const {
    CNodeRights rights = CNodeObjectClass::Rights();
    rights.Insert = rights.Delete = rights.Duplicate = false;
    return rights;
}

std::unique_ptr<ANodeObject> CNodeHAObjectClass::NewSibling() const {
    return std::make_unique<CNodeHAObjectClass>(-1, -1);
}

std::unique_ptr<ANodeObject> CNodeHAObjectClass::NewChild(DB::TID id) const {
    return std::make_unique<CNodeHAQuestionList>(GetID(), id);
}

CNodeRights CNodeHAQuestionList::Rights() const {
    CNodeRights rights = CNodeQuestionList::Rights();
    rights.Delete = rights.AddChild = false;
    return rights;
}

std::unique_ptr<ANodeObject> CNodeHAQuestionList::NewSibling() const {
    return std::make_unique<CNodeHAQuestionList>(GetOwnerID(), -1);
}

std::unique_ptr<ANodeObject> CNodeHAQuestionList::NewChild(DB::TID id) const {
    return std::make_unique<CNodeHAAnswer>(GetID(), id);
}

void CNodeHAQuestionList::LoadChildren() {
    CNodeQuestionList::LoadChildren();
    for (int n = 0; n < Node()->childCount(); ++n) {
        auto* answer = static_cast<CNodeHAAnswer*>(Of(Node()->child(n)));
        if (answer->ChosenItem() > 0)
            answer->SetChecked(true);
    }
}

CNodeRights CNodeHAAnswer::Rights() const {
    CNodeRights rights = CNodeAnswer::Rights();
    rights.Insert = rights.Delete = rights.Duplicate = false;
    return rights;
}

std::unique_ptr<ANodeObject> CNodeHAAnswer::NewSibling() const {
    return std::make_unique<CNodeHAAnswer>(GetOwnerID(), -1);
}

std::unique_ptr<ANodeObject> CNodeHAAnswer::NewChild(DB::TID id) const {
    return std::make_unique<CNodeHASecurityMeasure>(GetID(), id);
}

DB::TID CNodeHAAnswer::ChosenItem() const {
    // The scratch row of an answer that is merely shown is no choice.
    return KeyOrNone(Database().SelectValue("select first 1 K_ID from THA_HAZARD_ANALYSIS_ITEM where K_OWNER_ID = ? "
                                            "and K_ID <> -1 and K_ID <> ? and K_ANSWER_ID = ? order by K_ID",
                                            Analysis(), ItemScratch(), GetID()));
}

DB::TID CNodeHAAnswer::GetKey() const {
    if (const DB::TID item = ChosenItem(); item > 0)
        return item;
    return gDM_HazardAnalysisItem->RecordTmpInit(GetOwnerID(), GetID());
}

TFRM_Base_DBFrame* CNodeHAAnswer::ShowInFrame() {
    return ShowRow(*gDM_HazardAnalysisItem, GetKey());
}

void CNodeHAAnswer::LoadChildren() {
    CNodeAnswer::LoadChildren();
    for (int n = 0; n < Node()->childCount(); ++n) {
        auto* measure = static_cast<CNodeHASecurityMeasure*>(Of(Node()->child(n)));
        if (measure->ChosenMeasure() > 0)
            measure->SetChecked(true);
    }
}

bool CNodeHAAnswer::DeleteOwnRecord() {
    const DB::TID item = ChosenItem();
    // The item's measures go with it.
    if (item <= 0 || !gDM_HazardAnalysisItem->DeleteRecord(item, 0))
        return false;
    for (int n = 0; n < Node()->childCount(); ++n)
        Of(Node()->child(n))->SetChecked(false);
    SetChecked(false);
    gDM_HazardAnalysis->CalcHazardClassOf(Analysis(), gDM_HazardAnalysis->GetDLG_DataSet());
    return true;
}

CNodeHASecurityMeasure::CNodeHASecurityMeasure(DB::TID answerID, DB::TID measureID)
    : CNodeSecurityMeasureList(answerID, measureID) {
    fCanDuplicate = true;
}

CNodeRights CNodeHASecurityMeasure::Rights() const {
    CNodeRights rights = CNodeSecurityMeasureList::Rights();
    rights.Delete = false;
    return rights;
}

std::unique_ptr<ANodeObject> CNodeHASecurityMeasure::NewSibling() const {
    return std::make_unique<CNodeHASecurityMeasure>(GetOwnerID(), -1);
}

DB::TID CNodeHASecurityMeasure::ChosenMeasure() const {
    const QString ofTheAnswer = " and G.K_OWNER_ID in (select A.K_ID from THA_HAZARD_ANALYSIS_ITEM A where "
                                "A.K_OWNER_ID = ? and A.K_ANSWER_ID = ? and A.K_ID <> -1 and A.K_ID <> ?)";
    const DB::TID found = KeyOrNone(Database().SelectValue(
        "select first 1 G.K_ID from THA_SAFETY_GUIDELINE_ITEM G where G.K_HAZARDANALYSIS_ID = ? and G.K_ID <> -1 and "
        "G.K_ID <> ? and G.K_SECURITYMEASURE_ID = ?" +
            ofTheAnswer + " order by G.K_ID",
        Analysis(), MeasureScratch(), GetID(), Analysis(), GetOwnerID(), ItemScratch()));
    if (found > 0)
        return found;
    // The catalogue's measure may have been replaced by one of the same designation: the choice follows it.
    const DB::TID renamed = KeyOrNone(Database().SelectValue(
        "select first 1 G.K_ID from THA_SAFETY_GUIDELINE_ITEM G where G.K_HAZARDANALYSIS_ID = ? and G.K_ID <> -1 and "
        "G.K_ID <> ? and G.F_DSGN = ?" +
            ofTheAnswer + " order by G.K_ID",
        Analysis(), MeasureScratch(), GetText(), Analysis(), GetOwnerID(), ItemScratch()));
    if (renamed > 0)
        TDM_ATable::ExecSQL("update THA_SAFETY_GUIDELINE_ITEM set K_SECURITYMEASURE_ID = ? where K_ID = ?",
                            std::array{Variant(GetID()), Variant(renamed)});
    return renamed;
}

DB::TID CNodeHASecurityMeasure::GetKey() const {
    if (const DB::TID measure = ChosenMeasure(); measure > 0)
        return measure;
    return gDM_SafetyGuidelineItem->RecordTmpInit(GetOwnerID(), GetID());
}

TFRM_Base_DBFrame* CNodeHASecurityMeasure::ShowInFrame() {
    return ShowRow(*gDM_SafetyGuidelineItem, GetKey());
}

bool CNodeHASecurityMeasure::DeleteOwnRecord() {
    const DB::TID measure = ChosenMeasure();
    if (measure <= 0 || !gDM_SafetyGuidelineItem->DeleteRecord(measure, 0))
        return false;
    SetChecked(false);
    // The answer stays chosen without its measures.
    if (QTreeWidgetItem* answer = Node()->parent(); answer && static_cast<CNodeHAAnswer*>(Of(answer))->ChosenItem() > 0)
        Of(answer)->SetChecked(true);
    // An implemented measure may have kept its hazard out of the class.
    gDM_HazardAnalysis->CalcHazardClassOf(Analysis(), gDM_HazardAnalysis->GetDLG_DataSet());
    return true;
}

void CNodeHASecurityMeasure::DoChanged() {
    if (QTreeWidgetItem* answer = Node() ? Node()->parent() : nullptr) {
        const DB::TID item = static_cast<CNodeHAAnswer*>(Of(answer))->ChosenItem();
        TDataSet* items = gDM_HazardAnalysisItem->GetViewDataSet();
        if (item > 0 && items->IsActive() && !items->IsEditing())
            items->Locate("K_ID", item);
    }
}

} // namespace P_RU

using P_RU::ANodeObject;
using P_RU::CNodeHAAnswer;
using P_RU::CNodeHASecurityMeasure;

TFRM_Tree_HazardAnalysis::TFRM_Tree_HazardAnalysis(QWidget* parent) : TFRM_Tree_Catalog(parent) {
    setObjectName("FRM_Tree_HazardAnalysis");
    fPMI_Delete->setToolTip("Katalogeintrag löschen.");
    fPMI_NodeSelectAll = fPopupMenu_Tree->addAction("Teilbaum markieren");
    fPMI_NodeSelectAll->setObjectName("fPMI_NodeSelectAll");
    fPMI_NodeSelectAll->setVisible(false);
    fPMI_NodeDeselectAll = fPopupMenu_Tree->addAction("Teilbaum demarkieren");
    fPMI_NodeDeselectAll->setObjectName("fPMI_NodeDeselectAll");
    fPMI_NodeDeselectAll->setVisible(false);
    fPMI_DeleteHA = fPopupMenu_Tree->addAction("Auswahl löschen");
    fPMI_DeleteHA->setObjectName("fPMI_DeleteHA");
    fPMI_DeleteHA->setToolTip("Gefährdungsbeurteilungseintrag löschen.");
    fPMI_DeleteHA->setVisible(false);
    Platform::Connect(fPopupMenu_Tree, &QMenu::aboutToShow, this, [this] {
        QTreeWidgetItem* node = fTreeView->currentItem();
        fPMI_DeleteHA->setVisible(MayDeleteSelection(node));
    });
    Platform::Connect(fPMI_DeleteHA, &QAction::triggered, this, [this] { DeleteSelection(); });
}

std::unique_ptr<P_RU::ANodeObject> TFRM_Tree_HazardAnalysis::NewRootObject(DB::TID id) {
    return std::make_unique<P_RU::CNodeHAObjectClass>(-1, id);
}

bool TFRM_Tree_HazardAnalysis::MayDeleteSelection(QTreeWidgetItem* node) {
    if (!node || !ANodeObject::Of(node)->IsChecked())
        return false;
    ANodeObject* object = ANodeObject::Of(node);
    if (auto* answer = dynamic_cast<CNodeHAAnswer*>(object))
        return P_RU::MayDelete(VXRO::kHazardAnalysisItem) && answer->ChosenItem() > 0;
    if (auto* measure = dynamic_cast<CNodeHASecurityMeasure*>(object))
        return P_RU::MayDelete(VXRO::kSafetyGuidelineItem) && measure->ChosenMeasure() > 0;
    return false;
}

void TFRM_Tree_HazardAnalysis::DeleteSelection() {
    QTreeWidgetItem* node = fTreeView->currentItem();
    UTL::Require(node != nullptr, "");
    if (!MayDeleteSelection(node))
        return;
    const bool wasOn = EventsOn();
    SetEvents(false);
    const auto restore = qScopeGuard([&] { SetEvents(wasOn); });
    // The marks go only with the choice: a refused delete leaves them.
    ANodeObject* object = ANodeObject::Of(node);
    if (auto* answer = dynamic_cast<CNodeHAAnswer*>(object))
        answer->DeleteOwnRecord();
    else if (auto* measure = dynamic_cast<CNodeHASecurityMeasure*>(object))
        measure->DeleteOwnRecord();
    RefreshNode(node);
}

// ------------------------------------------------------------------------------------------------------------------

namespace {

bool IsChoosable(const ANodeObject* object) {
    return dynamic_cast<const CNodeHAAnswer*>(object) || dynamic_cast<const CNodeHASecurityMeasure*>(object);
}

} // namespace

TDLG_HazardAnalysis::TDLG_HazardAnalysis(QObject* owner)
    : TDLG_ATreeEditor(owner, 23002100,
                       {.Tools = {{"fBtn_DeleteHA", "Auswahl löschen.", QStyle::SP_DialogDiscardButton},
                                  {"fBtn_Refresh", "Daten aktualisieren.", QStyle::SP_BrowserReload}},
                        .NewTree = [](QWidget* left) { return new TFRM_Tree_HazardAnalysis(left); },
                        .TreeWidth = 260,
                        .CancelCaption = "Schließen",
                        .Size = {780, 540}}) {
    const CWaitForDataSplash splash;
    setObjectName("DLG_HazardAnalysis");
    setWindowTitle("Gefährdungserfassung");
    setMinimumSize(400, 320);
    HelpContext = 23002100;
    f_FRM_Tree_HazardAnalysis = static_cast<TFRM_Tree_HazardAnalysis*>(Tree());
    fBtn_DeleteHA = Tools()[0];
    fBtn_Refresh = Tools()[1];
    FBtnOK->hide();

    SetButtonResult(FBtnCancel, kMR_Cancel);
    SetDefaultButton(FBtnCancel);
    BuildMenu();

    Platform::SetOnClick(fBtn_DeleteHA, [this] { DeleteSelection(true); });
    Platform::SetOnClick(fBtn_Refresh, [this] { Refresh(); });

    TFRM_Tree_HazardAnalysis* tree = f_FRM_Tree_HazardAnalysis;
    tree->OnNodeSelected = [this](ANodeObject* object) { ShowNode(object); };
    tree->OnNodeChanging = [this](QTreeWidgetItem*, bool& allow) { LeaveNode(allow); };
    tree->OnSpaceKey = [this] { ApplySelection(); };
    tree->OnTreeKey = [this](QTreeWidget* view, TFRM_Base_DBTree*) {
        if (IsActive())
            view->setFocus(Qt::OtherFocusReason);
        UpdateDeleteCommands();
    };
    Platform::Connect(tree->fTreeView, &QTreeWidget::itemDoubleClicked, this, [this] { ApplySelection(); });
    // The popup's item takes back the choice of the node that it was opened on.
    disconnect(tree->fPMI_DeleteHA, &QAction::triggered, tree, nullptr);
    Platform::Connect(tree->fPMI_DeleteHA, &QAction::triggered, this, [this] { DeleteSelection(true); });
    fBtn_DeleteHA->setEnabled(false);
    fMI_DeleteHA->setEnabled(false);
    P_RU::Host().IniLoadFormParams(this);
}

TDLG_HazardAnalysis::~TDLG_HazardAnalysis() {
    Platform::Guard([&] { P_RU::Host().IniSaveFormParams(this); });
}

void TDLG_HazardAnalysis::BuildMenu() {
    QMenu* data = AddDataMenu();
    data->actions().constFirst()->setVisible(false);
    QMenu* modify = AddMenu("Bearbeiten", "fMI_Modify");
    AddItem(modify, "fMI_Refresh", "Aktualisieren", [this] {
        const BTL::CDisableControl disabled(this);
        f_FRM_Tree_HazardAnalysis->Reload();
    })->setShortcut(QKeySequence("F5"));
    fMI_DeleteHA = AddItem(modify, "fMI_DeleteHA", "Löschen", [this] { DeleteSelection(false); });
    AddEditCommands(modify);
    AddFindExtrasAndHelpMenus();
}

void TDLG_HazardAnalysis::FormShow() {
    const CWaitForDataSplash splash;
    TBase_Form::FormShow();
    gDM_HazardAnalysisItem->RefreshTables();
    gDM_SafetyGuidelineItem->RefreshTables();
    fClassHandlerBefore = gDM_HazardAnalysis->OnHazardClassChanged();
    gDM_HazardAnalysis->SetOnHazardClassChanged([this] { ShowClass(); });
    f_FRM_Tree_HazardAnalysis->Reload();
    UpdateDeleteCommands();
    ShowClass();
}

void TDLG_HazardAnalysis::ShowClass() {
    gDM_HazardAnalysis->RefreshTables();
    SetInfoCaption(TUDAC_Database::Named("_VX")
                       .SelectValue("select L.F_TEXT from THA_HAZARD_ANALYSIS A join LU_HAZARD_CLASS L on L.K_ID = "
                                    "A.K_HAZARD_CLASS_ID where A.K_ID = ?",
                                    gDM_HazardAnalysisItem->Analysis())
                       .ToString());
}

void TDLG_HazardAnalysis::Recalculate() {
    gDM_HazardAnalysis->CalcHazardClassOf(gDM_HazardAnalysisItem->Analysis(), gDM_HazardAnalysis->GetDLG_DataSet());
}

void TDLG_HazardAnalysis::UpdateDeleteCommands() {
    const bool may = TFRM_Tree_HazardAnalysis::MayDeleteSelection(f_FRM_Tree_HazardAnalysis->fTreeView->currentItem());
    fBtn_DeleteHA->setEnabled(may);
    fMI_DeleteHA->setEnabled(may);
    Platform::ProcessMessages();
}

void TDLG_HazardAnalysis::GiveHandlers(TFRM_Base_DBFrame* frame) {
    FollowFocusRequests(frame);
    frame->OnEditStarted = [this] {
        EnableEditCommands(true);
        fBtn_DeleteHA->setEnabled(false);
        fMI_DeleteHA->setEnabled(false);
    };
    frame->OnRecordPosted = [this] {
        // A stored item is a choice.
        if (ANodeObject* selected = f_FRM_Tree_HazardAnalysis->GetSelectedObject(); selected && IsChoosable(selected))
            selected->SetChecked(true);
        EnableEditCommands(false);
        UpdateDeleteCommands();
        Recalculate();
    };
    frame->OnEditEnded = [this] {
        EnableEditCommands(false);
        UpdateDeleteCommands();
    };
}

void TDLG_HazardAnalysis::ShowNode(ANodeObject* object) {
    ShowFrame(object ? object->ShowInFrame() : nullptr);
    UpdateDeleteCommands();
}

void TDLG_HazardAnalysis::ApplySelection() {
    if (!fReady)
        return;
    ANodeObject* object = f_FRM_Tree_HazardAnalysis->GetSelectedObject();
    if (!object)
        return;
    fReady = false;
    f_FRM_Tree_HazardAnalysis->setEnabled(false);
    const auto restore = qScopeGuard([this] {
        fReady = true;
        f_FRM_Tree_HazardAnalysis->setEnabled(true);
        f_FRM_Tree_HazardAnalysis->fTreeView->setFocus(Qt::OtherFocusReason);
    });
    TFRM_Base_DBFrame* frame = object->ShowInFrame();
    if (frame != fFrame)
        ShowFrame(frame);
    Platform::ProcessMessages();
    if (!frame || object->IsChecked() || !IsChoosable(object))
        return;
    // Storing the item chooses it; the frame's handler gives the node its check mark.
    try {
        DB::EditTable(frame->GetDataSet());
        frame->GetDataSet()->Post();
    } catch (const EAbort&) {
        // The refusal has been shown.
        if (frame->GetDataSet()->IsEditing())
            frame->GetDataSet()->Cancel();
    } catch (const std::exception& error) {
        if (frame->GetDataSet()->IsEditing())
            frame->GetDataSet()->Cancel();
        Platform::MessageBox(Platform::MessageOf(error), {}, kMB_Ok | kMB_IconError);
    }
}

void TDLG_HazardAnalysis::LeaveNode(bool& allow) {
    if (!fReady || !IsFrameEditing())
        return;
    fReady = false;
    const auto ready = qScopeGuard([this] { fReady = true; });
    allow = PostFrame();
}

void TDLG_HazardAnalysis::DeleteSelection(bool refresh) {
    const BTL::CDisableControl disabled(this);
    if (fFrame)
        fFrame->EndEdit(false);
    f_FRM_Tree_HazardAnalysis->DeleteSelection();
    if (refresh) {
        if (QTreeWidgetItem* selected = f_FRM_Tree_HazardAnalysis->fTreeView->currentItem())
            f_FRM_Tree_HazardAnalysis->RefreshNode(selected);
    }
    // The node now stands for the scratch row again.
    ShowNode(f_FRM_Tree_HazardAnalysis->GetSelectedObject());
}

void TDLG_HazardAnalysis::Refresh() {
    const BTL::CDisableControl disabled(this);
    if (QTreeWidgetItem* selected = f_FRM_Tree_HazardAnalysis->fTreeView->currentItem())
        f_FRM_Tree_HazardAnalysis->RefreshNode(selected);
    Recalculate();
    UpdateDeleteCommands();
}

void TDLG_HazardAnalysis::FormCloseQuery(bool& canClose) {
    bool allow = true;
    LeaveNode(allow);
    if (!allow) {
        canClose = false;
        return;
    }
    TBase_Form::FormCloseQuery(canClose);
}

void TDLG_HazardAnalysis::FormClose(ECloseAction& action) {
    const CWaitForDataSplash splash;
    TBase_Form::FormClose(action);
    // The analysis is for the object class of the selected node.
    gDM_HazardAnalysis->StoreObjectClass(gDM_HazardAnalysisItem->Analysis(), f_FRM_Tree_HazardAnalysis->GetRootID());
    DetachFrame();
    gDM_HazardAnalysisItem->ReleaseTmpRecord();
    gDM_SafetyGuidelineItem->ReleaseTmpRecord();
    gDM_HazardAnalysis->SetOnHazardClassChanged(std::exchange(fClassHandlerBefore, nullptr));
    f_FRM_Tree_HazardAnalysis->ClearCheckMarks();
    f_FRM_Tree_HazardAnalysis->SetEvents(false);
    Platform::ProcessMessages();
}

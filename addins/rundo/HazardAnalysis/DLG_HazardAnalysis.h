#pragma once

#include "addins/rundo/Catalog/FRM_Tree_Catalog.h"
#include "addins/rundo/DLG_Base_TreeEditor.h"

class QAction;
class QToolButton;

// The analysis editor's tree: the whole catalogue, in which the answers chosen for the analysis and the measures
// chosen for them carry check marks. The node of an answer or measure stands for its item of the analysis; merely
// selecting one puts it on the item module's scratch row, which is no choice until it is posted.

namespace P_RU {

class CNodeHAObjectClass : public CNodeObjectClass {
public:
    using CNodeObjectClass::CNodeObjectClass;
    /// Only questions are linked below an object class here; the catalogue itself is edited in its own editor.
    CNodeRights Rights() const override;
    std::unique_ptr<ANodeObject> NewSibling() const override;
    std::unique_ptr<ANodeObject> NewChild(DB::TID id) const override;
};

class CNodeHAQuestionList : public CNodeQuestionList {
public:
    using CNodeQuestionList::CNodeQuestionList;
    CNodeRights Rights() const override;
    std::unique_ptr<ANodeObject> NewSibling() const override;
    std::unique_ptr<ANodeObject> NewChild(DB::TID id) const override;

protected:
    /// Each answer that the analysis has chosen carries the check mark.
    void LoadChildren() override;
};

/// Stands for the analysis's item of the answer.
class CNodeHAAnswer : public CNodeAnswer {
public:
    using CNodeAnswer::CNodeAnswer;
    CNodeRights Rights() const override;
    std::unique_ptr<ANodeObject> NewSibling() const override;
    std::unique_ptr<ANodeObject> NewChild(DB::TID id) const override;
    /// The item of the answer, or else the scratch row made for it.
    DB::TID GetKey() const override;
    TFRM_Base_DBFrame* ShowInFrame() override;
    /// The stored item of the answer, -1 while it is not chosen; the scratch row is none.
    DB::TID ChosenItem() const;
    /// Deletes the item; only when that succeeds the node and the nodes below lose their check marks, and the
    /// analysis takes the class of the items that stay.
    bool DeleteOwnRecord();

protected:
    /// Each measure chosen for the answer's item carries the check mark.
    void LoadChildren() override;
};

/// Stands for the measure chosen for the item of its answer.
class CNodeHASecurityMeasure : public CNodeSecurityMeasureList {
public:
    CNodeHASecurityMeasure(DB::TID answerID, DB::TID measureID);
    CNodeRights Rights() const override;
    std::unique_ptr<ANodeObject> NewSibling() const override;
    /// The chosen measure of the answer's item, or else the scratch row made for it.
    DB::TID GetKey() const override;
    TFRM_Base_DBFrame* ShowInFrame() override;
    /// The stored measure item, -1 while it is not chosen. One whose catalogue measure was replaced by one of the
    /// same designation is linked to the new one.
    DB::TID ChosenMeasure() const;
    bool DeleteOwnRecord();

protected:
    /// The items' view stands on the answer's item.
    void DoChanged() override;
};

} // namespace P_RU

/// The catalogue as the tree of the analysis editor.
class TFRM_Tree_HazardAnalysis : public TFRM_Tree_Catalog {
    Q_OBJECT
public:
    explicit TFRM_Tree_HazardAnalysis(QWidget* parent = nullptr);

    std::unique_ptr<P_RU::ANodeObject> NewRootObject(DB::TID id) override;
    /// Takes back the choice of the selected answer or measure.
    void DeleteSelection();
    /// Whether the node is a chosen answer or measure whose choice the user may take back.
    static bool MayDeleteSelection(QTreeWidgetItem* node);

    QAction* fPMI_NodeSelectAll;
    QAction* fPMI_NodeDeselectAll;
    QAction* fPMI_DeleteHA;
};

/// The analysis editor: the catalogue as a tree on the left, the record of the selected node on the right. A double
/// click or the space key on an answer or measure chooses it, as does storing its frame; the caption shows the class
/// that follows.
class TDLG_HazardAnalysis : public TDLG_ATreeEditor {
    Q_OBJECT
public:
    explicit TDLG_HazardAnalysis(QObject* owner = nullptr);
    ~TDLG_HazardAnalysis() override;

    /// Chooses the selected answer or measure.
    void ApplySelection();

    TFRM_Tree_HazardAnalysis* f_FRM_Tree_HazardAnalysis;
    QToolButton* fBtn_DeleteHA;
    QToolButton* fBtn_Refresh;
    QAction* fMI_DeleteHA;

protected:
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;
    void FormClose(ECloseAction& action) override;
    void GiveHandlers(TFRM_Base_DBFrame* frame) override;

private:
    void BuildMenu();
    void ShowClass();
    void ShowNode(P_RU::ANodeObject* object);
    void LeaveNode(bool& allow);
    void UpdateDeleteCommands();
    void DeleteSelection(bool refresh);
    void Refresh();
    /// The analysis takes the class of its chosen items.
    void Recalculate();

    bool fReady = true;
    std::function<void()> fClassHandlerBefore;
};

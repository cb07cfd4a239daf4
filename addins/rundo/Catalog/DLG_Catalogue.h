#pragma once

#include "Base/Forms/Base_Form.h"

#include <QPointer>

class QAction;
class QPushButton;
class QToolButton;
class QTreeWidgetItem;
class TCTL_DBNavigator;
class TDM_ATable;
class TFRM_Base_DBFrame;
class TFRM_Tree_Catalog;

namespace P_RU {
class ANodeObject;
}

/// The editor of the catalogue: the tree of object classes, questions, answers and protective measures on the left,
/// the record of the selected node on the right. All its changes are one transaction: "Übernehmen" commits what has
/// been done so far, OK keeps the rest, and Cancel discards everything since the last "Übernehmen".
class TDLG_Catalogue : public TBase_Form {
    Q_OBJECT
public:
    explicit TDLG_Catalogue(QObject* owner = nullptr);
    ~TDLG_Catalogue() override;

    /// The frame that shows the selected record, or null.
    TFRM_Base_DBFrame* ShownFrame() const;

    TFRM_Tree_Catalog* f_FRM_Tree_Catalog;
    QToolButton* fBtn_Insert;
    QToolButton* fBtn_Delete;
    QToolButton* fBtn_Dup;
    QToolButton* fBtn_Refresh;
    TCTL_DBNavigator* fDBNavigator;
    QWidget* fPnl_Right;
    QPushButton* FBtnOK;
    QPushButton* FBtnCancel;
    QPushButton* FBtnHelp;
    QAction* fMI_Dup;
    QAction* fMI_Post;
    QAction* fMI_Undo;
    QAction* fMI_Search;
    QAction* fMI_FindRepeat;

protected:
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;
    void FormClose(ECloseAction& action) override;
    void FormHide() override;

private:
    void BuildMenu();
    void UpdateButtons();
    void ShowNode(P_RU::ANodeObject* object);
    /// Tab leads from the tree through the frame's fields to the buttons below.
    void PlaceInTabOrder(TFRM_Base_DBFrame* frame);
    void LeaveNode(QTreeWidgetItem* node, bool& allow);
    void GiveHandlers(TFRM_Base_DBFrame* frame);
    /// Takes the shown frame out of the editor, without ending its edit.
    void DetachFrame();
    /// Stores the shown record when it is being edited; false after the user has been told why it was refused.
    bool PostFrame();
    bool IsFrameEditing() const;
    void Insert();
    void Delete();
    void Duplicate();
    void RefreshTree();
    void OpenList(TDM_ATable& dataModule, bool rebuild);
    /// "Übernehmen": stores the record and commits what has been done so far.
    void Post();
    /// "Zurücknehmen": ends the edit of the record, asking whether to keep it.
    void Undo();
    /// Only while a record is edited are there changes to store or take back.
    void EnableEditCommands(bool editing);

    QPointer<TFRM_Base_DBFrame> fFrame;
};

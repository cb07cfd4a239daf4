#pragma once

#include "addins/rundo/DLG_Base_TreeEditor.h"

class QAction;
class QToolButton;
class QTreeWidgetItem;
class TDM_ATable;
class TFRM_Base_DBFrame;
class TFRM_Tree_Catalog;

namespace P_RU {
class ANodeObject;
}

/// The editor of the catalogue: the tree of object classes, questions, answers and protective measures on the left,
/// the record of the selected node on the right. All its changes are one transaction: "Übernehmen" commits what has
/// been done so far, OK keeps the rest, and Cancel discards everything since the last "Übernehmen".
class TDLG_Catalogue : public TDLG_ATreeEditor {
    Q_OBJECT
public:
    explicit TDLG_Catalogue(QObject* owner = nullptr);
    ~TDLG_Catalogue() override;

    TFRM_Tree_Catalog* f_FRM_Tree_Catalog;
    QToolButton* fBtn_Insert;
    QToolButton* fBtn_Delete;
    QToolButton* fBtn_Dup;
    QToolButton* fBtn_Refresh;
    QAction* fMI_Dup;

protected:
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;
    void FormClose(ECloseAction& action) override;
    void FormHide() override;
    void GiveHandlers(TFRM_Base_DBFrame* frame) override;

private:
    void BuildMenu();
    void UpdateButtons();
    void ShowNode(P_RU::ANodeObject* object);
    void LeaveNode(QTreeWidgetItem* node, bool& allow);
    void Insert();
    void Delete();
    void Duplicate();
    void RefreshTree();
    void OpenList(TDM_ATable& dataModule, bool rebuild);
    /// "Übernehmen": stores the record and commits what has been done so far.
    void Post();
    /// "Zurücknehmen": ends the edit of the record, asking whether to keep it.
    void Undo();
};

#pragma once

#include "Base/Forms/Base_Form.h"

#include <QPointer>
#include <QSize>
#include <QStyle>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QPushButton;
class QToolButton;
class TCTL_DBNavigator;
class TFRM_Base_DBFrame;
class TFRM_Base_DBTree;

namespace P_RU {

/// A button of a tree editor's tool bar.
struct CEditorTool {
    QString Name;
    QString Hint;
    QStyle::StandardPixmap Icon;
};

/// How a tree editor's window differs from the others.
struct CTreeEditorLayout {
    /// The tool bar's buttons, left of the navigator.
    std::vector<CEditorTool> Tools;
    /// Builds the tree into the left panel.
    std::function<TFRM_Base_DBTree*(QWidget* left)> NewTree;
    int TreeWidth = 0;
    QString CancelCaption;
    QSize Size;
};

} // namespace P_RU

/// The window of an editor that shows a tree on the left and the record of its selected node on the right, in the
/// frame of the node's data module: a tool bar with the editor's tools and a navigator that posts and cancels the
/// record, OK, Cancel and Help below, and the menus that the editors share. "Übernehmen" and "Zurücknehmen" are
/// enabled only while the record is edited. Tab leads from the tree through the frame's fields to the buttons.
class TDLG_ATreeEditor : public TBase_Form {
    Q_OBJECT
public:
    ~TDLG_ATreeEditor() override;

    /// The frame that shows the selected record, or null.
    TFRM_Base_DBFrame* ShownFrame() const;

    TCTL_DBNavigator* fDBNavigator;
    QWidget* fPnl_Right;
    QPushButton* FBtnOK;
    QPushButton* FBtnCancel;
    QPushButton* FBtnHelp;
    QAction* fMI_Post = nullptr;
    QAction* fMI_Undo = nullptr;
    QAction* fMI_Search = nullptr;
    QAction* fMI_FindRepeat = nullptr;

protected:
    TDLG_ATreeEditor(QObject* owner, int formNo, const P_RU::CTreeEditorLayout& layout);

    /// The buttons of the tool bar, in the order of the layout.
    const std::vector<QToolButton*>& Tools() const { return fTools; }
    /// The tree that the layout built.
    TFRM_Base_DBTree* Tree() const { return fTree; }
    /// Gives the frame the editor's handlers; each time it is shown.
    virtual void GiveHandlers(TFRM_Base_DBFrame* frame) = 0;

    /// An item of a menu; the handler runs when it is chosen, for as long as the editor lives.
    QAction* AddItem(QMenu* menu, const QString& name, const QString& caption, std::function<void()> handler);
    QMenu* AddMenu(const QString& title, const QString& name);
    /// "Daten" with "Abbrechen" and "Schließen".
    QMenu* AddDataMenu();
    /// "Übernehmen" and "Zurücknehmen", which press the navigator's post and cancel buttons.
    void AddEditCommands(QMenu* menu);
    /// The hidden menus "Suchen" and "Extras", and "?" with "Hilfe...".
    void AddFindExtrasAndHelpMenus();

    void EnableEditCommands(bool editing);
    bool IsFrameEditing() const;
    /// Shows the frame beside the tree, or none. The frame already shown is activated again with fresh handlers.
    void ShowFrame(TFRM_Base_DBFrame* frame);
    /// Takes the shown frame out of the editor, without ending its edit.
    void DetachFrame();
    /// Stores the shown record when it is being edited; false after the user has been told why it was refused.
    bool PostFrame();
    /// A frame's request for the focus is followed while the editor has the input.
    void FollowFocusRequests(TFRM_Base_DBFrame* frame);

    QPointer<TFRM_Base_DBFrame> fFrame;

private:
    void PlaceInTabOrder(TFRM_Base_DBFrame* frame);

    std::vector<QToolButton*> fTools;
    TFRM_Base_DBTree* fTree = nullptr;
};

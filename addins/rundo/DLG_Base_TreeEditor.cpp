#include "addins/rundo/DLG_Base_TreeEditor.h"

#include "Data/Controls/TCTL_DBNavigator.h"
#include "Platform/Application.h"
#include "Platform/Events.h"
#include "Platform/Exception.h"
#include "Platform/MessageBox.h"
#include "addins/rundo/FRM_Base_DBFrame.h"
#include "addins/rundo/FRM_Base_DBTree.h"

#include <algorithm>

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TDLG_ATreeEditor::TDLG_ATreeEditor(QObject* owner, int formNo, const P_RU::CTreeEditorLayout& layout)
    : TBase_Form(owner, {.FormNo = formNo}) {
    auto* client = new QWidget;
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(4, 4, 4, 4);

    auto* top = new QWidget(client);
    top->setObjectName("fPnl_Top");
    auto* buttons = new QHBoxLayout(top);
    buttons->setContentsMargins(0, 0, 0, 0);
    for (const P_RU::CEditorTool& tool : layout.Tools) {
        auto* button = new QToolButton(top);
        button->setObjectName(tool.Name);
        button->setToolTip(tool.Hint);
        button->setAutoRaise(true);
        button->setIcon(top->style()->standardIcon(tool.Icon));
        buttons->addWidget(button);
        fTools.push_back(button);
    }
    fDBNavigator = new TCTL_DBNavigator(top);
    fDBNavigator->setObjectName("fDBNavigator");
    fDBNavigator->SetVisibleButtons({kNB_Post, kNB_Cancel});
    buttons->addSpacing(12);
    buttons->addWidget(fDBNavigator);
    buttons->addStretch();
    column->addWidget(top);

    auto* splitter = new QSplitter(client);
    splitter->setObjectName("fSplitter");
    auto* left = new QWidget(splitter);
    left->setObjectName("fPnl_Left");
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    fTree = layout.NewTree(left);
    leftLayout->addWidget(fTree);
    fPnl_Right = new QWidget(splitter);
    fPnl_Right->setObjectName("fPnl_Right");
    auto* rightLayout = new QVBoxLayout(fPnl_Right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    splitter->addWidget(left);
    splitter->addWidget(fPnl_Right);
    splitter->setSizes({layout.TreeWidth, 480});
    splitter->setStretchFactor(1, 1);
    column->addWidget(splitter, 1);

    auto* bottom = new QWidget(client);
    bottom->setObjectName("fPnl_Bottom");
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addStretch();
    FBtnOK = new QPushButton("OK", bottom);
    FBtnOK->setObjectName("FBtnOK");
    FBtnCancel = new QPushButton(layout.CancelCaption, bottom);
    FBtnCancel->setObjectName("FBtnCancel");
    FBtnHelp = new QPushButton("&Hilfe", bottom);
    FBtnHelp->setObjectName("FBtnHelp");
    for (QPushButton* button : {FBtnOK, FBtnCancel, FBtnHelp})
        bottomLayout->addWidget(button);
    column->addWidget(bottom);
    setCentralWidget(client);
    resize(layout.Size);
    Platform::SetOnClick(FBtnHelp, [this] { DoHelp(); });
}

TDLG_ATreeEditor::~TDLG_ATreeEditor() {
    // The frames belong to their data modules; they leave this window before it goes.
    Platform::Guard([&] { DetachFrame(); });
}

TFRM_Base_DBFrame* TDLG_ATreeEditor::ShownFrame() const {
    return fFrame;
}

QAction* TDLG_ATreeEditor::AddItem(QMenu* menu, const QString& name, const QString& caption,
                                   std::function<void()> handler) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    if (handler)
        Platform::Connect(action, &QAction::triggered, this, std::move(handler));
    return action;
}

QMenu* TDLG_ATreeEditor::AddMenu(const QString& title, const QString& name) {
    QMenu* menu = menuBar()->addMenu(title);
    menu->setObjectName(name);
    return menu;
}

QMenu* TDLG_ATreeEditor::AddDataMenu() {
    QMenu* data = AddMenu("Daten", "fMI_Data");
    AddItem(data, "fMI_Cancel", "Abbrechen", [this] { SetModalResult(kMR_Cancel); });
    AddItem(data, "fMI_Exit", "Schließen", [this] { SetModalResult(kMR_Ok); });
    return data;
}

void TDLG_ATreeEditor::AddEditCommands(QMenu* menu) {
    fMI_Post = AddItem(menu, "fMI_Post", "Übernehmen", [this] { fDBNavigator->BtnClickExt(kNB_Post); });
    fMI_Undo = AddItem(menu, "fMI_Undo", "Zurücknehmen", [this] { fDBNavigator->BtnClickExt(kNB_Cancel); });
    EnableEditCommands(false);
}

void TDLG_ATreeEditor::AddFindExtrasAndHelpMenus() {
    QMenu* find = AddMenu("Suchen", "FMI_Find");
    fMI_Search = AddItem(find, "fMI_Search", "Suchen...", {});
    fMI_FindRepeat = AddItem(find, "fMI_FindRepeat", "Suche wiederholen", {});
    find->menuAction()->setVisible(false);
    QMenu* extra = AddMenu("Extras", "fMI_Extra");
    AddItem(extra, "fMI_Options", "Einstellungen...", {});
    extra->menuAction()->setVisible(false);
    QMenu* help = AddMenu("?", "fMI_Help");
    help->setDefaultAction(AddItem(help, "fMI_HelpCall", "Hilfe...", [this] { DoHelp(); }));
}

void TDLG_ATreeEditor::EnableEditCommands(bool editing) {
    if (fMI_Post)
        fMI_Post->setEnabled(editing);
    if (fMI_Undo)
        fMI_Undo->setEnabled(editing);
}

bool TDLG_ATreeEditor::IsFrameEditing() const {
    return fFrame && fFrame->GetDataSet() && fFrame->GetDataSet()->IsEditing();
}

void TDLG_ATreeEditor::ShowFrame(TFRM_Base_DBFrame* frame) {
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
    fDBNavigator->SetDataSource(frame ? frame->fDS_Main : nullptr);
    EnableEditCommands(IsFrameEditing());
    Platform::ProcessMessages();
}

void TDLG_ATreeEditor::DetachFrame() {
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

bool TDLG_ATreeEditor::PostFrame() {
    if (!IsFrameEditing())
        return true;
    try {
        fFrame->GetDataSet()->Post();
        return true;
    } catch (const EAbort&) {
        // The refusal has been shown.
        return false;
    } catch (const std::exception& error) {
        Platform::MessageBox(Platform::MessageOf(error), {}, kMB_Ok | kMB_IconError);
        return false;
    }
}

void TDLG_ATreeEditor::FollowFocusRequests(TFRM_Base_DBFrame* frame) {
    frame->OnFocusControl = [this](QWidget* control) {
        if (IsActive())
            control->setFocus(Qt::OtherFocusReason);
    };
}

void TDLG_ATreeEditor::PlaceInTabOrder(TFRM_Base_DBFrame* frame) {
    std::vector<QWidget*> fields;
    QWidget* tree = fTree->fTreeView;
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
    QWidget::setTabOrder(previous, FBtnOK->isHidden() ? FBtnCancel : FBtnOK);
}

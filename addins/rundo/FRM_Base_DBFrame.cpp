#include "addins/rundo/FRM_Base_DBFrame.h"

#include "BTL/Assert.h"
#include "BTL/Cursor.h"
#include "BTL/Ini.h"
#include "DB/Query.h"
#include "DB/TestSupport.h"
#include "Data/Controls/DataControls.h"
#include "Data/Controls/TCTL_DBCheckBox.h"
#include "Data/Controls/TCTL_DBEdit.h"
#include "Platform/Application.h"
#include "Platform/MessageBox.h"
#include "addins/rundo/DM_ATable.h"
#include "addins/rundo/Texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kMargin = 8;

bool Confirming() {
    return P_RU::Settings().ReadBool("Confirmation", "true", "false", true);
}

} // namespace

TFRM_Base_DBFrame::TFRM_Base_DBFrame(TDM_ATable* dataModule) : fDataModule(dataModule) {
    UTL::Require(dataModule != nullptr, "Nullpointer!!!");
    setObjectName(QString(metaObject()->className()).mid(1));
    P_RU::Log("Create " + objectName());
    fDS_Main = new TDataSource(this);
    fDS_Main->setObjectName("fDS_Main");
    fDS_Main->SetEnabled(false);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    fPnl_Main = new QWidget(this);
    fPnl_Main->setObjectName("fPnl_Main");
    outer->addWidget(fPnl_Main);
    auto* main = new QVBoxLayout(fPnl_Main);
    main->setContentsMargins(0, 0, 0, 0);
    fContent = new QWidget(fPnl_Main);
    fContent->setObjectName("fPnl_Content");
    auto* content = new QVBoxLayout(fContent);
    content->setContentsMargins(0, 0, 0, 0);
    main->addWidget(fContent, 1);

    fPnl_Assistent = new QFrame(fPnl_Main);
    fPnl_Assistent->setObjectName("fPnl_Assistent");
    fPnl_Assistent->setToolTip("Navigationsassistent");
    fPnl_Assistent->setFixedHeight(41);
    main->addWidget(fPnl_Assistent);
    auto* assistant = new QHBoxLayout(fPnl_Assistent);
    assistant->setContentsMargins(4, 4, 4, 4);
    fPnl_NavRequired = new QWidget(fPnl_Assistent);
    fPnl_NavRequired->setObjectName("fPnl_NavRequired");
    auto* navigation = new QHBoxLayout(fPnl_NavRequired);
    navigation->setContentsMargins(0, 0, 0, 0);
    fBtn_PrevReq = new QPushButton("<", fPnl_NavRequired);
    fBtn_PrevReq->setObjectName("fBtn_PrevReq");
    fBtn_PrevReq->setToolTip("Voriges Pflichtfeld");
    fBtn_NextReq = new QPushButton(">", fPnl_NavRequired);
    fBtn_NextReq->setObjectName("fBtn_NextReq");
    fBtn_NextReq->setToolTip("Nächstes Pflichtfeld");
    for (QPushButton* button : {fBtn_PrevReq, fBtn_NextReq}) {
        button->setFixedSize(33, 25);
        button->setFocusPolicy(Qt::NoFocus);
        navigation->addWidget(button);
    }
    assistant->addWidget(fPnl_NavRequired);
    assistant->addStretch();
    fPnl_Help = new QWidget(fPnl_Assistent);
    fPnl_Help->setObjectName("fPnl_Help");
    auto* help = new QHBoxLayout(fPnl_Help);
    help->setContentsMargins(0, 0, 0, 0);
    fBtn_Help = new QPushButton("Hilfe", fPnl_Help);
    fBtn_Help->setObjectName("fBtn_Help");
    help->addWidget(fBtn_Help);
    assistant->addWidget(fPnl_Help);

    connect(fBtn_PrevReq, &QPushButton::clicked, this, [this] { GoPrevRequired(); });
    connect(fBtn_NextReq, &QPushButton::clicked, this, [this] { GoNextRequired(); });
    connect(fBtn_Help, &QPushButton::clicked, this, [this] { Platform::ShowHelp(HelpContext); });
    connect(qApp, &QApplication::focusChanged, this, &TFRM_Base_DBFrame::FocusChanged);

    ResetEvents();
    fDS_Main->SetDataSet(dataModule->GetMainDataSet());
    setToolTip(fDataModule->GetViewDataSet() ? TCTL_Query::Get(fDataModule->GetViewDataSet())->DisplayName : QString());
    fDS_Main->SetEnabled(true);
}

TFRM_Base_DBFrame::~TFRM_Base_DBFrame() {
    P_RU::Log("Free " + objectName());
    disconnect(qApp, &QApplication::focusChanged, this, &TFRM_Base_DBFrame::FocusChanged);
    Platform::Guard([&] { SetParent(nullptr); });
    fDS_Main->SetEnabled(false);
    fDS_Main->SetDataSet(nullptr);
    P_RU::Log(".");
}

void TFRM_Base_DBFrame::ResetEvents() {
    OnFocusControl = [](QWidget* control) { control->setFocus(Qt::OtherFocusReason); };
    OnRecordPosted = [] {};
    OnEditEnded = [] {};
    OnEditStarted = [] {};
}

void TFRM_Base_DBFrame::SetParent(QWidget* parent) {
    if (parent == parentWidget())
        return;
    if (!parent && GetDataSet())
        Deactivate(true);
    setParent(parent);
    if (parent) {
        if (parent->layout())
            parent->layout()->addWidget(this);
        show();
        Activate();
    }
}

TDataSet* TFRM_Base_DBFrame::GetDataSet() const {
    return fDS_Main->DataSet();
}

void TFRM_Base_DBFrame::Activate() {
    fDS_Main->SetEnabled(true);
    fPnl_Assistent->setVisible(P_RU::Settings().ReadBool("Assistent", "true", "false", true));
    Hook();
    DoShowRecord();
    Platform::ProcessMessages();
    ArrangeControls(this);
}

void TFRM_Base_DBFrame::Hook() {
    TDataSet* dataSet = GetDataSet();
    if (!dataSet || fHooked)
        return;
    // The dataset's handlers cannot be compared with the frame's own: they are remembered once, while unhooked.
    fHooked = true;
    fAfterEdit = std::exchange(dataSet->AfterEdit, [this](TDataSet*) { OnEditStarted(); });
    fBeforePost = std::exchange(dataSet->BeforePost, [this](TDataSet* posted) { BeforePostStep(posted); });
    fAfterPost = std::exchange(dataSet->AfterPost, [this](TDataSet* posted) { AfterPostStep(posted); });
    fAfterCancel = std::exchange(dataSet->AfterCancel, [this](TDataSet* cancelled) {
        fPostingTmpID = -1;
        if (fAfterCancel)
            fAfterCancel(cancelled);
        OnEditEnded();
    });
}

void TFRM_Base_DBFrame::Unhook() {
    TDataSet* dataSet = GetDataSet();
    if (!dataSet || !fHooked)
        return;
    fHooked = false;
    dataSet->AfterEdit = std::exchange(fAfterEdit, nullptr);
    dataSet->BeforePost = std::exchange(fBeforePost, nullptr);
    dataSet->AfterPost = std::exchange(fAfterPost, nullptr);
    dataSet->AfterCancel = std::exchange(fAfterCancel, nullptr);
}

void TFRM_Base_DBFrame::BeforePostStep(TDataSet* dataSet) {
    CheckRecord();
    if (fBeforePost)
        fBeforePost(dataSet);
    const DB::TID id = DB::GetID(dataSet, "K_ID");
    fPostingTmpID = id > 0 && id == fDataModule->TmpRecordID() ? id : -1;
}

void TFRM_Base_DBFrame::AfterPostStep(TDataSet* dataSet) {
    // A scratch row that the user has posted is a record now; giving it back would reset it.
    if (fPostingTmpID > 0 && fPostingTmpID == fDataModule->TmpRecordID())
        fDataModule->ForgetTmpRecord();
    fPostingTmpID = -1;
    if (fAfterPost)
        fAfterPost(dataSet);
    OnRecordPosted();
}

void TFRM_Base_DBFrame::Deactivate(bool endEdit) {
    TDataSet* dataSet = GetDataSet();
    UTL::Require(dataSet != nullptr, "Fehler: Leeres DataSet!");
    if (endEdit && dataSet->IsEditing())
        EndEdit(true);
    ResetEvents();
    Unhook();
    fDataModule->ReleaseTmpRecord();
    UnlockCurrent();
}

bool TFRM_Base_DBFrame::EndEdit(bool ask) {
    TDataSet* dataSet = GetDataSet();
    if (!dataSet || !dataSet->IsEditing())
        return true;
    bool cancelled = true;
    if (ask && Confirming() &&
        Platform::MessageBox(P_RU::Text(600000604, GetCaption()), {}, kMB_YesNo | kMB_IconWarning) == kMR_Yes) {
        dataSet->Post();
        cancelled = false;
    } else {
        dataSet->Cancel();
    }
    OnEditEnded();
    return cancelled;
}

void TFRM_Base_DBFrame::ShowRecord(DB::TID id) {
    Platform::ProcessMessages();
    TDataSet* dataSet = GetDataSet();
    if (!dataSet || (dataSet->IsActive() && !dataSet->IsEmpty() && DB::GetID(dataSet, "K_ID") == id))
        return;
    try {
        DB::RefreshDataSet(dataSet);
        dataSet->Locate("K_ID", id);
        DoShowRecord();
    } catch (const std::exception&) {
        // The frame keeps showing what it showed.
    }
}

QString TFRM_Base_DBFrame::GetCaption() const {
    const TCTL_Query* view = TCTL_Query::Get(fDataModule->GetViewDataSet());
    return view ? view->DisplayName : QString();
}

void TFRM_Base_DBFrame::FocusChanged(QWidget* old, QWidget* now) {
    const bool wasInside = fFocusInside;
    fFocusInside = now && isAncestorOf(now);
    if (fFocusInside && IsInputControl(now))
        fLastFocused = now;
    if (fFocusInside && !wasInside)
        Platform::Guard([&] { FrameEnter(); });
    else if (!fFocusInside && wasInside)
        Platform::Guard([&] { FrameExit(); });
    (void)old;
}

void TFRM_Base_DBFrame::FrameEnter() {
    Activate();
    LockCurrent();
}

void TFRM_Base_DBFrame::FrameExit() {
    UnlockCurrent();
}

void TFRM_Base_DBFrame::LockCurrent() {
    TDataSet* dataSet = GetDataSet();
    if (!dataSet || !dataSet->IsActive() || dataSet->IsEmpty())
        return;
    const DB::TID id = DB::GetID(dataSet, "K_ID");
    if (id == fLockedID)
        return;
    UnlockCurrent();
    if (fDataModule->IsRecordLocked(id)) {
        DB::SetFieldsReadOnly(dataSet, true);
        DoReadOnly();
        return;
    }
    DB::SetFieldsReadOnly(dataSet, false);
    if (fDataModule->LockRecord(true, id))
        fLockedID = id;
}

void TFRM_Base_DBFrame::UnlockCurrent() {
    if (fLockedID > 0)
        fDataModule->LockRecord(false, fLockedID);
    fLockedID = 0;
    if (TDataSet* dataSet = GetDataSet(); dataSet && dataSet->IsActive())
        DB::SetFieldsReadOnly(dataSet, false);
    Platform::ProcessMessages();
}

void TFRM_Base_DBFrame::CheckRequiredEdit(TCTL_DBEdit* edit) {
    fDataModule->CheckRequiredEdit(edit);
}

QWidget* TFRM_Base_DBFrame::FindFocusedControl() const {
    QWidget* focused = QApplication::focusWidget();
    return focused && isAncestorOf(focused) ? focused : nullptr;
}

void TFRM_Base_DBFrame::ArrangeControls(QWidget* parent) {
    const BTL::CHourGlassCursor hourglass;
    (void)parent;
    for (QWidget* control : findChildren<QWidget*>()) {
        QWidget* owner = control->parentWidget();
        if (!owner || !owner->isVisible() || control->isWindow())
            continue;
        // What a layout places stays inside by itself.
        if (owner->layout() && owner->layout()->indexOf(control) >= 0)
            continue;
        if (!IsInputControl(control) && !qobject_cast<QFrame*>(control) && !qobject_cast<QLabel*>(control))
            continue;
        QRect place = control->geometry();
        const int limit = owner->width() - kMargin;
        if (place.left() < kMargin)
            place.moveLeft(kMargin);
        else if (place.left() > limit)
            place.moveLeft(limit - place.width());
        if (place.right() + 1 > limit)
            place.setWidth(std::max(0, limit - place.left()));
        if (place.bottom() + 1 > owner->height() - kMargin)
            place.setHeight(std::max(0, owner->height() - kMargin - place.top()));
        control->setGeometry(place);
        if (auto* label = qobject_cast<QLabel*>(control);
            label && label->buddy() && label->buddy()->parentWidget() == owner)
            label->move(label->buddy()->x(), label->y());
    }
}

bool TFRM_Base_DBFrame::IsInputControl(const QWidget* control) {
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QComboBox*>(control) ||
           qobject_cast<const QCheckBox*>(control) || qobject_cast<const QAbstractSpinBox*>(control) ||
           qobject_cast<const QTextEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control) ||
           dynamic_cast<const IDataControl*>(control);
}

bool TFRM_Base_DBFrame::IsRequiredControl(QWidget* control) const {
    if (!control || !control->parentWidget())
        return false;
    for (const QLabel* label : control->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->buddy() == control)
            return label->font().bold();
    if (const auto* check = qobject_cast<const QCheckBox*>(control))
        return check->font().bold();
    return false;
}

QList<QWidget*> TFRM_Base_DBFrame::TabChain() const {
    QList<QWidget*> chain;
    for (QWidget* control = nextInFocusChain(); control && control != this; control = control->nextInFocusChain())
        if (isAncestorOf(control))
            chain << control;
    return chain;
}

QWidget* TFRM_Base_DBFrame::FirstRequiredBelow(QWidget* root, bool forward) const {
    const QList<QWidget*> chain = TabChain();
    QWidget* found = nullptr;
    for (QWidget* control : chain)
        if (root->isAncestorOf(control) && IsInputControl(control) && control->focusPolicy() & Qt::TabFocus &&
            IsRequiredControl(control)) {
            found = control;
            if (forward)
                break;
        }
    return found;
}

QWidget* TFRM_Base_DBFrame::FindNextInput(bool forward, bool requiredOnly) {
    const QList<QWidget*> chain = TabChain();
    if (chain.isEmpty())
        return nullptr;
    int start = fLastFocused ? int(chain.indexOf(fLastFocused.data())) : -1;
    if (start < 0) {
        QWidget* first = FirstRequiredBelow(const_cast<TFRM_Base_DBFrame*>(this), true);
        start = first ? int(chain.indexOf(first)) : 0;
        if (first && (!requiredOnly || IsRequiredControl(first)) && !fLastFocused)
            return first;
    }
    const int count = int(chain.size());
    for (int step = 1; step < count; ++step) {
        QWidget* control = chain[((start + (forward ? step : -step)) % count + count) % count];
        if (IsInputControl(control) && control->isEnabled() && (!requiredOnly || IsRequiredControl(control)))
            return control;
    }
    return nullptr;
}

void TFRM_Base_DBFrame::GoPrevRequired() {
    FocusControl(FindNextInput(false, true));
}

void TFRM_Base_DBFrame::GoNextRequired() {
    FocusControl(FindNextInput(true, true));
}

void TFRM_Base_DBFrame::FocusControl(QWidget* control) {
    if (!control || !(control->focusPolicy() & Qt::TabFocus))
        return;
    fLastFocused = control;
    OnFocusControl(control);
}

// ------------------------------------------------------------------------------------------------------------------

TFRM_Base_DBFramePC::TFRM_Base_DBFramePC(TDM_ATable* dataModule) : TFRM_Base_DBFrame(dataModule) {
    fPageControl = new QTabWidget(Content());
    fPageControl->setObjectName("fPageControl");
    // Tab leads from field to field; the pages change by mouse or Ctrl+Tab.
    fPageControl->setFocusPolicy(Qt::NoFocus);
    fPageControl->tabBar()->setFocusPolicy(Qt::NoFocus);
    Content()->layout()->addWidget(fPageControl);
    fTS_Main = new QWidget(fPageControl);
    fTS_Main->setObjectName("fTS_Main");
    const TCTL_Query* table = TCTL_Query::Get(dataModule->GetTableDataSet());
    fPageControl->addTab(fTS_Main, table ? table->DisplayName : QString());
    SetTabStop(fTS_Main, true);
    fCurrentPage = fPreviousPage = fTS_Main;
    connect(fPageControl, &QTabWidget::currentChanged, this, [this] { fPageControlChange(); });
}

void TFRM_Base_DBFramePC::SetTabStop(QWidget* page, bool tabStop) {
    page->setProperty("tabStop", tabStop);
}

bool TFRM_Base_DBFramePC::TabStop(const QWidget* page) {
    return page->property("tabStop").toBool();
}

void TFRM_Base_DBFramePC::Activate() {
    if (fPageControl->indexOf(fCurrentPage) >= 0)
        fPageControl->setCurrentWidget(fCurrentPage);
    DoPageShown(fCurrentPage);
    TFRM_Base_DBFrame::Activate();
}

QString TFRM_Base_DBFramePC::GetCaption() const {
    return fPageControl->tabText(fPageControl->indexOf(fTS_Main)).remove('&');
}

void TFRM_Base_DBFramePC::ShowPage(QWidget* page) {
    fPageControl->setCurrentWidget(page);
    fPageControlChange();
}

void TFRM_Base_DBFramePC::fPageControlChange() {
    QWidget* active = fPageControl->currentWidget();
    if (!active || active == fCurrentPage)
        return;
    fPreviousPage = fCurrentPage;
    fCurrentPage = active;
    DoPageShown(active);
}

QWidget* TFRM_Base_DBFramePC::FindNextInput(bool forward, bool requiredOnly) {
    QWidget* page = fPageControl->currentWidget();
    QWidget* found = TFRM_Base_DBFrame::FindNextInput(forward, requiredOnly);
    // An input on another page, or one behind the start, means that the search left the page.
    if (found && page && page->isAncestorOf(found)) {
        const QList<QWidget*> chain = TabChain();
        const qsizetype from = LastFocused() ? chain.indexOf(LastFocused()) : -1;
        const qsizetype at = chain.indexOf(found);
        if (from < 0 || (forward ? at >= from : at <= from))
            return found;
    }
    return nullptr;
}

bool TFRM_Base_DBFramePC::SelectNextTabPage(bool forward) {
    const int count = fPageControl->count();
    const int start = fPageControl->currentIndex();
    for (int step = 1; step < count; ++step) {
        const int index = ((start + (forward ? step : -step)) % count + count) % count;
        QWidget* page = fPageControl->widget(index);
        if (TabStop(page) && fPageControl->isTabVisible(index)) {
            ShowPage(page);
            return true;
        }
    }
    return false;
}

void TFRM_Base_DBFramePC::GoRequired(bool forward) {
    QWidget* found = FindNextInput(forward, true);
    if (found) {
        FocusControl(found);
        return;
    }
    if (!SelectNextTabPage(forward))
        return;
    if (QWidget* control = FirstRequiredBelow(fPageControl->currentWidget(), forward))
        FocusControl(control);
}

void TFRM_Base_DBFramePC::GoPrevRequired() {
    GoRequired(false);
}

void TFRM_Base_DBFramePC::GoNextRequired() {
    GoRequired(true);
}

void TFRM_Base_DBFramePC::CheckRequiredEdit(TCTL_DBEdit* edit) {
    try {
        TFRM_Base_DBFrame::CheckRequiredEdit(edit);
    } catch (...) {
        ShowPage(fTS_Main);
        throw;
    }
}

#include "addins/rundo/DLG_FlyingMenu.h"

#include "BTL/Assert.h"
#include "BTL/Scopes.h"
#include "Platform/Events.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

P_RU::GPackageCreator<TDLG_FlyingMenu> gDLG_FlyingMenu;

namespace {

/// The menu item that shows the window; it is off while the window shows.
constexpr int kShowItem = 14;
/// The menu items whose check marks say which devices the list shows: those without, or with, an analysis.
constexpr int kWithoutAnalysisItem = 9;
constexpr int kWithAnalysisItem = 10;

constexpr int kButtonLeft = 28;
constexpr int kButtonWidth = 224;

/// A strip of the window, as high as given, with one button at the left.
QWidget* AddPanel(QVBoxLayout* column, const QString& name, int height, QAbstractButton* button = nullptr,
                  int buttonHeight = 21) {
    auto* panel = new QWidget;
    panel->setObjectName(name);
    panel->setFixedHeight(height);
    auto* row = new QVBoxLayout(panel);
    row->setContentsMargins(kButtonLeft, 0, kButtonLeft, 0);
    if (button) {
        button->setMinimumWidth(kButtonWidth);
        button->setFixedHeight(buttonHeight);
        button->setFocusPolicy(Qt::ClickFocus);
        row->addWidget(button, 0, Qt::AlignVCenter);
    }
    column->addWidget(panel);
    return panel;
}

QToolButton* NewSpeedButton(const QString& name, const QString& caption, const QString& hint, bool sticky = false) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setCheckable(sticky);
    return button;
}

QPushButton* NewPushButton(const QString& name, const QString& caption, const QString& hint) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setAutoDefault(false);
    return button;
}

bool IsChecked(P_RU::IAddIn* host, int item) {
    const QAction* menuItem = host ? host->GetMenuItem(item) : nullptr;
    return menuItem && menuItem->isChecked();
}

} // namespace

TDLG_FlyingMenu::TDLG_FlyingMenu(QObject* owner) : TForm(owner) {
    setObjectName("DLG_FlyingMenu");
    setWindowTitle("RUNDO");
    HelpContext = 23017010;
    QFont font("Tahoma");
    font.setPixelSize(11);
    setFont(font);

    auto* main = new QFrame;
    main->setObjectName("fPnl_Main");
    main->setFrameStyle(QFrame::Panel | QFrame::Raised);
    main->setLineWidth(1);
    auto* column = new QVBoxLayout(main);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    fBtn_Create =
        NewPushButton("fBtn_Create", "Gefährdungsbeurteilung erstellen",
                      "Eine neue Gefährdungsbeurteilung erstellen und den gefilterten Arbeitsmitteln zuordnen.");
    fBtn_Assign =
        NewPushButton("fBtn_Assign", "Gefährdungsbeurteilung zuordnen",
                      "Eine bereits vorhandene Gefährdungsbeurteilung den gefilterten Arbeitsmitteln zuordnen.");
    fBtn_List = NewPushButton("fBtn_List", "Liste der Gefährdungsbeurteilungen",
                              "Die Liste aller bereits erstellten Gefährdungsbeurteilungen anzeigen.");
    fBtn_Refresh = NewSpeedButton(
        "fBtn_Refresh", "Nächstes Prüfdatum aktualisieren",
        "Das Datum 'Nächste Prüfung' in allen Arbeitsmittelkn und aktuellen Prüfberichten neu berechnen.");
    fBtn_Update = NewSpeedButton(
        "fBtn_Update", "Prüfdatum fortschreiben",
        "Das Datum 'Nächste Prüfung' in allen Arbeitsmittelkn und aktuellen Prüfberichten fortschreiben.");
    fBtn_FilterAdd_WithoutReport =
        NewSpeedButton("fBtn_FilterAdd_WithoutReport", "Arbeitsmittel OHNE Gefährdungsbeurteilung",
                       "Auf Arbeitsmittel OHNE Gefährdungsbeurteilung filtern.", true);
    fBtn_FilterAdd_WithReport = NewSpeedButton("fBtn_FilterAdd_WithReport", "Arbeitsmittel MIT Gefährdungsbeurteilung",
                                               "Auf Arbeitsmittel MIT Gefährdungsbeurteilung filtern.", true);

    AddPanel(column, "fPnl_Spacer_Top", 13);
    AddPanel(column, "fPnl_Btn_Create", 33, fBtn_Create);
    AddPanel(column, "fPnl_Btn_Assign", 33, fBtn_Assign, 20);
    AddPanel(column, "fPnl_Btn_List", 34, fBtn_List);
    AddPanel(column, "fPnl_Btn_Refresh", 33, fBtn_Refresh);
    // The carry-forward has its place here but is not offered in this window.
    AddPanel(column, "fPnl_Btn_Update", 33, fBtn_Update)->setVisible(false);
    AddPanel(column, "fPnl_Btn_FilterAdd_WithoutReport", 34, fBtn_FilterAdd_WithoutReport);
    AddPanel(column, "fPnl_Btn_FilterAdd_WithReport", 33, fBtn_FilterAdd_WithReport, 20);
    AddPanel(column, "fPnl_Spacer_Bottom", 13);
    setCentralWidget(main);
    setMinimumWidth(283);
    SetStayOnTop(true);
    // A title and a close box, as a small dialog has: nothing to enlarge or to lay down.
    setWindowFlags(windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Platform::SetOnClick(fBtn_Create, [this] { fModule->ExecCommand(4, nullptr); });
    Platform::SetOnClick(fBtn_Assign, [this] { fModule->ExecCommand(30, nullptr); });
    Platform::SetOnClick(fBtn_List, [this] {
        bool fromWindow = true;
        fModule->ExecCommand(5, &fromWindow);
    });
    Platform::SetOnClick(fBtn_Refresh, [this] { RunDisabled(fBtn_Refresh, 25); });
    Platform::SetOnClick(fBtn_Update, [this] { RunDisabled(fBtn_Update, 26); });
    Platform::SetOnClick(fBtn_FilterAdd_WithoutReport, [this] { FilterClicked(fBtn_FilterAdd_WithoutReport, 27); });
    Platform::SetOnClick(fBtn_FilterAdd_WithReport, [this] { FilterClicked(fBtn_FilterAdd_WithReport, 28); });
    fBtn_Create->setFocus();
}

void TDLG_FlyingMenu::UpdateFilterButtons() {
    if (!IsVisible() && !fHiddenByModule)
        return;
    P_RU::IAddIn* host = fModule ? fModule->getAddIn() : nullptr;
    fBtn_FilterAdd_WithoutReport->setChecked(IsChecked(host, kWithoutAnalysisItem));
    fBtn_FilterAdd_WithReport->setChecked(IsChecked(host, kWithAnalysisItem));
}

void TDLG_FlyingMenu::HideByModule() {
    fHiddenByModule = true;
    Hide();
}

void TDLG_FlyingMenu::ShowBeside(QWidget* list) {
    // It floats above its list, not above other programs.
    if (list && list->window() != this) {
        list->window()->winId();
        winId();
        windowHandle()->setTransientParent(list->window()->windowHandle());
    }
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    Show();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    // Where the screen gives each window that appears the keyboard, the list takes it back.
    if (list && list->isVisible() && !QApplication::activeModalWidget())
        list->activateWindow();
}

void TDLG_FlyingMenu::FormShow() {
    fHiddenByModule = false;
    if (std::exchange(fFirstShow, false)) {
        adjustSize();
        const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
        const int left = screenWidth - (frameGeometry().width() + 30);
        move(left < 0 ? 30 : left, 30);
    }
    raise();
    if (!fModule || !fModule->getAddIn())
        UTL::THROW_XAssert();
    fModule->getAddIn()->MenuItemEnable(kShowItem, false);
    for (QWidget* button :
         {static_cast<QWidget*>(fBtn_Create), static_cast<QWidget*>(fBtn_Assign), static_cast<QWidget*>(fBtn_Refresh)})
        button->setEnabled(true);
    UpdateFilterButtons();
}

void TDLG_FlyingMenu::FormHide() {
    if (!fHiddenByModule)
        EnableShowItem();
}

void TDLG_FlyingMenu::FormClose(ECloseAction& /*action*/) {
    EnableShowItem();
}

void TDLG_FlyingMenu::EnableShowItem() {
    if (fModule && fModule->getAddIn())
        fModule->getAddIn()->MenuItemEnable(kShowItem, true);
}

void TDLG_FlyingMenu::RunDisabled(QAbstractButton* button, int command) {
    const BTL::CDisableControl disabled(button);
    fModule->ExecCommand(command, nullptr);
}

void TDLG_FlyingMenu::FilterClicked(QToolButton* button, int command) {
    // The two buttons exclude each other, and both may be up.
    if (button->isChecked()) {
        QToolButton* other =
            button == fBtn_FilterAdd_WithReport ? fBtn_FilterAdd_WithoutReport : fBtn_FilterAdd_WithReport;
        other->setChecked(false);
    }
    RunDisabled(button, button->isChecked() ? command : 29);
}

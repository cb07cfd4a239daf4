#pragma once

#include "Platform/Form.h"
#include "addins/rundo/Module.h"

class QAbstractButton;
class QPushButton;
class QToolButton;

/// The small window that floats over the device list and runs the module's most used commands.
class TDLG_FlyingMenu : public TForm {
    Q_OBJECT
public:
    explicit TDLG_FlyingMenu(QObject* owner = nullptr);

    void SetModule(P_RU::IModule* module) { fModule = module; }
    /// Sets the two filter buttons from the check marks of the module's menu items 9 and 10, while the window shows
    /// or the module has hidden it.
    void UpdateFilterButtons();
    /// Hides the window for a while; its menu item stays off.
    void HideByModule();
    /// Shows the window over the list, which keeps the keyboard.
    void ShowBeside(QWidget* list);

    QPushButton* fBtn_Create;
    QPushButton* fBtn_Assign;
    QPushButton* fBtn_List;
    QToolButton* fBtn_Refresh;
    QToolButton* fBtn_Update;
    QToolButton* fBtn_FilterAdd_WithoutReport;
    QToolButton* fBtn_FilterAdd_WithReport;

protected:
    void FormShow() override;
    void FormHide() override;
    void FormClose(ECloseAction& action) override;

private:
    /// Runs a command with the button disabled meanwhile, whatever way the command ends.
    void RunDisabled(QAbstractButton* button, int command);
    /// A filter button that was pressed down shows its devices; one that was released shows all again.
    void FilterClicked(QToolButton* button, int command);
    void EnableShowItem();

    P_RU::IModule* fModule = nullptr;
    bool fFirstShow = true;
    bool fHiddenByModule = false;
};

/// The floating window, made with the module and freed before the module lets go of its host.
extern P_RU::GPackageCreator<TDLG_FlyingMenu> gDLG_FlyingMenu;

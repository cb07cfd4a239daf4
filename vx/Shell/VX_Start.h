#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_Form.h"

namespace Ui {
class VX_Start;
}

/// The main window: the menus and a row of large buttons, from which the user opens every area of the system.
class TVX_Start : public TBase_Form {
    Q_OBJECT
public:
    explicit TVX_Start(QObject* owner = nullptr);
    ~TVX_Start() override;

    /// After a login: applies the options, preloads modules and loads the add-ins.
    void AfterConstruction() override;
    void BeforeDestruction() override;

    void ExecuteSupportDLG();
    /// True when the user has confirmed the options.
    bool ExecuteOptionsDLG();
    void ExecuteAddInsDLG();
    void ExecuteConflictsDLG();
    void ShowTesterList();
    /// The number of testers found, or -1 when the user may not test.
    int ExecuteTesterDetection(bool force, bool show);

    void HideStartDLG();
    /// The window stays hidden behind a list that is open.
    void ShowStartDLG();
    bool IsStartDialogHidden() const { return fStartPageHidden; }

    /// Saves the options and frees report jobs, add-ins and modules; at most once.
    void ReleaseProgramItems();

    bool InsertMenuItemW(QAction* item, KW::EMenuGroup group) override;
    void RemoveMenuItem(QAction* item) override;
    void UpdateControls() override;
    /// Nothing shows the window while the start page is hidden.
    void Show() override;

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ConnectLists();
    void ConnectCommands();
    void ConnectWebAddresses();
    void SetUpMenus();
    void SetUpButtons();
    void UpdateCaptions();
    void UpdateAddInMenus();
    void UpdateUserMenus();
    void LoadAddIns();
    bool HasAddIns() const;
    void OpenExternalApp();

    std::unique_ptr<Ui::VX_Start> fUi;
    bool fReleased = false;
    bool fStartPageHidden = false;
};

extern TVX_Start* VX_Start;
extern BTL::GAuto_FormCreator<TVX_Start> gVX_Start;

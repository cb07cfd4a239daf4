#pragma once

#include "AddIn/Framework/MenuItem.h"

#include <array>
#include <functional>

namespace Quenta {

/// The add-in's menu items: its submenu and its settings in the main window and the device list, and the change
/// of the test kind in the test-report list, which is shown only while that list is narrowed.
class CCmdReceiver : public AW::ACommandReceiver {
public:
    enum ECommand {
        kCMD_Menu = 200,
        kCMD_Info = 201,
        kCMD_Manual = 203,
        kCMD_Help = 204,
        kCMD_Settings = 205,
        kCMD_ChangeTestKind = 206,
    };

    /// Every command goes to `execute` first, which hands back those that it does not handle itself.
    explicit CCmdReceiver(std::function<void(int command)> execute) : fExecute(std::move(execute)) {}
    ~CCmdReceiver() override;

    void BuildAddInMenu();
    void ShowChangeItem(bool show);
    void ExecuteMenuCommand(int command);

    void OnCommand(int command) override { fExecute(command); }

private:
    std::function<void(int)> fExecute;
    // The submenu and its three items, in the main window and in the device list.
    std::array<AW::CMenuItem*, 4> fStart{};
    std::array<AW::CMenuItem*, 4> fDevices{};
    AW::CMenuItem* fStartSettings = nullptr;
    AW::CMenuItem* fDeviceSettings = nullptr;
    AW::CMenuItem* fChangeItem = nullptr;
};

} // namespace Quenta

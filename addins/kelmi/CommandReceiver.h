#pragma once

#include "AddIn/Framework/MenuItem.h"

#include <QObject>

#include <cstdint>

namespace KL {

/// Hangs the add-in's menu into the device list and the installation-report list, and carries out its commands.
class CCommandReceiver : public AW::ACommandReceiver {
public:
    enum ECommand {
        kCMD_ReadMe = 1,
        kCMD_TestedRecently = 2,
        kCMD_DueSoon = 3,
        kCMD_Overdue = 4,
        kCMD_DeviceTree = 5,
        kCMD_NotRetired = 6,
        kCMD_DeviceParams = 7,
        kCMD_InstRepDueSoon = 8,
        kCMD_InstRepParams = 9,
    };

    ~CCommandReceiver() override;

    void Start() { BuildMenus(); }
    /// Builds the menus while the setting "Active" is on, and removes them while it is off.
    void BuildMenus();
    void ReleaseMenus();
    void Execute(int command);

    void OnCommand(int command) override { Execute(command); }

private:
    void ToggleDeviceTree();
    void ChangeParameters(bool (*execute)());
    /// Shows why the host refused a filter.
    static void Report(bool built);

    bool fBuilt = false;
    AW::CMenuItem* fDeviceMenu = nullptr;
    AW::CMenuItem* fInstRepMenu = nullptr;
    AW::CMenuItem* fDeviceTreeItem = nullptr;
    std::int64_t fDeviceId = -1;
    /// Work that must wait until the click that asked for it has ended goes when the receiver does.
    QObject fPending;
};

} // namespace KL

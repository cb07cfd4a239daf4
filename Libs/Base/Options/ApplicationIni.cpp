#include "Base/Options/ApplicationIni.h"

#include "BTL/Folders.h"
#include "BTL/Ini.h"

const VXB::CApplicationIni& VXB::CApplicationIni::Get() {
    static const CApplicationIni installed = [] {
        CApplicationIni settings;
        settings.Read();
        const BTL::AIni ini(BTL::GetProductPath() + "Application.ini", "Product");
        settings.ElecInstModule = ini.ReadBool("ElecInstModule", settings.ElecInstModule);
        settings.VDE0100Reports = ini.ReadBool("VDE0100Reports", settings.VDE0100Reports);
        settings.ToolBar = ini.ReadBool("ToolBar", settings.ToolBar);
        settings.TrayIcon = ini.ReadBool("TrayIcon", settings.TrayIcon);
        return settings;
    }();
    return installed;
}

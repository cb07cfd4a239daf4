#pragma once

#include "BTL/ApplicationIni.h"

namespace VXB {

/// Application.ini with the switches of this product, which stand in its section [Product].
class CApplicationIni : public BTL::CApplicationIni {
public:
    /// The record of this installation, read at the first call.
    static const CApplicationIni& Get();

    /// Whether electrical installations are offered.
    bool ElecInstModule = true;
    bool VDE0100Reports = true;
    /// Whether the main window has its large buttons.
    bool ToolBar = true;
    bool TrayIcon = false;
};

} // namespace VXB

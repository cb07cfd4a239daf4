#include "modules/Devices/Lists.h"

#include "Base/Forms/Base_DbLST.h"
#include "Base/Options/Options.h"
#include "Base/Services/FormService.h"
#include "Data/Controls/TCTL_DBGrid.h"
#include "Model/Device.h"
#include "Platform/Events.h"
#include "RO/Database.h"
#include "VXRO/Classes.h"

#include <QMenuBar>

namespace DEV {
namespace {

Variant ValueOf(const TField& cell, int row, const QString& field) {
    return cell.DataSet()->ValueAt(row, *cell.DataSet()->FieldByName(field));
}

} // namespace

RO::ADatabase& Database() {
    return *VX::AFormService::Get().GetRoDB();
}

void RefreshLists() {
    for (const int classNo : {VXRO::kDevice, VXRO::kDeviceDueDate, VXRO::kTestReport}) {
        TCTL_Query* rows = Database().getMainDataSet(classNo);
        if (!rows || rows->State() != kDS_Browse)
            continue;
        const DB::TID current = rows->GetCurrID();
        rows->Refresh();
        // A device that is no longer due may have left the filter, but the next command still means this one.
        if (current != 0 && current != rows->GetCurrID())
            rows->ForceLocateID(current);
    }
}

void RefreshListsSoon(QObject* context) {
    static bool pending = false;
    if (!std::exchange(pending, true))
        Platform::Defer(context, [] {
            pending = false;
            RefreshLists();
        });
}

void Chain(TDataSetEvent& event, TDataSetEvent handler) {
    event = [first = event, handler](TDataSet* dataSet) {
        if (first)
            first(dataSet);
        handler(dataSet);
    };
}

QMenu* AddTestMenu(TBase_DbLST& list) {
    auto* menu = new QMenu("&Prüfung", &list);
    menu->setObjectName("fMenu_Testing");
    list.MainMenu()->insertMenu(list.MainMenu()->actions().value(1), menu);
    return menu;
}

void AddListLinks(TBase_DbLST& list) {
    const std::tuple<VX::EModuleDialog, const char*, const char*> links[] = {
        {VX::kMD_Devices, "&Arbeitsmittel", "Ctrl+G"},          {VX::kMD_DueDates, "&Termine", "Ctrl+Shift+R"},
        {VX::kMD_TestReports, "Prüf&berichte", "Ctrl+Shift+B"}, {VX::kMD_DevTypes, "Arbeitsmittelt&ypen", "Ctrl+T"},
        {VX::kMD_TestSpecs, "&Prüfvorschriften", ""},
    };
    for (const auto& [dialog, caption, shortcut] : links)
        if (dialog != list.ModuleDialogNo())
            list.AddListLink(caption, dialog, shortcut);
}

void MarkDueDates(TCTL_DBGrid& grid, const QString& dateField, const QString& statusField) {
    grid.OnCellStyle = [=](int row, const TField& cell, CCellStyle& style) {
        const VX::COptions& options = VX::COptions::Values;
        if (!statusField.isEmpty() && ValueOf(cell, row, statusField).ToInt() == VXRO::kDeviceStatus_Retired) {
            if (options.Rejected_Active)
                style = {options.Rejected_BrushColor, options.Rejected_FontColor};
        } else if (cell.FieldName == dateField) {
            options.SetDueDateColorIn(style, ValueOf(cell, row, dateField).ToDate());
        }
    };
}

void MarkFailedReports(TCTL_DBGrid& grid) {
    grid.OnCellStyle = [](int row, const TField& cell, CCellStyle& style) {
        if (cell.FieldName == "L_FINAL_RSLT" && ValueOf(cell, row, "FINAL_RSLT").ToInt() != VXRO::kFR_Passed)
            style = {{}, QColor(0xb3, 0x26, 0x1e), true};
    };
}

} // namespace DEV

#include "addins/gorvel/Module.h"

#include "AddIn/Framework/AddIn.h"

namespace Gorvel {
namespace {

TDataSet* gDataSet = nullptr;
QMenuBar* gMainMenu = nullptr;

int Send(const QString& message, void* data) {
    return AW::AAddIn::SendTo(kHazardModule, message, data);
}

} // namespace

int HA_GetOpenMode() {
    int mode = 0;
    Send("GetOpenMode", &mode);
    return mode;
}

TDataSet* HA_GetDataSet() {
    if (!gDataSet)
        Send("DataSet", &gDataSet);
    return gDataSet;
}

QMenuBar* HA_GetMainMenu() {
    if (!gMainMenu)
        Send("MainMenu", &gMainMenu);
    return gMainMenu;
}

void HA_SetFocus() {
    Send("SetFocus", nullptr);
}

bool HA_GetSQLIsSorted() {
    bool sorted = false;
    Send("GetSQLIsSorted", &sorted);
    return sorted;
}

void HA_SetSQLSorting(const QString& sorting) {
    QString copy = sorting;
    Send("SetSQLSorting", &copy);
}

QString HA_GetSQLSorting() {
    QString sorting;
    Send("GetSQLSorting", &sorting);
    return sorting;
}

void HA_Refresh() {
    Send("FilterRefresh", nullptr);
}

void HA_Forget() {
    gDataSet = nullptr;
    gMainMenu = nullptr;
}

} // namespace Gorvel

#pragma once

#include <QString>

class QMenuBar;
class TDataSet;

/// The hazard-analysis list belongs to the hazard-assessment module, which the add-in reaches only by messages. A
/// module that is not loaded leaves every answer at its start: 0, false, empty or null.
namespace Gorvel {

inline const QString kHazardModule = "HOLVEN::RUNDO";

int HA_GetOpenMode();
/// Asked until the module has answered once.
TDataSet* HA_GetDataSet();
QMenuBar* HA_GetMainMenu();
void HA_SetFocus();
bool HA_GetSQLIsSorted();
void HA_SetSQLSorting(const QString& sorting);
QString HA_GetSQLSorting();
/// Sends "FilterRefresh": the module's list shows a new sorting only after it.
void HA_Refresh();
/// Forgets the answers kept; the next questions go to the module again.
void HA_Forget();

} // namespace Gorvel

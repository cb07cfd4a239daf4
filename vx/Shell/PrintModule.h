#pragma once

#include "Report/Manager.h"

namespace VX {

/// The report managers that the main program itself needs. Each is made on first use and lives as long as its dataset.
class CPrintModule {
public:
    /// The menu items that a manager takes over.
    struct CMenus {
        QAction* Manager;
        QAction* Preview;
        QAction* Print;
    };
    enum EConflictPage { kCP_DbConflicts, kCP_RpliConflicts, kCP_DeletedRecords };

    /// Prints the form reports of employees.
    static FR::CManager& GetEmpFormManager(TDataSet* formReports);
    static void InitConflictPage(EConflictPage page, TDataSet* dataSet, const CMenus& menus);
    static void InitBarcodeMenus(const CMenus& menus);
};

} // namespace VX

#pragma once

#include "Base/Forms/Base_Form.h"
#include "Data/DataSetUtilities.h"

class QMenu;
class QToolBar;
class TBase_DB;
class TCTL_DBGrid;

namespace DB {
class CFilterManager;
}
namespace FR {
class CManager;
}

/// What a list tells its base.
struct CDBFormInitData {
    TBase_DB* DataModule = nullptr;
    int FormNo = 0;
    KW::EDialog DialogNo = {};
    /// The number by which its module opens it, or -1.
    int ModuleDialogNo = -1;
};

/// The list window of a data module: menu, tool bar, grid and status line, with the record commands, sorting,
/// finding, filtering and printing. Its caption is the table's plural label. All of it works while it is hidden.
class TBase_DbLST : public TBase_Form {
    Q_OBJECT
public:
    enum EOpenMode { kOM_Closed = 0, kOM_Edit = 1, kOM_Choose = 2 };

    TBase_DbLST(QObject* owner, const CDBFormInitData& init);

    /// The list that was shown last and still is, or null.
    static TBase_DbLST* GetCurDbLST();

    TBase_DB* DataModule() const;
    TDataSet* getDataSet() const;
    int ModuleDialogNo() const;
    EOpenMode GetOpenMode() const;
    DB::CFilterManager* getFilterManager() const;

    /// Shows the list as a chooser that starts on this record; the chosen key, or 0. Also works for a list that is
    /// already shown further down.
    DB::TID ChooseRecordID(DB::TID preselection);
    /// Stores the choice in a key field; false when cancelled.
    bool ChooseRecordAndSetID(TField* field);

    /// The reports behind the print commands.
    FR::CManager* ReportManager();
    void SetVisibleColumnsInDBGrid();

    void UpdateControls() override;

    TCTL_DBGrid* FDBGrid;
    QToolBar* FToolBar;
    QMenu* FMenu_Data;
    /// The sub-menu of the data menu that holds the exports.
    QMenu* FMenu_Export;
    QMenu* FMenu_Extras;

protected:
    /// Adds a command to one of the menus and, with an icon, to the tool bar.
    QAction* AddCommand(QMenu* menu, const QString& name, const QString& caption, std::function<void()> handler,
                        const QString& icon = {}, const QString& shortcut = {});
};

/// The list of a table whose records belong to customers; it can be restricted to one.
class TBase_DbLST_CustOwner : public TBase_DbLST {
    Q_OBJECT
public:
    TBase_DbLST_CustOwner(QObject* owner, const CDBFormInitData& init);

    /// 0 lifts the restriction.
    void SetPrimaryFilter(DB::TID customer, bool refresh = true);
    /// The customer that the list is restricted to, or 0.
    DB::TID GetCurrCustID() const;
    /// A chooser restricted to the customer (0 is all) for its duration.
    virtual DB::TID ChooseRecordID2(DB::TID preselection, DB::TID customer);

protected:
    /// Shows or hides the menu items of the customer filter.
    void EnableCustomerMenu(bool enable);
};

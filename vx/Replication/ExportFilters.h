#pragma once

#include "RO/Transfer/Export.h"
#include "vx/Replication/ReplicationLists.h"

#include <memory>

class QTabWidget;
class QToolButton;
class TDataSource;

namespace DB {
class CFind;
}

/// The data module of the export filters: which data an export takes out of the database. A filter may be linked with
/// one customer and holds an ordered list of items, each an exportable table with an SQL condition on its main view.
class TVX_ExportFilter_DB : public TBase_DB_CustOwner {
    Q_OBJECT
public:
    explicit TVX_ExportFilter_DB(QObject* owner = nullptr);

    void AfterConstruction() override;

    TCTL_Query* Items() const { return fExportFilterItem; }

    /// Fills the catalogue of the exportable tables from the class definitions; answers whether it saved a record.
    bool UpdateExportFilterTables();
    /// The condition that keeps a table to the filter's customer, such as "CUST_ID=17"; empty where none applies.
    QString GetCustomerCondition(DB::TID tableID);
    /// Stores the ini text's condition, narrowed to the customer, as the current item's SQL condition.
    void BuildSqlFilter(const QString& ini);
    /// Numbers the stored items of the current filter 1, 2, 3 ... in their order; answers whether one changed.
    bool RenumberItems();
    /// Moves the current item that many places up (negative) or down in the filter's order, and stays on it.
    void MoveItem(int distance);

    /// Lets the user edit the current item's filter on the table's view; true after OK.
    bool EditIniFilter(DB::TID tableID, bool filterOnly);
    /// Lets the user filter in the table's own list where it has one, else as `EditIniFilter`.
    void EditFilterInTableList(DB::TID tableID);
    /// Rebuilds the conditions of the items whose tables belong to customers, after the customer has changed.
    void UpdateCustomerConditions();
    /// What the current filter selects, one entry per item.
    RO::CIE_ExportFilters GetExportFilters(DB::TID filterID);
    /// Stores the filter and runs the standard export with it; true when a file was written.
    bool Export();

    void PrepareAction() override;
    void CopyDetails(TDataSet* dataSet, DB::TID sourceID) override;
    void BeforePostMasterAndDetails() override;
    void AfterCancelMasterAndDetails() override;
    void CompleteAction(bool ok) override;

private:
    /// The class of a catalogue record, or 0.
    int ClassOfTable(DB::TID tableID);
    /// Puts the items into edit mode and stores a table's filter in the current item.
    void StoreItemFilter(DB::TID tableID, const QString& ini);

    TCTL_Query* fExportFilterItem;
};

/// The export filters; its tables menu leads to the other replication lists.
class TVX_ExportFilter_LST : public TBase_DbLST_CustOwner {
    Q_OBJECT
public:
    explicit TVX_ExportFilter_LST(QObject* owner = nullptr);
};

/// One export filter: its switches, its customer, its items with their conditions, and the export.
class TVX_ExportFilter_DLG : public TBase_DbDLG_PageControl {
    Q_OBJECT
public:
    explicit TVX_ExportFilter_DLG(QObject* owner = nullptr);
    ~TVX_ExportFilter_DLG() override;

protected:
    void FormShow() override;
    void DoBeforeCommit() override;

private:
    TVX_ExportFilter_DB* Module() const;
    /// Runs `handler` unless another handler of the dialog is running.
    void Guarded(const std::function<void()>& handler);
    QWidget* CreateFilterPage();
    QToolButton* AddTool(QWidget* tools, const QString& name, const QString& hint, const QString& icon,
                         std::function<void()> handler);
    void ShowItemDetail();

    void fBtn_SetCustomerClick();
    void fBtn_ClearCustLinkClick();
    /// The table of the current item, 0 without one.
    DB::TID ItemTable() const;

    TDataSource* fItemSource;
    QTabWidget* fPC_Items = nullptr;
    QWidget* fTS_ItemDetail = nullptr;
    TCTL_DBLookupCombo* fCB_Table = nullptr;
    std::unique_ptr<DB::CFind> fFind;
    bool fBusy = false;
};

extern BTL::GAuto_FormCreator<TVX_ExportFilter_DB> gVX_ExportFilter_DB;
extern BTL::GAuto_FormCreator<TVX_ExportFilter_DLG> gVX_ExportFilter_DLG;
extern BTL::GAuto_FormCreator<TVX_ExportFilter_LST> gVX_ExportFilter_LST;

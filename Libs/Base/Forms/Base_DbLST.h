#pragma once

#include "Base/Forms/Base_DbForm.h"
#include "Base/Forms/Base_Form.h"
#include "Data/DataSetUtilities.h"
#include "Rights/Privileges.h"

#include <optional>

class QMenu;
class QTimer;
class QToolBar;
class TBase_DB;
class TBase_DB_CustOwner;
class TCTL_DBGrid;
class TCTL_DBNavigator;

namespace DB {
class CFilterManager;
class CFind;
} // namespace DB
namespace FR {
class CManager;
}
namespace Ui {
class Base_DbLST;
}

/// What a list tells its base. The number by which a module opens it follows from its class.
struct CDBFormInitData {
    TBase_DB* DataModule = nullptr;
    int FormNo = 0;
    /// By default that of the data module.
    KW::EDialog DialogNo = {};
};

/// What a command needs to be enabled. A command with any need also needs the list to show its own rows.
struct CListCommandNeeds {
    /// A current row.
    bool Row = false;
    /// A list that may be changed: not read-only, and its rows can be written.
    bool Writable = false;
    /// A right of the user: on the list's own record class unless `ClassNo` names another one.
    std::optional<UR::ETablePrivilege> Privilege;
    int ClassNo = kListClass;
    /// The right is asked for the current row of the list, whose owner may decide it.
    bool PrivilegeOfRow = false;
    static constexpr int kListClass = -1;
};

/// The list window of a data module: menu, tool bar, grid and status line, with the record commands, sorting,
/// finding, filtering and printing. Its caption is the table's plural label. All of it works while it is hidden.
class TBase_DbLST : public TBase_Form, public TBase_DbForm {
    Q_OBJECT
public:
    TBase_DbLST(QObject* owner, const CDBFormInitData& init);
    ~TBase_DbLST() override;

    void AfterConstruction() override;
    /// Also for a list that is already open. "Schließen" ends it with `kMR_Ok`, Escape with `kMR_Cancel`.
    EModalResult ShowModal() override;

    /// The list that was shown last and still is, or null.
    static TBase_DbLST* GetCurDbLST();

    TBase_DB* DataModule() const;
    TDataSet* getDataSet() const override;
    /// The number by which its module opens it, or -1.
    int ModuleDialogNo() const;
    EOpenMode GetOpenMode() const override;
    bool getCanModify() const override;
    DB::CFilterManager* getFilterManager() const;
    /// The filter, if the list shows that class; else null.
    virtual DB::CFilterManager* GetFilterOf(int classNo) const;
    /// Switches off the commands that add and delete records.
    void SetReadOnly(bool readOnly) override;

    /// Shows the list as a chooser that starts on this record; the chosen key, or 0. Also works for a list that is
    /// already shown further down.
    DB::TID ChooseRecordID(DB::TID preselection);
    bool ChooseRecord(DB::TID& id) override;
    /// Stores the choice in a key field; false when cancelled.
    bool ChooseRecordAndSetID(TField* field);

    /// The reports behind the print commands. Where the program supplies none, it is the list as it is shown.
    FR::CManager* ReportManager();
    /// Offers the visible fields as columns, in the order of the table's definition.
    void SetVisibleColumnsInDBGrid();

    void UpdateControls() override;
    void DoOK() override;
    bool InsertMenuItemW(QAction* item, KW::EMenuGroup group) override;
    /// Whether a list has a place for add-ins' items of that group.
    static bool TakesMenuGroup(KW::EMenuGroup group);
    /// Adds an item to "fMenu_Tables" that closes the list and hands over to another.
    QAction* AddListLink(const QString& caption, int nextDialog, const QString& shortcut = {});

    TDataSource* FDataSource;
    TCTL_DBNavigator* FDBNavigator;
    TCTL_DBGrid* FDBGrid;
    QToolBar* FToolBar;
    QMenu* FMenu_Data;
    // The sub-menus of the data menu; each is hidden while it is empty.
    QMenu* FMenu_Import;
    QMenu* FMenu_Export;
    QMenu* FMenu_Extras;
    QMenu* FMainMenuFilter;
    /// Leads to related lists; hidden while it is empty.
    QMenu* fMenu_Tables;

    using CCommandNeeds = CListCommandNeeds;

protected:
    /// A list whose newest record comes first opens on it, not on the record that was current when it closed.
    bool fOpensOnFirstRow = false;
    /// Adds a command to one of the menus and, with an icon, to the tool bar; it is enabled while its needs are met.
    QAction* AddCommand(QMenu* menu, const QString& name, const QString& caption, std::function<void()> handler,
                        const QString& icon = {}, const QString& shortcut = {}, const CCommandNeeds& needs = {});
    /// Lets a command of the list, its own or one added, be enabled exactly while its needs are met.
    void SetCommandNeeds(QAction* item, const CCommandNeeds& needs);

    void FormShow() override;
    void FormHide() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    virtual void InsertRecord();
    /// What restricts the list, in words; empty when it shows all records.
    virtual QString FilterText() const;
    /// The chooser; a primary filter holds for its duration.
    DB::TID Choose(DB::TID preselection, const std::optional<QString>& primaryFilter);

private:
    class CStandIn;

    void SetUpToolBar();
    void SetUpRecordCommands();
    void SetUpViewCommands();
    void SetUpFilterCommands();
    void SetUpWindowCommands();
    void AddFilterButton(const QString& name, QAction* item);
    void UpdateRecordCommands();
    bool MeetsNeeds(const CCommandNeeds& needs) const;
    void UpdateFilterCommands();
    void UpdateMenus();
    void UpdateStatus();
    /// Reads the rows again unless the data module has just done so; `at`, a row's key, is where the reading stands the
    /// list, 0 its current row.
    void SyncRows(DB::TID at);
    void CountRecords();
    void ShowFilter();

    void OpenCurrentRecord();
    void Import();
    void Export();
    void SortBySelectedField(bool ascending);
    void FilterBySelectedValue(bool keep);
    QString SelectedFieldName() const;
    bool IsOpen() const { return IsVisible() || IsModal(); }
    DB::TID RunChooser(DB::TID preselection);

    std::vector<std::pair<QPointer<QAction>, CCommandNeeds>> fCommandNeeds;
    std::unique_ptr<Ui::Base_DbLST> fUi;
    TBase_DB* fDataModule;
    int fModuleDialogNo;
    DB::CFilterManager* fFilter;
    std::unique_ptr<DB::CFind> fFind;
    std::unique_ptr<FR::CManager> fReports;
    /// The filter's buttons with the menu items whose state they share.
    std::vector<std::pair<QAbstractButton*, QAction*>> fFilterButtons;
    QTimer* fCountTimer;
    /// Empty until the rows have been counted.
    std::optional<int> fCount;
    /// The key that a chooser starts on.
    DB::TID fPreselection = 0;
    DB::TID fChosen = 0;
    bool fChoosing = false;
    bool fReadOnly = false;
    /// The list shows a dataset of its own in place of the data module's.
    bool fOnStandIn = false;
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

    void UpdateControls() override;

protected:
    /// Shows or hides the menu items of the customer filter.
    void EnableCustomerMenu(bool enable);

    void InsertRecord() override;
    QString FilterText() const override;

private:
    TBase_DB_CustOwner* OwnerModule() const;
    QString ConditionOf(DB::TID customer) const;
    void ChooseCustomer();

    QList<QAction*> fCustomerItems;
    QAction* fMenuDelCustFilter;
};

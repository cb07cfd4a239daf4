#pragma once

// The interface of the hazard assessment, an add-in of the second kind: a library that shares the host's libraries and
// exports `CreateModule` alone. The host calls the module through `P_RU::IModule`, and the module calls the host back
// through `P_RU::IAddIn`, which the host implements. Every operation has a body that does nothing, or answers 0, false,
// null or an empty text, so that each side overrides only what it serves.

#include "AddIn/Interface/Events.h"
#include "AddIn/Interface/Numbers.h"

#include <QString>

#include <cstdint>
#include <vector>

class QAction;
class QWidget;
class TBase_Form;
class TCTL_DBGrid;
class TDataSet;
class TForm;

namespace BTL {
class AIni;
}
namespace DB {
class ASQLSelectBuilder;
}

namespace P_RU {

/// What a message "FilterStateGet...At" to the module carries: the entry's index, and its text or number back.
struct CFilterStateQuery {
    int Index = 0;
    QString Text;
    int Value = 0;
};

/// What the module asks of its host. The numbers of menu items are the module's; the host places the items.
class IAddIn {
public:
    virtual ~IAddIn() { fIni = nullptr; }

    virtual QString GetAddInPath() { return {}; }
    /// The name of the logged-in user.
    virtual QString GetUserNameW() { return {}; }
    virtual void SetTesterName(const QString& /*name*/) {}
    virtual void MenuItemVisible(int /*item*/, bool /*visible*/) {}
    virtual void MenuItemEnable(int /*item*/, bool /*enabled*/) {}
    /// Only this sets the mark of an item; a click does not.
    virtual void MenuItemChecked(int /*item*/, bool /*checked*/) {}
    /// A new page of a record dialog that holds the frame; null when the dialog takes none.
    virtual QWidget* AddTabSheet(KW::EDB_Dialog /*dialog*/, QWidget* /*frame*/, const QString& /*caption*/,
                                 int /*position*/) {
        return nullptr;
    }
    virtual bool DeleteTabSheet(KW::EDB_Dialog /*dialog*/, QWidget* /*page*/) { return false; }
    virtual bool SetTabSheetVisibility(KW::EDB_Dialog /*dialog*/, QWidget* /*page*/, bool /*visible*/) { return false; }
    /// The host's window of a dialog number; 2 is the main window.
    virtual TBase_Form* GetFormOf(KW::EDialog /*dialog*/) { return nullptr; }
    virtual TForm* GetFormDlg(KW::EDB_Dialog /*dialog*/) { return nullptr; }
    /// The text of a nine-digit key, with "%s" replaced by the arguments in turn.
    virtual QString IDS(int /*key*/) { return {}; }
    virtual QString IDS(int /*key*/, const QString& /*argument*/) { return {}; }
    virtual QString IDS(int /*key*/, const QString& /*first*/, const QString& /*second*/) { return {}; }
    virtual bool ListRefresh(KW::ETableDialog /*table*/) { return false; }
    /// The host's list window of a table.
    virtual TBase_Form* GetFormW(KW::ETableDialog /*table*/) { return nullptr; }
    /// The condition of the list's filter, empty while it shows all.
    virtual QString GetFilter(KW::ETableDialog /*table*/) { return {}; }
    virtual TDataSet* GetDataSet(KW::ETableDialog /*table*/) { return nullptr; }
    virtual int RecordCount(KW::ETableDialog /*table*/) { return 0; }
    virtual bool LocateRecord(KW::ETableDialog /*table*/, std::int64_t /*id*/) { return false; }
    /// -1 without a current record.
    virtual std::int64_t GetCurrID(KW::ETableDialog /*table*/) { return -1; }
    /// Opens the record dialog of the current record on the named page; true on OK.
    virtual bool EditRecord(KW::ETableDialog /*table*/, const char* /*page*/) { return false; }
    /// -1 when nothing was chosen.
    virtual std::int64_t ChooseRecord(KW::ETableDialog /*table*/) { return -1; }
    virtual bool Refresh(KW::ETableDialog /*table*/) { return false; }
    virtual bool RefreshCurrRec(KW::ETableDialog /*table*/) { return false; }
    virtual TForm* GetActualForm() { return nullptr; }
    virtual void UpdateCurDevDueDates() {}
    virtual void UpdateAllDevDueDates(bool /*ask*/) {}
    virtual void ListOpen(KW::ETableDialog /*table*/) {}
    virtual std::int64_t ListFirst() { return -1; }
    virtual std::int64_t ListNext() { return -1; }
    virtual bool ListEof() { return false; }
    virtual void IniSaveFormParams(TForm* /*form*/) {}
    virtual void IniLoadFormParams(TForm* /*form*/) {}
    BTL::AIni* _getIni() { return fIni; }
    /// The host's item of a module menu item, or null.
    virtual QAction* GetMenuItem(int item) = 0;

protected:
    BTL::AIni* fIni = nullptr;
};

/// The module, as its host drives it.
class IModule {
public:
    virtual ~IModule() = default;

    /// The one module object of the library; null before it is made and after `BeforeUnload`.
    static IModule* GetModule() { return smModule; }

    virtual void AfterLoad() {}
    virtual void BeforeUnload() {}
    virtual void OnOpenDialog(KW::EDialog /*dialog*/) {}
    virtual void OnCloseDialog(KW::EDialog /*dialog*/) {}
    virtual void OnDialogEvent(KW::EDialog /*dialog*/, KW::ERecordDialogEvent /*event*/, std::int64_t /*id*/) {}
    virtual void ExecuteOptionsDialog() {}
    virtual void ExecCommand(int /*command*/, void* /*data*/) {}

    // The list of the hazard analyses, for other add-ins.
    virtual TBase_Form* GetReportListDialog() { return nullptr; }
    virtual TCTL_DBGrid* GetReportListGrid() { return nullptr; }
    virtual DB::ASQLSelectBuilder* GetReportListSQLBuilder() { return nullptr; }
    virtual int GetOpenMode() { return 0; }
    virtual bool GetReportListSQLIsSorted() { return false; }
    virtual void SetReportListSQLSorting(const QString& /*sorting*/) {}
    virtual QString GetReportListSQLSorting() { return {}; }
    virtual void TableHARefresh() {}
    virtual bool FilterIsEmpty() { return false; }
    virtual QString FilterCurrName() { return {}; }
    virtual void FilterRefresh() {}
    virtual void FilterClear() {}
    virtual void FilterApply() {}
    virtual int FilterExpressionCount() { return 0; }
    virtual QString FilterStateGetFieldNameAt(int /*index*/) { return {}; }
    virtual QString FilterStateGetValueAt(int /*index*/) { return {}; }
    virtual QString FilterStateGetExpCompareAt(int /*index*/) { return {}; }
    virtual int FilterStateGetExpTypeAt(int /*index*/) { return 0; }
    virtual QString FilterStateGetExpJoinAt(int /*index*/) { return {}; }
    virtual int FilterStateGetGroupIdAt(int /*index*/) { return 0; }
    /// Index and tag.
    virtual void FilterStateSetTagAt(std::vector<int>* /*indexAndTag*/) {}
    /// Field, value, compare text, type, join, group id; a seventh text is not read.
    virtual bool FilterAddExpression(std::vector<QString>* /*expression*/) { return false; }
    virtual void FilterClearExpressions() {}
    virtual void FilterSetPrimaryFilter(const QString& /*condition*/) {}
    virtual QString FilterGetPrimaryFilter() { return {}; }
    virtual void FilterClearPrimaryFilter() {}

    // The device list and its record dialog.
    virtual bool DeviceDLG_Open() { return false; }
    virtual void DeviceRUNDOList_Activate() {}
    virtual void DeviceRUNDOList_Deactivate() {}
    /// Runs the chain of list windows from `number`; afterwards `number` is the one it ended with.
    virtual void DlgListLoop(int& /*number*/, TBase_Form* /*current*/) {}
    virtual void FlyingMenuClose() {}
    virtual void ChangeCancelled() {}
    virtual TBase_Form* GetDialog(int /*number*/) { return nullptr; }

    virtual IAddIn* getAddIn() { return nullptr; }
    /// Owned from now on.
    virtual void setAddIn(IAddIn* /*addIn*/) {}
    virtual BTL::AIni* getIni() { return nullptr; }
    /// Not owned.
    virtual void setIni(BTL::AIni* /*ini*/) {}
    virtual bool getFrameHAListIsVisible() { return false; }

protected:
    inline static IModule* smModule = nullptr;
};

/// The library's one export.
using TCreateModule = IModule*();
inline constexpr char kCreateModule[] = "CreateModule";

} // namespace P_RU

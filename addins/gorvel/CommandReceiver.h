#pragma once

#include "AddIn/Framework/MenuItem.h"
#include "Platform/Form.h"

#include <QPointer>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QMenuBar;
class TDataSet;
class TDLG_FilterBase;
class TDLG_FindBase;
class TDLG_SortExpert;

namespace Gorvel {

class CCommandReceiver;

/// The top-level item of a menu bar by its component name, whatever the case; null when there is none.
QAction* TopLevelItem(const QMenuBar* menu, const QString& name);

enum ECommand : int {
    kCMD_Info = 1,
    kCMD_Help = 2,
    kCMD_Options = 3,
    kCMD_SaveSorting = 4,
    kCMD_Filter = 5,
    kCMD_Sort = 6,
    kCMD_Find = 7,
    kCMD_RemoveAllTasks = 8,
    kCMD_RemoveTasksOfKind = 9,
    kCMD_AddTaskToAllTypes = 10,
    kCMD_TagNo = 11,
    kCMD_TagNoDel = 12,
    /// A list has no assistant of that kind.
    kCMD_None = -1,
};

/// What a list's receiver is made of: the list, the commands of its assistants, and the makers of its forms.
struct CListRow {
    KW::EDialog ListKey;
    KW::ETableDialog Table;
    int FilterCommand = kCMD_None;
    int SortCommand = kCMD_Sort;
    int FindCommand = kCMD_None;
    std::unique_ptr<TDLG_FindBase> (*CreateFind)() = nullptr;
    std::unique_ptr<TDLG_FilterBase> (*CreateFilter)() = nullptr;
};

/// Gives the window of a list the keyboard back.
void FocusForm(TForm* form);

/// The assistants of one list of the host: it owns the list's filter, sort and find forms, hangs their menu items
/// into the list while it is open, keeps its sorting from one run to the next, and opens the filter assistant again
/// where the user left it open. Each form is made when it is first needed and then kept: making them all with the
/// receivers would have the host build every served list at the program's start.
class ASubCommandReceiver {
public:
    ASubCommandReceiver(CCommandReceiver& receiver, const CListRow& row);
    virtual ~ASubCommandReceiver();

    virtual void FocusList();
    /// The window of the list, or null while there is none.
    virtual QWidget* ListWindow();
    /// Prepares what a subclass keeps beside the forms, which come when first needed.
    virtual void CreateForms() {}
    virtual void OnOtherCommand(int /*command*/) {}
    virtual void AddMenuItems() {}
    virtual void ShowFilterAtStart();
    virtual void CloseFilter();
    /// A top-level item of the list's main menu by its component name, whatever the case; null when there is none.
    virtual QAction* FindMainMenuItem(const QString& name);
    /// Gives the list its saved sorting before it reads its rows, which it then reads once, in that order; the list
    /// goes to the row it is asked to open on by itself.
    virtual void PrepareSorting(KW::ETableDialog table);
    /// Gives the list that is shown its saved sorting, where it has not taken it before its rows were read.
    virtual void RestoreSorting(KW::ETableDialog table);
    virtual void SaveSorting(KW::ETableDialog table);

    /// Ends the construction; each most derived constructor calls it.
    void Initialize();
    void OnListPreparing();
    void OnListOpened();
    void OnListClosed();
    void OnCommand(int command);
    /// Opens the filter assistant; only where the user has asked for it does it take the keyboard from the list.
    void ShowFilter(bool takeKeyboard);
    /// While suspended, the list's opening and closing change nothing.
    void SetSuspended(bool suspended) { fSuspended = suspended; }

    bool HasFilterForm() const { return fRow.CreateFilter != nullptr; }
    bool IsFilterVisible() const;
    void HideFilterForm();
    bool IsFilterHiddenByProgram() const;
    void ShowFilterForm();

    KW::ETableDialog Table() const { return fRow.Table; }
    KW::EDialog ListKey() const { return fRow.ListKey; }
    /// The forms of the list, made on the first call; null for one that the list does not have.
    TDLG_SortExpert* SortForm();
    TDLG_FindBase* FindForm();
    TDLG_FilterBase* FilterForm();

protected:
    /// A menu item of the list that goes when the list closes.
    AW::CMenuItem* Keep(AW::CMenuItem* item);
    /// A separator line in a menu of the host that goes when the list closes.
    void KeepSeparator(QAction* separator);
    /// The component name of an item of this list: the base name, "_" and the list's number.
    QString NameFor(const QString& base) const;
    /// An item that no menu holds yet, named for this list.
    AW::CMenuItem* NewItem(int command, const QString& caption, const QString& name);
    /// Whether the list still has the sorting it had when it first opened, its table's default, which counts as
    /// unsorted: only that gives way to a saved sorting.
    bool HasDefaultSorting(const QString& current);
    /// The saved sorting that replaces the list's current one; empty where it keeps its own.
    QString SortingToRestore(const QString& current, const TDataSet* dataSet, KW::ETableDialog table);
    /// The window in which the host places the list's own top-level items; none for a list that is not the host's.
    virtual KW::EDialog MenuDialog() const { return fRow.ListKey; }

    CCommandReceiver& fReceiver;
    CListRow fRow;
    std::unique_ptr<TDLG_SortExpert> fSortForm;
    std::unique_ptr<TDLG_FindBase> fFindForm;
    std::unique_ptr<TDLG_FilterBase> fFilterForm;
    bool fFilterAtStart = false;

private:
    void BuildMenus();
    void RemoveMenus();
    void AddSortMenu();
    void AddFindMenu();
    void AddFilterMenu();
    /// Puts an item with its separator at the top of one of the host's main menus; none where the menu is missing.
    AW::CMenuItem* AddFirstItem(const QString& hostMenu, int command, const QString& caption, const QString& name,
                                const std::optional<QKeySequence>& shortcut = std::nullopt);
    void ShowHostSort();

    AW::CMenuItem* fSortMenu = nullptr;
    /// The list's own Sort menu, hidden while the add-in's stands in its place.
    QPointer<QAction> fHostSort;
    AW::CMenuItem* fFilterItem = nullptr;
    AW::CMenuItem* fFindItem = nullptr;
    std::vector<AW::CMenuItem*> fMenuItems;
    std::vector<QPointer<QAction>> fSeparators;
    /// The host sorts a list by its table's default until someone chooses another; that counts as unsorted.
    std::optional<QString> fDefaultSorting;
    bool fSuspended = false;
};

/// Receives every menu command of the add-in, keeps the stack of the host's open lists and the receivers of the
/// served ones, and puts the switch of the setting SaveSorting into the host's Extras menu.
class CCommandReceiver : public AW::ACommandReceiver {
public:
    CCommandReceiver();
    ~CCommandReceiver() override;

    void OnCommand(int command) override;

    void CreateReceivers();
    void DeleteReceivers();
    void AddSaveSortingItem();
    void RemoveSaveSortingItem();

    /// A dialog other than 0 goes on top unless it is there already; 0 takes the top away.
    void SetCurrentList(KW::EDialog dialog);
    KW::EDialog GetCurrentList() const { return fOpenLists.empty() ? KW::kDLG_None : fOpenLists.back(); }
    /// Null for a list that is not served.
    ASubCommandReceiver* ReceiverOf(KW::EDialog dialog) const;
    const std::map<KW::EDialog, std::unique_ptr<ASubCommandReceiver>>& Receivers() const { return fReceivers; }

private:
    AW::CMenuItem* fSaveSortingItem = nullptr;
    QPointer<QAction> fSaveSortingSeparator;
    std::deque<KW::EDialog> fOpenLists;
    std::map<KW::EDialog, std::unique_ptr<ASubCommandReceiver>> fReceivers;
};

} // namespace Gorvel

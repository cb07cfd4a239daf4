#pragma once

#include "AddIn/Framework/Proxy.h"
#include "AddIn/Interface/Functions/MenuItem.h"

namespace AW {

class CMenuItem;

/// Handles the commands of an add-in's menu items.
class ACommandReceiver {
public:
    virtual ~ACommandReceiver() = default;

    virtual void OnCommand(int /*command*/) {}
    virtual void OnMenuItemClick(CMenuItem* /*item*/, int command) { OnCommand(command); }
};

/// An entry in a menu of the host, for as long as this object lives. One with sub-entries reports its command when
/// its menu opens.
class CMenuItem : public AProxy {
public:
    explicit CMenuItem(KW::ALink* link = nullptr);
    /// Stands in no menu unless both window and group are given. The receiver may be null.
    CMenuItem(ACommandReceiver* receiver, int command, const QString& caption, KW::EDialog dialog = KW::kDLG_None,
              KW::EMenuGroup group = KW::kMG_None);

    static void RegisterExportFunktions(KW::CFunctionExportMap& map);

    // The caller frees what these two make, or leaves that to the add-in's end.
    static CMenuItem* Create(ACommandReceiver* receiver, int command, const QString& caption, KW::EDialog dialog,
                             KW::EMenuGroup group);
    CMenuItem* AddNew(ACommandReceiver* receiver, int command, const QString& caption);
    /// Appends a separator line: an entry without receiver, command 0 and the caption "-".
    CMenuItem* AddSeparator();
    /// Removes and frees an item, which may be null. The proxies of its sub-entries stay valid.
    static void FreeIfUnowned(CMenuItem* item);

    /// False when the window has no place for that group.
    bool InsertIn(KW::EDialog dialog, KW::EMenuGroup group);
    void Add(CMenuItem* child);
    /// For its name, icon and position; see Platform/Menu.h.
    QAction* GetMenuItem() const;
    QObject* GetOwner() const;
    int GetCommand() const;
    void SetCommand(int command);
    void SetCaption(const QString& caption);
    bool IsChecked() const;
    /// Only this changes the mark; a click does not.
    void SetChecked(bool checked);
    void SetDefault(bool isDefault);
    void SetVisible(bool visible);
    void SetEnabled(bool enabled);
    void SetShortCut(const QKeySequence& shortcut);

private:
    void Click();

    ACommandReceiver* fReceiver = nullptr;
};

} // namespace AW

#pragma once

#include <QString>

#include <functional>

class QAction;
class QMenu;
class TCTL_DBGrid;

/// What the tool buttons and menu items of the tool's grids do, and how its menus get their items.
namespace ZLM {

/// Sorts by the current column, as a click on its header does; nothing without one.
void SortByCurrentField(TCTL_DBGrid& grid, bool ascending);
/// Lets the user search, starting in the current column; `next` finds the next row as F3 does. Nothing while the
/// grid shows no rows.
void FindInCurrentField(TCTL_DBGrid& grid, bool next = false);

/// An item of the menu that runs `work`; `keys` is its shortcut, if any.
QAction* AddMenuItem(QMenu* menu, const QString& caption, std::function<void()> work, const QString& keys = {});

} // namespace ZLM

#pragma once

#include <QMenu>

#include <functional>

namespace DB {
class CFilterManager;
}
class TCTL_DBGrid;

namespace ZLM {

/// The menu "&Filtern" of a list with a grid, over the list's filter; its items also serve the tool buttons.
class CFilterMenu : public QMenu {
    Q_OBJECT
public:
    /// `filter` gives the list's present filter, null while the list shows nothing.
    CFilterMenu(std::function<DB::CFilterManager*()> filter, TCTL_DBGrid* grid, QWidget* owner);

    QAction* fEdit;
    QAction* fFilterAnd;
    QAction* fFilterOr;
    QAction* fDropLast;
    QAction* fClear;

private:
    void Change(const std::function<void(DB::CFilterManager&)>& change);
    void FilterCurrentField(bool orJoined);

    std::function<DB::CFilterManager*()> fFilter;
    TCTL_DBGrid* fGrid;
};

} // namespace ZLM

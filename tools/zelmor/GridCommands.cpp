#include "tools/zelmor/GridCommands.h"

#include "DB/Filter/Find.h"
#include "Data/Controls/TCTL_DBGrid.h"
#include "Platform/Events.h"

#include <QMenu>

namespace ZLM {

void SortByCurrentField(TCTL_DBGrid& grid, bool ascending) {
    if (const TField* field = grid.SelectedField())
        grid.OrderBy(*field, ascending);
}

void FindInCurrentField(TCTL_DBGrid& grid, bool next) {
    TDataSet* rows = grid.DataSet();
    if (!rows)
        return;
    const QString field = grid.SelectedField() ? grid.SelectedField()->FieldName : QString();
    DB::CFind find(rows);
    next ? find.ExecuteNext(field) : find.Execute(field);
}

QAction* AddMenuItem(QMenu* menu, const QString& caption, std::function<void()> work, const QString& keys) {
    auto* item = menu->addAction(caption);
    if (!keys.isEmpty())
        item->setShortcut(QKeySequence(keys));
    Platform::SetOnClick(item, std::move(work));
    return item;
}

} // namespace ZLM

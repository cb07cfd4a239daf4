#include "BTL/Controls/GridCellSearch.h"

#include "BTL/Controls/DLG_EditString.h"
#include "Platform/MessageBox.h"

#include <QTableWidget>

namespace BTL {

bool CGridCellSearch::Execute() {
    const auto dialog = Platform::Create<TDLG_EditString>();
    QString text = Text;
    if (!dialog->Execute("Suchen", text))
        return false;
    Text = text;
    return Search();
}

bool CGridCellSearch::Repeat() {
    return Text.isEmpty() ? Execute() : Search();
}

bool CGridCellSearch::Search() {
    const int rows = fGrid->rowCount(), columns = fGrid->columnCount();
    const int cells = rows * columns;
    const int current = fGrid->currentRow() < 0 ? -1 : fGrid->currentRow() * columns + fGrid->currentColumn();
    for (int step = 1; step <= cells; ++step) {
        const int cell = (current + step + cells) % cells;
        const QTableWidgetItem* item = fGrid->item(cell / columns, cell % columns);
        if (item && item->flags().testFlag(Qt::ItemIsEnabled) && item->text().contains(Text, Qt::CaseInsensitive)) {
            fGrid->setCurrentCell(cell / columns, cell % columns);
            fGrid->scrollToItem(item);
            return true;
        }
    }
    Platform::ShowInformation(QString("„%1“ wurde nicht gefunden.").arg(Text));
    return false;
}

} // namespace BTL

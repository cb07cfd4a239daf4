#pragma once

#include <QString>

class QTableWidget;

namespace BTL {

/// Finds a text in the cells of a grid, ignoring case, and makes the first cell after the current one that holds it
/// current, going on from the top at the end. Cells that cannot be chosen are passed over.
class CGridCellSearch {
public:
    explicit CGridCellSearch(QTableWidget* grid) : fGrid(grid) {}

    /// Asks what to look for, then searches; true when a cell was found.
    bool Execute();
    /// Searches for the last text again, or asks at first.
    bool Repeat();

    QString Text;

private:
    bool Search();

    QTableWidget* fGrid;
};

} // namespace BTL

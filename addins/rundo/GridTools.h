#pragma once

#include <QString>

class QBoxLayout;
class TCTL_DBGrid;
class TCTL_DBNavigator;

namespace P_RU {

/// How the sort buttons of a grid order its rows by the column that the user has chosen.
enum class EGridSort {
    /// One button; a second click on the same column turns the order round.
    kToggle,
    /// One button for each direction, enabled while a column is chosen.
    kAscendingAndDescending,
};

/// Adds find, find-again and sort buttons for the grid to the bar. Finding searches the chosen column, or the first
/// shown one; the buttons' names ("fBtn_Find", "fBtn_FindNext", "fBtn_Sort" or "fBtn_SortAsc" and "fBtn_SortDesc")
/// end in the suffix.
void AddGridTools(QBoxLayout* bar, TCTL_DBGrid* grid, EGridSort sort, const QString& suffix = {});

/// The keys Insert and Delete in the grid press the navigator's buttons of the same names, while they are offered.
void LinkGridKeys(TCTL_DBGrid* grid, TCTL_DBNavigator* navigator);

} // namespace P_RU

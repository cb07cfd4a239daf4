#pragma once

#include "Data/Controls/TCTL_DBNavigator.h"

#include <memory>

class TCTL_DBGrid;
class TCTL_Query;

namespace DB {
class CFind;
}

/// The row above a grid of the employee's dialog: a navigator, and buttons that find and sort by the current column.
class TGridTools : public QWidget {
public:
    explicit TGridTools(TCTL_DBGrid* grid);
    ~TGridTools() override;

    TCTL_DBNavigator* const Navigator;

private:
    void AddButton(const QString& hint, const QString& icon, std::function<void(const TField&)> handler);

    TCTL_DBGrid* fGrid;
    std::unique_ptr<DB::CFind> fFind;
};

/// One list of an employee's file, such as the trainings: an overview, and a page on which its row is edited.
class TDossierPage : public QWidget {
public:
    /// Takes over `entry`, the form of one row.
    TDossierPage(TCTL_Query* rows, QWidget* entry);

    TCTL_DBGrid* const Grid;
};

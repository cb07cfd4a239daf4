#pragma once

#include "Data/Controls/TCTL_DBGrid.h"

class QBoxLayout;
class QPushButton;

/// A grid with a column of buttons beside it.
class TGridPanel : public QWidget {
public:
    explicit TGridPanel(QWidget* parent = nullptr);

    /// What a button needs to be enabled.
    enum ENeed : unsigned { kNeedsRow = 1, kNeedsWriting = 2, kNeedsPrior = 4, kNeedsNext = 8 };
    QPushButton* AddButton(const QString& caption, const QString& icon, unsigned needs, std::function<void()> handler);
    /// For one of the buttons added here.
    void SetNeeds(QPushButton* button, unsigned needs);

    TCTL_DBGrid* Grid() const { return fGrid; }
    TDataSource* DataSource() const { return fSource; }

private:
    void UpdateButtons();

    TDataSource* fSource;
    TCTL_DBGrid* fGrid;
    QBoxLayout* fButtonColumn;
    std::vector<std::pair<QPushButton*, unsigned>> fButtons;
};

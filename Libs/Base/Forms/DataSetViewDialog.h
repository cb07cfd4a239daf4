#pragma once

#include "Platform/Form.h"

class QPushButton;
class TCTL_DBGrid;
class TDataSet;
class TDataSource;

/// Shows any dataset as a table, for a look or for choosing a row. The dataset stays its owner's.
class TDB_DataSetViewDialog : public TForm {
    Q_OBJECT
public:
    explicit TDB_DataSetViewDialog(QObject* owner = nullptr);

    /// With `choose` the user confirms a row with "Übernehmen" or leaves with "Abbrechen"; without it there is only
    /// "Schließen". An empty caption keeps "Datenansicht".
    void Init(TDataSet* dataSet, const QString& caption, bool choose);
    /// Shows the dataset modally; true when the user took a row.
    bool Execute();

    TCTL_DBGrid* Grid() const { return fGrid; }
    TDataSource* DataSource() const { return fSource; }

    /// A double click on a row, or Enter in the grid; the dataset stands on that row.
    TNotifyEvent OnRowDblClick;
    /// Each time the viewer appears, after the grid has its columns.
    TNotifyEvent OnViewShow;

protected:
    void FormShow() override;

private:
    TDataSource* fSource;
    TCTL_DBGrid* fGrid;
    QPushButton* fBtn_OK;
    QPushButton* fBtn_Cancel;
};

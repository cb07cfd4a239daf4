#pragma once

#include "AddIn/Interface/Numbers.h"
#include "Platform/Form.h"

#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class TDataSet;

namespace Ui {
class DLG_SortExpert;
}

namespace Gorvel {

/// One entry of a sorting: a column, ascending or descending.
struct CSort_Container {
    QString Column;
    bool Ascending = true;

    bool operator==(const CSort_Container&) const = default;
};
using CSortVector = std::vector<CSort_Container>;

/// Reads order-by text without the keywords, such as "DEV_NO, SERIAL_NO desc".
CSortVector ParseSorting(const QString& sorting);
/// "DEV_NO ASC, SERIAL_NO DESC".
QString BuildSorting(const CSortVector& entries);
/// True when every entry of the text is a column of the dataset, followed by ASC or DESC at most; only such a text
/// may become a list's order.
bool IsSortingOf(const QString& sorting, const TDataSet& dataSet);

} // namespace Gorvel

/// Puts the sorting of a list together from rows of column and direction, and gives it to the list on OK.
class TDLG_SortExpert : public TForm {
    Q_OBJECT
public:
    explicit TDLG_SortExpert(QObject* owner = nullptr);
    ~TDLG_SortExpert() override;

    void SetTableDialog(KW::ETableDialog table) { FTableDialog = table; }
    void Execute();

protected:
    void FormClose(ECloseAction& action) override;

private:
    /// One row of the form: its number, its column and its direction.
    struct CSortComponents {
        QLabel* Number;
        QComboBox* Column;
        QComboBox* Sort;
    };

    void FillColumns();
    void LoadSorting();
    void ApplySorting();
    void AddRow();
    void RemoveRow();
    void RemoveRows();
    void fcxBtn_AddClick();
    void fcxBtn_RemoveClick();
    void OnColumnChange(QComboBox* column);
    void SelectColumn(QComboBox* box, const QString& column);

    std::unique_ptr<Ui::DLG_SortExpert> fUi;
    KW::ETableDialog FTableDialog = KW::kTD_None;
    std::vector<CSortComponents> FRows;
    QString FOldSorting;
};

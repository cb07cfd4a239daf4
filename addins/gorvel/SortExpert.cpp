#include "addins/gorvel/SortExpert.h"

#include "AddIn/Framework/List.h"
#include "AddIn/Framework/ObjectDef.h"
#include "AddIn/Framework/RoDatabase.h"
#include "AddIn/Framework/Utility/AddIn.h"
#include "Data/DataSet.h"
#include "Platform/Events.h"
#include "VXRO/Classes.h"
#include "addins/gorvel/Cardo.h"
#include "addins/gorvel/Module.h"
#include "ui_DLG_SortExpert.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>

namespace Gorvel {
namespace {

enum EDirection { kNone = 0, kAscending = 1, kDescending = 2 };

/// Flags of a field definition that keep a column out of the choice: a counter, attribute 13, and the key of a
/// reference, whose text the main view offers in a column of its own.
constexpr unsigned kCounter = 1u << 8;
constexpr unsigned kAttribute13 = 1u << 13;

bool IsOffered(const AW::CRoFieldDef& def, const TDataSet& dataSet) {
    using D = AW::CRoFieldDef;
    if (def.Flags & (D::kHidden | kCounter | kAttribute13 | D::kHasReference))
        return false;
    const TField* field = def.Name ? dataSet.FindField(*def.Name) : nullptr;
    return field && !field->IsBlob();
}

} // namespace

CSortVector ParseSorting(const QString& sorting) {
    CSortVector entries;
    for (const QString& raw : sorting.split(',', Qt::SkipEmptyParts)) {
        const QString part = raw.trimmed();
        if (part.isEmpty())
            continue;
        const qsizetype blank = part.indexOf(' ');
        if (blank < 0)
            entries.push_back({part, true});
        else
            entries.push_back({part.left(blank).trimmed(), !part.toUpper().contains(" DESC")});
    }
    return entries;
}

QString BuildSorting(const CSortVector& entries) {
    QStringList parts;
    for (const auto& entry : entries)
        parts << entry.Column + (entry.Ascending ? " ASC" : " DESC");
    return parts.join(", ");
}

bool IsSortingOf(const QString& sorting, const TDataSet& dataSet) {
    static const QRegularExpression entry(R"(^\s*([A-Za-z_][\w$]*)(\s+(ASC|DESC))?\s*$)",
                                          QRegularExpression::CaseInsensitiveOption);
    const QStringList parts = sorting.split(',');
    return !sorting.trimmed().isEmpty() && std::ranges::all_of(parts, [&](const QString& part) {
        const auto match = entry.match(part);
        return match.hasMatch() && dataSet.FindField(match.captured(1));
    });
}

} // namespace Gorvel

using namespace Gorvel;

TDLG_SortExpert::TDLG_SortExpert(QObject* owner) : TForm(owner), fUi(std::make_unique<Ui::DLG_SortExpert>()) {
    SetupUi(*fUi);
    HelpContext = 5000;
    SetButtonResult(fUi->fcxBtn_OK, kMR_Ok);
    SetButtonResult(fUi->fcxBtn_Cancel, kMR_Cancel);
    Platform::SetOnClick(fUi->fcxBtn_Add, [this] { fcxBtn_AddClick(); });
    Platform::SetOnClick(fUi->fcxBtn_Remove, [this] { fcxBtn_RemoveClick(); });
    Platform::SetOnClick(fUi->fcxBtn_Help, [this] { AWU::AAddIn::Get().ExecuteHelp(this); });
    QComboBox* column = fUi->fcxCB_Column;
    Platform::Connect(column, &QComboBox::currentIndexChanged, this, [this, column] { OnColumnChange(column); });
    Options().LoadFormPlacement(*this, false);
}

TDLG_SortExpert::~TDLG_SortExpert() = default;

void TDLG_SortExpert::Execute() {
    FillColumns();
    LoadSorting();
    adjustSize();
    if (ShowModal() == kMR_Ok)
        ApplySorting();
    RemoveRows();
    FRows.clear();
}

void TDLG_SortExpert::FormClose(ECloseAction& /*action*/) {
    Options().SaveFormPlacement(*this, false);
}

void TDLG_SortExpert::FillColumns() {
    int classNo = 0;
    TDataSet* dataSet = nullptr;
    if (FTableDialog == KW::kTD_HazardAnalysis) {
        classNo = VXRO::kHazardAnalysis;
        dataSet = HA_GetDataSet();
    } else if (const AW::CLST list(FTableDialog); list.Exists()) {
        classNo = list.GetClassNo();
        dataSet = list.GetDataSet();
    }
    QComboBox* box = fUi->fcxCB_Column;
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItem("-");
    if (!dataSet)
        return;
    VXRO::AwCDatabase database;
    const AW::CRoObjectDef* def = database.GetViewOrObjectDef(classNo);
    if (!def)
        return;
    std::vector<std::pair<QString, QString>> columns;
    for (int number = 0; number < def->FieldCount(); ++number)
        if (const AW::CRoFieldDef& field = def->GetFieldDef(number); IsOffered(field, *dataSet))
            columns.emplace_back(
                field.DisplayLabel && !field.DisplayLabel->isEmpty() ? *field.DisplayLabel : *field.Name, *field.Name);
    std::ranges::sort(columns, [](const auto& a, const auto& b) { return a.first.localeAwareCompare(b.first) < 0; });
    for (const auto& [caption, name] : columns)
        box->addItem(caption, name);
}

void TDLG_SortExpert::LoadSorting() {
    FRows = {{fUi->fL_No, fUi->fcxCB_Column, fUi->fcxCB_Sort}};
    if (FTableDialog == KW::kTD_HazardAnalysis)
        FOldSorting = HA_GetSQLIsSorted() ? HA_GetSQLSorting() : QString();
    else
        FOldSorting = AW::CLST(FTableDialog).GetSQLSorting();

    const CSortVector entries = ParseSorting(FOldSorting);
    fUi->fL_No->setText("1.");
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (index > 0)
            AddRow();
        const CSortComponents& row = FRows[index];
        SelectColumn(row.Column, entries[index].Column);
        row.Sort->setCurrentIndex(entries[index].Ascending ? kAscending : kDescending);
    }
    const bool sorted = !entries.empty();
    if (!sorted) {
        fUi->fcxCB_Column->setCurrentIndex(0);
        fUi->fcxCB_Sort->setCurrentIndex(kNone);
    }
    fUi->fcxCB_Sort->setEnabled(sorted && fUi->fcxCB_Column->currentIndex() > 0);
    fUi->fcxBtn_Remove->setEnabled(sorted);
}

void TDLG_SortExpert::SelectColumn(QComboBox* box, const QString& column) {
    // Exactly as the list spells it; a column that the box does not offer leaves it as it is.
    for (int item = 1; item < box->count(); ++item)
        if (box->itemData(item).toString() == column) {
            box->setCurrentIndex(item);
            return;
        }
}

void TDLG_SortExpert::ApplySorting() {
    CSortVector entries;
    for (const CSortComponents& row : FRows)
        if (row.Column->currentIndex() > 0 && row.Sort->currentIndex() > 0)
            entries.push_back({row.Column->currentData().toString(), row.Sort->currentIndex() != kDescending});
    const QString sorting = BuildSorting(entries);
    if (sorting == FOldSorting)
        return;
    // A new sorting shows at once.
    if (FTableDialog == KW::kTD_HazardAnalysis) {
        HA_SetSQLSorting(sorting);
        HA_Refresh();
    } else {
        const AW::CLST list(FTableDialog);
        list.SetSQLSorting(sorting);
        list.Refresh();
    }
}

void TDLG_SortExpert::AddRow() {
    auto* grid = static_cast<QGridLayout*>(fUi->fPanel_Rows);
    const int number = static_cast<int>(FRows.size()) + 1;
    CSortComponents row{new QLabel(QString::number(number) + "."), new QComboBox, new QComboBox};
    for (int item = 0; item < fUi->fcxCB_Column->count(); ++item)
        row.Column->addItem(fUi->fcxCB_Column->itemText(item), fUi->fcxCB_Column->itemData(item));
    for (int item = 0; item < fUi->fcxCB_Sort->count(); ++item)
        row.Sort->addItem(fUi->fcxCB_Sort->itemText(item));
    const QString suffix = "_" + QString::number(number);
    row.Number->setObjectName("fL_No" + suffix);
    row.Column->setObjectName("fcxCB_Column" + suffix);
    row.Sort->setObjectName("fcxCB_Sort" + suffix);
    row.Column->setCurrentIndex(0);
    row.Sort->setCurrentIndex(kAscending);
    row.Sort->setEnabled(false);
    QComboBox* column = row.Column;
    Platform::Connect(column, &QComboBox::currentIndexChanged, this, [this, column] { OnColumnChange(column); });
    grid->addWidget(row.Number, number, 0);
    grid->addWidget(row.Column, number, 1);
    grid->addWidget(row.Sort, number, 2);
    setTabOrder(FRows.back().Sort, row.Column);
    setTabOrder(row.Column, row.Sort);
    setTabOrder(row.Sort, fUi->fcxBtn_Add);
    FRows.push_back(row);
    adjustSize();
}

void TDLG_SortExpert::RemoveRow() {
    const CSortComponents row = FRows.back();
    FRows.pop_back();
    delete row.Number;
    delete row.Column;
    delete row.Sort;
    adjustSize();
}

void TDLG_SortExpert::RemoveRows() {
    while (FRows.size() > 1)
        RemoveRow();
}

void TDLG_SortExpert::fcxBtn_AddClick() {
    AddRow();
    fUi->fcxBtn_Remove->setEnabled(true);
    FocusControl(FRows.back().Column);
}

void TDLG_SortExpert::fcxBtn_RemoveClick() {
    if (FRows.size() > 1) {
        RemoveRow();
        if (FRows.size() == 1 && fUi->fcxCB_Column->currentIndex() == 0 && fUi->fcxCB_Sort->currentIndex() == 0)
            fUi->fcxBtn_Remove->setEnabled(false);
        return;
    }
    // The only row is reset, not removed.
    if (fUi->fcxCB_Column->currentIndex() != 0 || fUi->fcxCB_Sort->currentIndex() != 0) {
        fUi->fcxCB_Column->setCurrentIndex(0);
        fUi->fcxCB_Sort->setCurrentIndex(kNone);
        fUi->fcxCB_Sort->setEnabled(false);
        fUi->fcxBtn_Remove->setEnabled(false);
    }
}

void TDLG_SortExpert::OnColumnChange(QComboBox* column) {
    const auto row = std::ranges::find(FRows, column, &CSortComponents::Column);
    if (row == FRows.end())
        return;
    if (column->currentIndex() > 0) {
        row->Sort->setEnabled(true);
        // A column without a direction would be left out; A..Z is what a new row offers.
        if (row->Sort->currentIndex() == kNone)
            row->Sort->setCurrentIndex(kAscending);
        fUi->fcxBtn_Remove->setEnabled(true);
    } else {
        row->Sort->setCurrentIndex(kNone);
        row->Sort->setEnabled(false);
        if (FRows.size() == 1)
            fUi->fcxBtn_Remove->setEnabled(false);
    }
}

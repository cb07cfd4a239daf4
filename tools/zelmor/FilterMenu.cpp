#include "tools/zelmor/FilterMenu.h"

#include "BTL/Controls/DLG_EditString.h"
#include "DB/Filter/FilterManager.h"
#include "Data/Controls/TCTL_DBGrid.h"
#include "Data/DataSet.h"
#include "Platform/Events.h"
#include "tools/zelmor/GridCommands.h"

namespace ZLM {

CFilterMenu::CFilterMenu(std::function<DB::CFilterManager*()> filter, TCTL_DBGrid* grid, QWidget* owner)
    : QMenu("&Filtern", owner), fFilter(std::move(filter)), fGrid(grid) {
    fEdit = AddMenuItem(this, "&Bearbeiten", [this] { Change([](auto& filter) { filter.ExecuteEdit(); }); });
    fFilterAnd = AddMenuItem(this, "&Aktuelles Feld filtern (UND-Verknüpfung)", [this] { FilterCurrentField(false); });
    fFilterOr = AddMenuItem(this, "Aktuelles Feld filtern (&ODER-Verknüpfung)", [this] { FilterCurrentField(true); });
    fDropLast = AddMenuItem(this, "&Letzten Feldfilter entfernen", [this] {
        Change([](auto& filter) {
            if (!filter.IsEmpty())
                filter.DropExpression();
        });
    });
    fClear = AddMenuItem(this, "Filter aufh&eben", [this] { Change([](auto& filter) { filter.ClearFilter(false); }); });
    addSeparator();
    auto* choice = addMenu("Filteraus&wahl");
    Platform::Connect(choice, &QMenu::aboutToShow, this, [this, choice] {
        choice->clear();
        DB::CFilterManager* filter = fFilter();
        const QStringList names = filter ? filter->GetFilterNames() : QStringList();
        for (const auto& name : names) {
            QAction* item = AddMenuItem(choice, name, [filter, name] { filter->LoadFilter(name); });
            item->setCheckable(true);
            item->setChecked(name == filter->getCurrFilterName());
        }
        if (names.isEmpty())
            choice->addAction("Keine gespeicherten Filter")->setEnabled(false);
    });
    const auto save = [this](bool asked) {
        DB::CFilterManager* filter = fFilter();
        if (!filter)
            return;
        QString name = filter->getCurrFilterName();
        if ((!asked && !name.isEmpty()) || Platform::Create<TDLG_EditString>()->Execute("Filter speichern unter", name))
            filter->SaveFilter(name);
    };
    AddMenuItem(this, "Filter &speichern", [save] { save(false); });
    AddMenuItem(this, "Filter speichern &unter...", [save] { save(true); });
    AddMenuItem(this, "Filter&manager...", [this] {
        if (DB::CFilterManager* filter = fFilter())
            filter->ExecuteFilterManagerDialog();
    });
}

void CFilterMenu::Change(const std::function<void(DB::CFilterManager&)>& change) {
    DB::CFilterManager* filter = fFilter();
    if (!filter)
        return;
    change(*filter);
    filter->ApplyFilter();
}

void CFilterMenu::FilterCurrentField(bool orJoined) {
    TField* field = fGrid->SelectedField();
    if (!field || !field->DataSet() || field->DataSet()->IsEmpty())
        return;
    Change([&](DB::CFilterManager& filter) {
        DB::CFilterExpression expression{.FieldName = field->FieldName, .Value = field->DisplayText()};
        if (field->IsNull())
            expression.Type = DB::kFE_Null;
        if (orJoined && !filter.Expressions().empty()) {
            // The join of the expression before says how it joins to this one.
            auto last = filter.Expressions().back();
            filter.DropExpression();
            last.Join = "OR";
            filter.AddExpression(last);
        }
        filter.AddExpression(expression);
    });
}

} // namespace ZLM

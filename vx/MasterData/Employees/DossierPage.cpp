#include "vx/MasterData/Employees/DossierPage.h"

#include "Base/Services/FormService.h"
#include "DB/Filter/Find.h"
#include "Data/Controls/DataControls.h"
#include "Data/Controls/TCTL_DBGrid.h"
#include "Data/Controls/TCTL_DBLookupCombo.h"
#include "Platform/Application.h"
#include "Platform/Events.h"
#include "RO/Database.h"

#include <QBoxLayout>
#include <QTabWidget>
#include <QToolButton>

TGridTools::TGridTools(TCTL_DBGrid* grid)
    : Navigator(new TCTL_DBNavigator),
      fGrid(grid),
      fFind(std::make_unique<DB::CFind>(TCTL_Query::Get(grid->DataSource()->DataSet()))) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->addWidget(Navigator);
    Navigator->SetDataSource(grid->DataSource());
    AddButton("Suchen", "edit-find", [this](const TField& field) { fFind->Execute(field.FieldName); });
    AddButton("Aktuelles Feld sortieren", "view-sort-ascending", [grid](const TField& field) {
        const auto [sorted, ascending] = field.DataSet()->CurrentOrder();
        grid->OrderBy(field, sorted != &field || !ascending);
    });
    row->addStretch();
}

TGridTools::~TGridTools() = default;

void TGridTools::AddButton(const QString& hint, const QString& icon, std::function<void(const TField&)> handler) {
    auto* button = new QToolButton;
    button->setToolTip(hint);
    button->setIcon(Platform::Icon(icon));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    Platform::SetOnClick(button, [this, handler] {
        const TField* selected = fGrid->SelectedField();
        if (const auto shown = fGrid->VisibleFields(); selected || !shown.empty())
            handler(selected ? *selected : *shown.front());
    });
    layout()->addWidget(button);
}

TDossierPage::TDossierPage(TCTL_Query* rows, QWidget* entry) : Grid(new TCTL_DBGrid) {
    const RO::CObjectDef& def = VX::AFormService::Get().GetRoDB()->Def().getItem(rows->ClassNo);
    std::vector<CGridColumn> columns;
    for (const int field : def.GetListFieldNos())
        columns.push_back({.FieldName = def.Fields[field].Name});
    auto* source = new TDataSource(this, rows);
    Grid->SetColumns(std::move(columns));
    Grid->SetDataSource(source);
    DB::BindControls(entry, source);

    auto* tools = new TGridTools(Grid);
    auto* pages = new QTabWidget;
    pages->addTab(Grid, "&Übersicht");
    pages->addTab(entry, "&Detail");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->addWidget(tools);
    column->addWidget(pages);

    const auto showEntry = [pages, entry] {
        pages->setCurrentWidget(entry);
        entry->findChild<TCTL_DBLookupCombo*>()->setFocus();
    };
    tools->Navigator->AfterClick = [showEntry](ENavigateButton button) {
        if (button == kNB_Insert || button == kNB_Edit)
            showEntry();
    };
    Grid->OnDblClick = showEntry;
    Grid->OnInsert = [tools] { tools->Navigator->Button(kNB_Insert)->click(); };
    Grid->OnDelete = [tools] { tools->Navigator->Button(kNB_Delete)->click(); };
    Platform::Connect(rows, &TDataSet::StateChanged, this, [rows, pages] {
        if (!rows->IsActive())
            pages->setCurrentIndex(0); // The next employee starts with the overview.
    });
}

#include "addins/rundo/GridTools.h"

#include "DB/Filter/Find.h"
#include "Data/Controls/TCTL_DBGrid.h"
#include "Data/Controls/TCTL_DBNavigator.h"
#include "Platform/Application.h"
#include "Platform/Events.h"

#include <QBoxLayout>
#include <QPointer>
#include <QToolButton>

#include <memory>

namespace P_RU {

void AddGridTools(QBoxLayout* bar, TCTL_DBGrid* grid, EGridSort sort, const QString& suffix) {
    auto find = std::make_shared<DB::CFind>(grid->DataSource()->DataSet());
    const auto add = [&](const QString& name, const QString& hint, const QString& icon, std::function<void()> click) {
        auto* button = new QToolButton;
        button->setObjectName(name + suffix);
        button->setToolTip(hint);
        button->setIcon(Platform::Icon(icon));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        Platform::SetOnClick(button, std::move(click));
        bar->addWidget(button);
        return button;
    };
    const auto column = [grid]() -> QString {
        if (const TField* selected = grid->SelectedField())
            return selected->FieldName;
        const auto shown = grid->VisibleFields();
        return shown.empty() ? QString() : shown.front()->FieldName;
    };
    add("fBtn_Find", "Suchen", "edit-find", [=] {
        if (const QString field = column(); !field.isEmpty())
            find->Execute(field);
    });
    add("fBtn_FindNext", "Suchen", "go-down-search", [=] {
        if (const QString field = column(); !field.isEmpty())
            find->ExecuteNext(field);
    });
    const auto order = [grid](std::optional<bool> ascending) {
        const TField* field = grid->SelectedField();
        if (!field || !grid->DataSource()->DataSet()->IsActive())
            return;
        const auto [sorted, up] = grid->DataSource()->DataSet()->CurrentOrder();
        grid->OrderBy(*field, ascending.value_or(!(sorted == field && up)));
    };
    if (sort == EGridSort::kToggle) {
        add("fBtn_Sort", "Aktuelles Feld sortieren", "view-sort-ascending", [=] { order(std::nullopt); });
    } else {
        QToolButton* ascending =
            add("fBtn_SortAsc", "Aktuelles Feld sortieren", "view-sort-ascending", [=] { order(true); });
        QToolButton* descending =
            add("fBtn_SortDesc", "Aktuelles Feld sortieren", "view-sort-descending", [=] { order(false); });
        ascending->setEnabled(false);
        descending->setEnabled(false);
        Platform::Connect(grid, &TCTL_DBGrid::SelectedFieldChanged, ascending, [=] {
            const bool chosen = grid->SelectedField() != nullptr;
            ascending->setEnabled(chosen);
            descending->setEnabled(chosen);
        });
    }
}

void LinkGridKeys(TCTL_DBGrid* grid, TCTL_DBNavigator* navigator) {
    const QPointer<TCTL_DBNavigator> buttons(navigator);
    const auto press = [buttons](ENavigateButton button) {
        QToolButton* shown = buttons ? buttons->Button(button) : nullptr;
        if (shown && shown->isEnabled() && !shown->isHidden())
            buttons->BtnClickExt(button);
    };
    grid->OnInsert = [press] { press(kNB_Insert); };
    grid->OnDelete = [press] { press(kNB_Delete); };
}

} // namespace P_RU

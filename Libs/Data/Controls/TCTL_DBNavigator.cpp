#include "Data/Controls/TCTL_DBNavigator.h"

#include "Data/Controls/DataControls.h"
#include "Platform/Events.h"

#include <QToolButton>

namespace {

/// How a button looks and what it does.
struct CCommand {
    const char* Name;
    const char* Icon;
    const char* Hint;
    void (TDataSet::*Action)();
};

constexpr CCommand kCommands[kNB_Count] = {
    {"First", "go-first", "Erster Datensatz", &TDataSet::First},
    {"Prior", "go-previous", "Vorheriger Datensatz", &TDataSet::Prior},
    {"Next", "go-next", "Nächster Datensatz", &TDataSet::Next},
    {"Last", "go-last", "Letzter Datensatz", &TDataSet::Last},
    {"Insert", "list-add", "Datensatz einfügen", &TDataSet::Insert},
    {"Delete", "list-remove", "Datensatz löschen", &TDataSet::Delete},
    {"Edit", "document-edit", "Datensatz bearbeiten", &TDataSet::Edit},
    {"Post", "dialog-ok-apply", "Änderungen speichern", &TDataSet::Post},
    {"Cancel", "dialog-cancel", "Änderungen verwerfen", &TDataSet::Cancel},
    {"Refresh", "view-refresh", "Daten aktualisieren", &TDataSet::Refresh},
};

} // namespace

TCTL_DBNavigator::TCTL_DBNavigator(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->setSpacing(0);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    for (int index = 0; index < kNB_Count; ++index) {
        auto* button = fButtons[index] = new QToolButton(this);
        button->setObjectName(kCommands[index].Name);
        button->setIcon(Platform::Icon(kCommands[index].Icon));
        button->setIconSize({22, 22});
        button->setText(kCommands[index].Hint);
        button->setToolTip(kCommands[index].Hint);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        Platform::SetOnClick(button, [this, index] { BtnClickExt(static_cast<ENavigateButton>(index)); });
        row->addWidget(button);
    }
    UpdateButtons();
}

void TCTL_DBNavigator::SetDataSource(TDataSource* source) {
    if (fSource)
        fSource->disconnect(this);
    fSource = source;
    if (source) {
        Platform::Connect(source, &TDataSource::StateChanged, this, [this] { UpdateButtons(); });
        Platform::Connect(source, &TDataSource::DataChanged, this, [this] { UpdateButtons(); });
    }
    UpdateButtons();
}

void TCTL_DBNavigator::SetVisibleButtons(const std::vector<ENavigateButton>& buttons) {
    for (int index = 0; index < kNB_Count; ++index)
        fButtons[index]->setVisible(std::ranges::count(buttons, index) > 0);
}

void TCTL_DBNavigator::SetButtonVisible(ENavigateButton button, bool visible) {
    fButtons[button]->setVisible(visible);
}

void TCTL_DBNavigator::SetButtonAllowed(ENavigateButton button, bool allowed) {
    fForbidden[button] = !allowed;
    UpdateButtons();
}

QString TCTL_DBNavigator::Buttons() const {
    QStringList names;
    for (const QToolButton* button : fButtons) {
        if (button->isVisibleTo(this))
            names.append(button->objectName());
    }
    return names.join(u' ');
}

void TCTL_DBNavigator::setButtons(const QString& names) {
    for (QToolButton* button : fButtons)
        button->setVisible(names.contains(button->objectName(), Qt::CaseInsensitive));
}

void TCTL_DBNavigator::BtnClickExt(ENavigateButton button) {
    const QPointer alive(this);
    bool handled = false;
    if (OnClickExt)
        OnClickExt(button, handled);
    if (alive && !handled)
        BtnClick(button);
    if (alive && AfterClick)
        AfterClick(button);
}

void TCTL_DBNavigator::BtnClick(ENavigateButton button) {
    TDataSet* dataSet = fSource ? fSource->ActiveDataSet() : nullptr;
    if (!dataSet || (button == kNB_Post && !dataSet->IsEditing()))
        return;
    const auto action = kCommands[button].Action;
    if (button != kNB_Delete || !ConfirmDelete || DB::ConfirmDelete(*dataSet))
        (dataSet->*action)();
}

void TCTL_DBNavigator::UpdateButtons() {
    TDataSet* dataSet = fSource ? fSource->ActiveDataSet() : nullptr;
    const bool hasRow = dataSet && !dataSet->IsEmpty();
    const bool modifiable = dataSet && dataSet->CanModify();
    const bool editing = dataSet && dataSet->IsEditing();
    const bool back = hasRow && dataSet->RowIndex() > 0;
    const bool forward = hasRow && (!dataSet->AllRowsFetched() || dataSet->RowIndex() + 1 < dataSet->FetchRows(0));
    const bool enabled[kNB_Count] = {back,
                                     back,
                                     forward,
                                     forward,
                                     modifiable,
                                     modifiable && hasRow,
                                     modifiable && hasRow && !editing,
                                     editing,
                                     editing,
                                     dataSet != nullptr};
    for (int index = 0; index < kNB_Count; ++index)
        fButtons[index]->setEnabled(enabled[index] && !fForbidden[index]);
}

#include "Base/Forms/GridPanel.h"

#include "Platform/Events.h"

#include <QBoxLayout>
#include <QPushButton>

TGridPanel::TGridPanel(QWidget* parent)
    : QWidget(parent), fSource(new TDataSource(this)), fGrid(new TCTL_DBGrid(this)), fButtonColumn(new QVBoxLayout) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->addWidget(fGrid, 1);
    row->addLayout(fButtonColumn);
    fButtonColumn->addStretch();
    fGrid->SetDataSource(fSource);
    Platform::Connect(fSource, &TDataSource::StateChanged, this, [this] { UpdateButtons(); });
    Platform::Connect(fSource, &TDataSource::DataChanged, this, [this] { UpdateButtons(); });
}

QPushButton* TGridPanel::AddButton(const QString& caption, const QString& icon, unsigned needs,
                                   std::function<void()> handler) {
    auto* button = new QPushButton(Platform::Icon(icon), caption, this);
    button->setAutoDefault(false);
    fButtonColumn->insertWidget(fButtonColumn->count() - 1, button);
    Platform::SetOnClick(button, std::move(handler));
    fButtons.emplace_back(button, needs);
    UpdateButtons();
    return button;
}

void TGridPanel::SetNeeds(QPushButton* button, unsigned needs) {
    for (auto& [known, itsNeeds] : fButtons) {
        if (known == button)
            itsNeeds = needs;
    }
    UpdateButtons();
}

void TGridPanel::UpdateButtons() {
    TDataSet* dataSet = fSource->ActiveDataSet();
    unsigned given = 0;
    if (dataSet) {
        const int row = dataSet->RowIndex();
        given |= row >= 0 ? kNeedsRow : 0u;
        given |= dataSet->CanModify() ? kNeedsWriting : 0u;
        given |= row > 0 ? kNeedsPrior : 0u;
        given |= dataSet->FetchRows(row + 2) > row + 1 ? kNeedsNext : 0u;
    }
    for (const auto& [button, needs] : fButtons)
        button->setEnabled(dataSet && (needs & ~given) == 0);
}

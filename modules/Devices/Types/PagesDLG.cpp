#include "modules/Devices/Types/PagesDLG.h"

#include "Base/Tables/Base_DB.h"
#include "Data/Controls/TCTL_DBEdit.h"
#include "Data/Controls/TCTL_DBLookupCombo.h"
#include "Model/Device.h"

#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>

namespace {

QLabel* Heading(const QString& text) {
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

TDEV_PagesDLG::TDEV_PagesDLG(QObject* owner, TBase_DB* dataModule, const QString& name)
    : TBase_DbDLG_PageControl(owner, dataModule, 0) {
    auto* content = new QWidget;
    content->setObjectName(name);
    content->setWindowTitle(dataModule->Def().DisplayLabel);
    auto* pages = new QTabWidget;
    pages->setObjectName("FPageControl");
    pages->setMinimumWidth(fontMetrics().averageCharWidth() * 100);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins({});
    layout->addWidget(pages);
    SetContent(content);
}

QWidget* TDEV_PagesDLG::AddFields(const QString& name, const QString& caption, const QStringList& fields) {
    QWidget* page = AddFieldsPage(caption, fields);
    page->setObjectName(name);
    return page;
}

QWidget* TDEV_PagesDLG::AddIntervalPage(const QString& generalField) {
    auto* page = new QWidget;
    page->setObjectName("fTS_Interval");
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(14, 14, 14, 14);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    grid->setColumnStretch(3, 1);
    int row = 0;
    const auto addRow = [&](QLabel* label, QWidget* count, QWidget* unit) {
        label->setBuddy(count);
        grid->addWidget(label, row, 0);
        grid->addWidget(count, row, 1);
        if (unit)
            grid->addWidget(unit, row, 2);
        ++row;
    };
    const int countWidth = fontMetrics().averageCharWidth() * 8;

    if (!generalField.isEmpty()) {
        auto* general = new TCTL_DBEdit;
        general->setObjectName("fE_" + generalField);
        general->SetDataField(generalField);
        general->setMaximumWidth(countWidth);
        addRow(new QLabel("&Allgemeines Prüfintervall (Monate):"), general, nullptr);
        auto* note = new QLabel("Es gilt für jede Gefährdungsklasse, für die unten kein Intervall eingetragen ist.");
        note->setWordWrap(true);
        grid->addWidget(note, row++, 0, 1, 4);
        grid->setRowMinimumHeight(row++, 8);
    }

    grid->addWidget(Heading("Gefährdungsklasse"), row, 0);
    grid->addWidget(Heading("Prüfintervall"), row, 1);
    grid->addWidget(Heading("Einheit"), row++, 2);
    const QStringList texts = VXRO::CDeviceRules::GetHazardClassTexts(*DataModule()->getRoDB());
    for (int hazardClass = 0; hazardClass < VXRO::kHazardClassCount; ++hazardClass) {
        const QString suffix = QString::number(hazardClass);
        auto* count = new TCTL_DBEdit;
        count->setObjectName("fE_F_INTERVAL_" + suffix);
        count->SetDataField("F_INTERVAL_" + suffix);
        count->setMaximumWidth(countWidth);
        auto* unit = new TCTL_DBLookupCombo;
        unit->setObjectName("fCB_F_INTERVAL_" + suffix);
        unit->SetDataField("F_INTERVAL_UNIT_" + suffix);
        unit->setMinimumWidth(fontMetrics().averageCharWidth() * 16);
        addRow(new QLabel(QString("&%1: %2:").arg(suffix, texts[hazardClass])), count, unit);
    }
    grid->setRowStretch(row, 1);
    PageControl()->addTab(page, "Prüf&intervalle");
    return page;
}

void TDEV_PagesDLG::DoSetReadOnly(bool readOnly) {
    TBase_DbDLG_PageControl::DoSetReadOnly(readOnly);
    const char* doing = Mode() == kDM_Insert ? "anlegen" : Mode() == kDM_Dup ? "duplizieren" : "bearbeiten";
    setWindowTitle(DataModule()->Def().DisplayLabel + ' ' + (readOnly ? "ansehen" : doing));
}

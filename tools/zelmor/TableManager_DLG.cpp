#include "tools/zelmor/TableManager_DLG.h"

#include "BTL/Cursor.h"
#include "BTL/Scopes.h"
#include "Platform/Events.h"
#include "RO/Database.h"
#include "tools/zelmor/DataSet_LST.h"
#include "tools/zelmor/FieldDefs.h"
#include "tools/zelmor/Utilities.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

BTL::GAuto_FormCreator<TZLM_TableManager_DLG> gTZLM_TableManager_DLG;

TZLM_TableManager_DLG::TZLM_TableManager_DLG(QObject* owner) : TZLM_Base_Form(owner) {
    setObjectName("ZLM_TableManager_DLG");
    setWindowTitle("Tabellenmanager");
    HelpContext = 18020000;
    auto* client = new QWidget;
    auto* row = new QHBoxLayout(client);
    fLB_Tables = new QListWidget;
    fLB_Tables->setObjectName("fLB_Tables");
    row->addWidget(fLB_Tables, 1);
    auto* column = new QVBoxLayout;
    fBtn_Fields = new QPushButton("Felder &bearbeiten");
    fBtn_CustomFields = new QPushButton("Felder &anlegen / löschen");
    fBtn_Data = new QPushButton("&Daten");
    auto* ok = new QPushButton("&Schließen");
    auto* help = new QPushButton("&Hilfe");
    for (auto* button : {fBtn_Fields, fBtn_CustomFields, fBtn_Data})
        column->addWidget(button);
    column->addStretch();
    column->addWidget(ok);
    column->addWidget(help);
    row->addLayout(column);
    setCentralWidget(client);
    resize(520, 460);

    Platform::SetOnClick(fBtn_Fields, [this] { OpenFields(false); });
    Platform::SetOnClick(fBtn_CustomFields, [this] { OpenFields(true); });
    Platform::SetOnClick(fBtn_Data, [this] {
        const BTL::CHideForm hidden(this);
        gTZLM_DataSet_LST->ShowTable(*fDatabase, SelectedObjectNo(), false);
    });
    SetButtonResult(ok, kMR_Ok);
    AddHelp(help);
    Platform::Connect(fLB_Tables, &QListWidget::currentRowChanged, this, [this] { UpdateCustomFieldsButton(); });
    Platform::Connect(fLB_Tables, &QListWidget::itemDoubleClicked, this, [this] { OpenFields(false); });
    SetOnEnter(fLB_Tables, [this] { OpenFields(false); });
}

void TZLM_TableManager_DLG::Execute(RO::ADatabase& database) {
    fDatabase = &database;
    {
        const BTL::CHourGlassCursor wait;
        FillTables();
    }
    ShowModal();
}

void TZLM_TableManager_DLG::keyPressEvent(QKeyEvent* event) {
    if (event->keyCombination() == QKeyCombination(Qt::Key_Escape))
        Close();
    else
        TZLM_Base_Form::keyPressEvent(event);
}

void TZLM_TableManager_DLG::FillTables() {
    fLB_Tables->clear();
    for (const auto& entry : ZLM::TableList(fDatabase->Def(), false)) {
        auto* item = new QListWidgetItem(entry.Caption, fLB_Tables);
        item->setData(Qt::UserRole, entry.ClassNo);
    }
    if (fLB_Tables->count() > 0)
        fLB_Tables->setCurrentRow(0);
    UpdateCustomFieldsButton();
}

int TZLM_TableManager_DLG::SelectedObjectNo() const {
    const QListWidgetItem* item = fLB_Tables->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

void TZLM_TableManager_DLG::UpdateCustomFieldsButton() {
    const int classNo = SelectedObjectNo();
    // Custom columns come with the table's view, which shows them.
    fBtn_CustomFields->setEnabled(classNo >= 0 && fDatabase->Def().getItem(classNo).HasView());
    fBtn_Fields->setEnabled(classNo >= 0);
    fBtn_Data->setEnabled(classNo >= 0);
}

void TZLM_TableManager_DLG::OpenFields(bool custom) {
    if (SelectedObjectNo() < 0 || (custom && !fBtn_CustomFields->isEnabled()))
        return;
    const BTL::CHideForm hidden(this);
    gTZLM_FieldDefs_DLG->Execute(*fDatabase, SelectedObjectNo(), custom);
}

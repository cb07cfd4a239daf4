#include "Base/Forms/DataSetViewDialog.h"

#include "Data/Controls/TCTL_DBGrid.h"
#include "Data/DataSet.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TDB_DataSetViewDialog::TDB_DataSetViewDialog(QObject* owner)
    : TForm(owner),
      fSource(new TDataSource(this)),
      fGrid(new TCTL_DBGrid),
      fBtn_OK(new QPushButton("Übernehmen")),
      fBtn_Cancel(new QPushButton("Schließen")) {
    setObjectName("DB_DataSetViewDialog");
    setWindowTitle("Datenansicht");
    fGrid->setObjectName("fGrid");
    fBtn_OK->setObjectName("fBtn_OK");
    fBtn_Cancel->setObjectName("fBtn_Cancel");
    fSource->AutoEdit = false;
    fGrid->SetDataSource(fSource);
    fGrid->OnDblClick = [this] {
        if (OnRowDblClick)
            OnRowDblClick(this);
    };

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(fGrid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(fBtn_OK);
    buttons->addWidget(fBtn_Cancel);
    layout->addLayout(buttons);
    setCentralWidget(content);
    SetButtonResult(fBtn_OK, kMR_Ok);
    SetButtonResult(fBtn_Cancel, kMR_Cancel);
    fBtn_OK->hide();
    resize(640, 420);
}

void TDB_DataSetViewDialog::Init(TDataSet* dataSet, const QString& caption, bool choose) {
    fSource->SetDataSet(dataSet);
    if (!caption.isEmpty())
        setWindowTitle(caption);
    fBtn_OK->setVisible(choose);
    fBtn_Cancel->setText(choose ? "Abbrechen" : "Schließen");
    SetDefaultButton(choose ? fBtn_OK : fBtn_Cancel);
}

bool TDB_DataSetViewDialog::Execute() {
    return ShowModal() == kMR_Ok;
}

void TDB_DataSetViewDialog::FormShow() {
    fGrid->setFocus();
    if (OnViewShow)
        OnViewShow(this);
}

#pragma once

#include "Platform/Form.h"

#include <QMenuBar>

/// A form with a few controls, which notes its events.
class TSampleForm : public TForm {
public:
    TSampleForm() {
        setObjectName("Sample");
        setWindowTitle("Gerät");
        setCentralWidget(new QWidget);
        Layout = new QFormLayout(centralWidget());
        Layout->addRow("&Kürzel:", Edit);
        for (QPushButton* button : {Work, Ok, Cancel})
            Layout->addRow(button);
        Work->setObjectName("fBtn_Work");
        SetButtonResult(Ok, kMR_Ok);
        SetButtonResult(Cancel, kMR_Cancel);

        QMenu* data = menuBar()->addMenu("&Daten");
        data->setObjectName("FMenu_Data");
        Import = data->addAction("&Import...");
        Import->setObjectName("FMenu_Import");
    }

    QFormLayout* Layout;
    QLineEdit* Edit = new QLineEdit;
    QPushButton* Work = new QPushButton("&Arbeiten");
    QPushButton* Ok = new QPushButton("OK");
    QPushButton* Cancel = new QPushButton("Abbrechen");
    QAction* Import;
    QStringList Events;

protected:
    void FormShow() override { Events << (IsResuming() ? "back" : "show"); }
    void FormClose(ECloseAction&) override { Events << "close"; }
    void FormHide() override { Events << (IsResuming() ? "aside" : "hide"); }
};

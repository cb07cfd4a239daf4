#include "addins/rundo/DLG_DatePicker.h"

#include "Data/Controls/TCTL_DateEdit.h"
#include "Platform/Exception.h"
#include "Platform/MessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TDLG_DatePicker::TDLG_DatePicker(QObject* owner) : TBase_DLG(owner, {.FormNo = 23017000}) {
    setObjectName("DLG_DatePicker");
    setWindowTitle("Datumsauswahl");
    auto* content = new QWidget;
    content->setObjectName("fPnl_Main");
    auto* row = new QHBoxLayout(content);
    fLbl_Date = new QLabel("&Datum:");
    fLbl_Date->setObjectName("fLbl_Date");
    fLbl_Date->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fDateEdit = new TCTL_DateEdit;
    fDateEdit->setObjectName("fDateEdit");
    fDateEdit->setAlignment(Qt::AlignCenter);
    fLbl_Date->setBuddy(fDateEdit);
    row->addWidget(fLbl_Date, 1);
    row->addWidget(fDateEdit, 1);
    SetContent(content);
    setMinimumSize(242, 110);
    FBtnOK->setDefault(true);
}

void TDLG_DatePicker::DoOK() {
    try {
        const QDate date = fDateEdit->CheckedDate(QString(fLbl_Date->text()).remove('&').remove(':'));
        if (fCheck)
            fCheck(date);
    } catch (const Exception& error) {
        Platform::ShowError(error.Message());
        fDateEdit->setFocus();
        fDateEdit->selectAll();
        return;
    }
    TBase_DLG::DoOK();
}

bool ExecuteDatePicker(TDLG_DatePicker* form, TDateTime& date, const QString& labelText, const QString& caption,
                       std::function<void(QDate)> check) {
    form->fDateEdit->SetDate(date.Date());
    form->fCheck = std::move(check);
    if (!labelText.isEmpty())
        form->fLbl_Date->setText(labelText);
    if (!caption.isEmpty())
        form->setWindowTitle(caption);
    form->fDateEdit->setFocus();
    if (form->ShowModal() != kMR_Ok)
        return false;
    date = TDateTime(form->fDateEdit->CheckedDate());
    return true;
}

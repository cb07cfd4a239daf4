#include "addins/rundo/DLG_DatePicker.h"

#include <QDateEdit>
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
    fDateEdit = new QDateEdit;
    fDateEdit->setObjectName("fDateEdit");
    fDateEdit->setCalendarPopup(true);
    fDateEdit->setDisplayFormat("dd.MM.yyyy");
    fLbl_Date->setBuddy(fDateEdit);
    row->addWidget(fLbl_Date, 1);
    row->addWidget(fDateEdit, 1);
    SetContent(content);
    setMinimumSize(242, 110);
    FBtnOK->setDefault(true);
}

bool ExecuteDatePicker(TDLG_DatePicker* form, TDateTime& date, const QString& labelText, const QString& caption) {
    form->fDateEdit->setDate(date.Date());
    if (!labelText.isEmpty())
        form->fLbl_Date->setText(labelText);
    if (!caption.isEmpty())
        form->setWindowTitle(caption);
    form->fDateEdit->setFocus();
    if (form->ShowModal() != kMR_Ok)
        return false;
    date = TDateTime(form->fDateEdit->date());
    return true;
}

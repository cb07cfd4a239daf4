#include "addins/rundo/DLG_Base_DBFormPC.h"

#include "Data/DataSet.h"
#include "addins/rundo/DM_ATable.h"
#include "addins/rundo/Module.h"

#include <QApplication>
#include <QTabWidget>
#include <QVBoxLayout>

TBase_DBFormPC::TBase_DBFormPC(TDM_ATable* dataModule, const QString& name, const QString& caption, int helpContext)
    : TBase_DbDLG_PageControl(dataModule, dataModule, 0),
      FPageControl(new QTabWidget),
      FTabSheet(new QWidget),
      fTableModule(dataModule) {
    setObjectName(name);
    P_RU::Log("Create " + name);
    HelpContext = helpContext;
    FPageControl->setObjectName("FPageControl");
    FTabSheet->setObjectName("FTabSheet");
    FPageControl->addTab(FTabSheet, caption);
    setWindowTitle(QString(caption).remove('&'));
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FPageControl);
    SetContent(content);
}

TBase_DBFormPC::~TBase_DBFormPC() {
    P_RU::Log("Free " + objectName());
}

void TBase_DBFormPC::FormShow() {
    TBase_DbDLG_PageControl::FormShow();
    if (getDataSet()->State() == kDS_Insert)
        fPageIndex = 0;
    TurnToPage(fPageIndex);
    raise();
}

void TBase_DBFormPC::FormActivate() {
    TBase_DbDLG_PageControl::FormActivate();
    TurnToPage(fPageIndex);
}

void TBase_DBFormPC::FormHide() {
    fPageIndex = FPageControl->currentIndex();
    TBase_DbDLG_PageControl::FormHide();
}

void TBase_DBFormPC::DoBeforeCommit() {
    if (ModalResult() == kMR_Ok)
        SaveRecord();
    else
        CancelRecord();
}

void TBase_DBFormPC::DoCloseDLG(bool accepted) {
    if (!accepted)
        CancelRecord();
}

void TBase_DBFormPC::PageChanging(bool& allow) {
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    if (FPageControl->currentWidget() != FTabSheet)
        return;
    allow = Platform::Guard([this] { DataModule()->DLG_Commit(); });
}

void TBase_DBFormPC::FPageControlChange() {
    fPageIndex = FPageControl->currentIndex();
}

void TBase_DBFormPC::CheckRequiredEdit(TCTL_DBEdit* edit) {
    try {
        fTableModule->CheckRequiredEdit(edit);
    } catch (...) {
        if (FPageControl->currentIndex() != 0) {
            fPageIndex = 0;
            TurnToPage(0);
        }
        throw;
    }
}

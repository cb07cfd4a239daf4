#include "addins/quenta/DLG_PROGBAR.h"

#include "AddIn/Framework/Utility/AddIn.h"
#include "BTL/Controls/CTL_Label.h"
#include "BTL/Cursor.h"
#include "Platform/Application.h"
#include "addins/quenta/Texts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QThread>

namespace Quenta {
namespace {

void MakeBlue(QWidget& label) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label.setPalette(palette);
}

} // namespace

TDLG_PROGBAR::TDLG_PROGBAR(QObject* owner) : TProgressDLG(owner) {
    setObjectName("DLG_PROGBAR");
    setWindowIcon(AWU::AAddIn::LoadAddInIcon());
    if (auto* bar = findChild<QProgressBar*>("fProgressBar"))
        bar->setMaximumHeight(12);

    FLabel0 = new QLabel(Panel(1));
    FLabel0->setObjectName("FLabel0");
    QFont bold = FLabel0->font();
    bold.setBold(true);
    FLabel0->setFont(bold);
    FLabel0->hide();
    Panel(1)->layout()->addWidget(FLabel0);

    MakeBlue(Label2());
    FLabel3 = new QLabel(Panel(3));
    FLabel3->setObjectName("FLabel3");
    FLabel3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MakeBlue(*FLabel3);
    FLabel3->hide();
    Panel(3)->layout()->addWidget(FLabel3);
    SetWidth(272);
}

void TDLG_PROGBAR::PrepareReportCount(int count) {
    Prepare(count, true, true, "Quenta", Text(kIDS_ProgressLine), "Anzahl der Prüfberichte", nullptr, 0);
    SetShowCancel(true);
    SetShowOk(false);
    FLabel3->setText(QString::number(count));
    FLabel3->show();
}

void TDLG_PROGBAR::StartWithCursor() {
    const BTL::CHourGlassCursorAppStart cursor;
    Start(0);
}

void TDLG_PROGBAR::StepReport(int remaining) {
    FLabel3->setText(QString::number(remaining));
    SetPosition(GetPosition() + 1);
}

void TDLG_PROGBAR::fBtn_CancelClick() {
    Cancel();
    Platform::ProcessMessages();
}

void TDLG_PROGBAR::fTimerTimer() {
    SetPosition(GetPosition() + 1);
    QThread::msleep(50);
    HandleEvents();
    CheckCancel();
}

} // namespace Quenta

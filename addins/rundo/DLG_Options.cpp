#include "addins/rundo/DLG_Options.h"

#include "BTL/ControlUtilities.h"
#include "BTL/Ini.h"
#include "DB/Calender.h"
#include "Platform/Exception.h"
#include "addins/rundo/ClassIntervals.h"
#include "addins/rundo/Module.h"
#include "addins/rundo/Texts.h"
#include "ui_DLG_Options.h"

namespace {

/// -1 for a text that is no integer.
int IntervalOf(const QString& text) {
    bool isNumber = false;
    const int value = text.trimmed().toInt(&isNumber);
    return isNumber ? value : -1;
}

} // namespace

TDLG_Options::TDLG_Options(QObject* owner)
    : TBase_DLG(owner, {.FormNo = 23099000}), fUi(std::make_unique<Ui::DLG_Options>()) {
    SetupContent(*fUi);
    setObjectName("DLG_Options");
    // A small box: as high as its first page needs, a little wider at most.
    setFixedHeight(230);
    setMinimumWidth(276);
    setMaximumWidth(360);
    // The intervals follow from the settings; the user does not see them.
    fUi->fPageControl->setCurrentWidget(fUi->fTS_General);
    fUi->fPageControl->setTabVisible(fUi->fPageControl->indexOf(fUi->fTS_Intervals), false);
    for (int n = 0; n < P_RU::kHazardClasses; ++n) {
        auto* edit = findChild<QLineEdit*>(QString("fE_F_INTERVAL_%1").arg(n));
        Platform::Connect(edit, &QLineEdit::editingFinished, this, [this, edit] { CheckInterval(edit); });
    }
    Platform::SetOnClick(fUi->fBtn_CalenderOps, [] {
        BCL::CCalender calendar;
        calendar.Configure();
    });
    Platform::SetOnClick(FBtnHelp, [this] { BTL::ExecHelp(this); });
    Platform::SetOnClick(FBtnOK, [this] { Store(); });
}

TDLG_Options::~TDLG_Options() = default;

void TDLG_Options::FormShow() {
    TBase_DLG::FormShow();
    BTL::AIni& settings = P_RU::Settings();
    fUi->fCB_Riskindicator->setChecked(settings.ReadBool("Riskindicator", "true", "false", false));
    fUi->fCB_IncludeMeasures->setChecked(settings.ReadBool("IncludeMeasures", "true", "false", false));
    fUi->fCB_L_AUTO_UPDATE->setCurrentIndex(settings.ReadBool("AutoUpdate", "true", "false", true) ? 0 : 1);
    for (int n = 0; n < P_RU::kHazardClasses; ++n) {
        findChild<QComboBox*>(QString("fCB_F_INTERVAL_%1").arg(n))->setCurrentIndex(P_RU::ClassIntervalUnit(n));
        findChild<QLineEdit*>(QString("fE_F_INTERVAL_%1").arg(n))->setText(QString::number(P_RU::ClassInterval(n)));
    }
}

void TDLG_Options::CheckInterval(QLineEdit* edit) {
    if (IntervalOf(edit->text()) >= 0)
        return;
    FocusControl(edit);
    edit->selectAll();
    Platform::MessageBox(P_RU::Text(600000321), {}, kMB_Ok | kMB_IconWarning);
}

void TDLG_Options::Store() {
    BTL::AIni& settings = P_RU::Settings();
    settings.WriteBool("Riskindicator", fUi->fCB_Riskindicator->isChecked(), "true", "false");
    settings.WriteBool("IncludeMeasures", fUi->fCB_IncludeMeasures->isChecked(), "true", "false");
    settings.WriteBool("AutoUpdate", fUi->fCB_L_AUTO_UPDATE->currentIndex() == 0, "true", "false");
    for (int n = 0; n < P_RU::kHazardClasses; ++n) {
        settings.WriteInt(QString("Unit%1").arg(n),
                          findChild<QComboBox*>(QString("fCB_F_INTERVAL_%1").arg(n))->currentIndex());
        auto* edit = findChild<QLineEdit*>(QString("fE_F_INTERVAL_%1").arg(n));
        bool isNumber = false;
        const int interval = edit->text().trimmed().toInt(&isNumber);
        if (!isNumber) {
            FocusControl(edit);
            throw Exception(QString("„%1“ ist keine gültige ganze Zahl.").arg(edit->text()));
        }
        settings.WriteInt(QString("Interval%1").arg(n), interval);
    }
    P_RU::StoreClassIntervalsInTask();
}

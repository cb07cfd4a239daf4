#include "addins/rundo/DLG_Options.h"

#include "BTL/ControlUtilities.h"
#include "BTL/Ini.h"
#include "Base/Services/FormService.h"
#include "DB/Calender.h"
#include "DB/Database.h"
#include "Platform/Exception.h"
#include "RO/Database.h"
#include "RO/Record.h"
#include "VXRO/Classes.h"
#include "addins/rundo/Module.h"
#include "addins/rundo/Texts.h"
#include "ui_DLG_Options.h"

namespace {

constexpr int kClasses = 8;
constexpr int kDefaultIntervals[kClasses] = {1, 3, 6, 9, 12, 24, 36, 48};
/// Days for "no class set", months for the others.
constexpr int kDefaultUnits[kClasses] = {4, 2, 2, 2, 2, 2, 2, 2};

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
    for (int n = 0; n < kClasses; ++n) {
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

int TDLG_Options::Interval(int hazardClass) {
    return P_RU::Settings().ReadInt(QString("Interval%1").arg(hazardClass), kDefaultIntervals[hazardClass]);
}

int TDLG_Options::IntervalUnit(int hazardClass) {
    return P_RU::Settings().ReadInt(QString("Unit%1").arg(hazardClass), kDefaultUnits[hazardClass]);
}

void TDLG_Options::FormShow() {
    TBase_DLG::FormShow();
    BTL::AIni& settings = P_RU::Settings();
    fUi->fCB_Riskindicator->setChecked(settings.ReadBool("Riskindicator", "true", "false", false));
    fUi->fCB_IncludeMeasures->setChecked(settings.ReadBool("IncludeMeasures", "true", "false", false));
    fUi->fCB_L_AUTO_UPDATE->setCurrentIndex(settings.ReadBool("AutoUpdate", "true", "false", true) ? 0 : 1);
    for (int n = 0; n < kClasses; ++n) {
        findChild<QComboBox*>(QString("fCB_F_INTERVAL_%1").arg(n))->setCurrentIndex(IntervalUnit(n));
        findChild<QLineEdit*>(QString("fE_F_INTERVAL_%1").arg(n))->setText(QString::number(Interval(n)));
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
    for (int n = 0; n < kClasses; ++n) {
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
    StoreTask();
}

void TDLG_Options::StoreTask() {
    TUDAC_Database& database = TUDAC_Database::Named("_VX");
    const Variant kind = database.SelectValue("select K_ID from TD_TASK_KIND where F_DSGN = ?", P_RU::Text(700000602));
    const Variant task = database.SelectValue("select K_ID from TD_TASK where K_KIND_ID = ? and F_DSGN = ?",
                                              kind.IsNull() ? Variant(-1) : kind, P_RU::Text(700000601));
    if (task.IsNull())
        return;
    RO::ADatabase* roDatabase = VX::AFormService::Get().GetRoDB();
    const RO::CRecordPtr record = roDatabase->GetRecord(VXRO::kDeviceTask, task.ToInt64());
    if (!record)
        return;
    for (int n = 0; n < kClasses; ++n) {
        record->Set(QString("F_INTERVAL_%1").arg(n), Interval(n));
        record->Set(QString("F_INTERVAL_UNIT_%1").arg(n), IntervalUnit(n));
    }
    record->Save();
}

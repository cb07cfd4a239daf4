#include "DB/Calender.h"

#include "BTL/Folders.h"
#include "BTL/IniFile.h"
#include "Platform/Events.h"
#include "Platform/Exception.h"
#include "Platform/Form.h"
#include "Platform/MessageBox.h"
#include "ui_DLG_Calendar.h"

#include <QKeyEvent>

#include <mutex>

namespace BCL {
namespace {

const QString kSection = "Calendar";

CCalendarRules ParseRules(const BTL::CIniFile& ini) {
    CCalendarRules rules;
    const auto value = [&](const char* key) { return ini.Value(kSection, key); };
    if (const auto on = value("WorkingDaysOnly"))
        rules.WorkingDaysOnly = on->toInt() != 0;
    if (const auto days = value("WorkingDays")) {
        rules.WorkingDays.fill(false);
        for (const QString& day : days->split(',', Qt::SkipEmptyParts))
            if (const int number = day.trimmed().toInt(); number >= 1 && number <= 7)
                rules.WorkingDays[number - 1] = true;
    }
    if (const auto publicHolidays = value("PublicHolidays"))
        rules.PublicHolidays = publicHolidays->toInt() != 0;
    if (const auto holidays = value("Holidays"))
        for (const QString& text : holidays->split(';', Qt::SkipEmptyParts))
            if (const auto holiday = CHoliday::FromText(text))
                rules.Holidays.push_back(*holiday);
    return rules;
}

bool ComesBefore(const CHoliday& left, const CHoliday& right) {
    return std::tuple(left.Year, left.Month, left.Day) < std::tuple(right.Year, right.Month, right.Day);
}

/// Lets Enter in the holiday box add the day, where it would otherwise press OK.
class CEnterAdds : public QObject {
public:
    CEnterAdds(QObject* parent, std::function<void()> add) : QObject(parent), fAdd(std::move(add)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        Platform::Guard(fAdd);
        return true;
    }

private:
    std::function<void()> fAdd;
};

/// Edits the rules; OK saves them and refuses rules without a working day.
class TDLG_Calendar : public TForm {
public:
    explicit TDLG_Calendar(const CCalendarRules& rules) {
        SetupUi(fUi);
        SetButtonResult(fUi.fBtn_Ok, kMR_Ok);
        SetButtonResult(fUi.fBtn_Cancel, kMR_Cancel);
        fUi.fCB_WorkingDaysOnly->setChecked(rules.WorkingDaysOnly);
        for (int day = 0; day < 7; ++day)
            Days()[day]->setChecked(rules.WorkingDays[day]);
        fUi.fCB_PublicHolidays->setChecked(rules.PublicHolidays);
        fHolidays = rules.Holidays;
        ShowHolidays();
        UpdateEnabled();

        Platform::Connect(fUi.fCB_WorkingDaysOnly, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
        Platform::SetOnClick(fUi.fBtn_Add, [this] { AddHoliday(); });
        fUi.fE_Holiday->installEventFilter(new CEnterAdds(fUi.fE_Holiday, [this] { AddHoliday(); }));
        Platform::SetOnClick(fUi.fBtn_Remove, [this] { RemoveHoliday(); });
        Platform::SetOnClick(fUi.fBtn_Ok, [this] { Save(); });
        FocusControl(fUi.fCB_WorkingDaysOnly);
    }

private:
    std::array<QCheckBox*, 7> Days() const {
        return {fUi.fCB_Day1, fUi.fCB_Day2, fUi.fCB_Day3, fUi.fCB_Day4, fUi.fCB_Day5, fUi.fCB_Day6, fUi.fCB_Day7};
    }

    CCalendarRules Rules() const {
        CCalendarRules rules;
        rules.WorkingDaysOnly = fUi.fCB_WorkingDaysOnly->isChecked();
        for (int day = 0; day < 7; ++day)
            rules.WorkingDays[day] = Days()[day]->isChecked();
        rules.PublicHolidays = fUi.fCB_PublicHolidays->isChecked();
        rules.Holidays = fHolidays;
        return rules;
    }

    void UpdateEnabled() {
        const bool on = fUi.fCB_WorkingDaysOnly->isChecked();
        fUi.fGB_WorkingDays->setEnabled(on);
        fUi.fGB_Holidays->setEnabled(on);
    }

    void ShowHolidays() {
        std::ranges::sort(fHolidays, ComesBefore);
        fUi.fLB_Holidays->clear();
        for (const CHoliday& holiday : fHolidays)
            fUi.fLB_Holidays->addItem(holiday.Text());
    }

    void AddHoliday() {
        const QString text = fUi.fE_Holiday->text().trimmed();
        const auto holiday = CHoliday::FromText(text);
        if (!holiday) {
            FocusControl(fUi.fE_Holiday);
            throw Exception(QString("„%1“ ist kein Datum eines freien Tages. Bitte geben Sie ihn als TT.MM. ein, wenn "
                                    "er jedes Jahr frei ist, oder als TT.MM.JJJJ für ein einzelnes Jahr.")
                                .arg(text));
        }
        if (std::ranges::find(fHolidays, *holiday) == fHolidays.end())
            fHolidays.push_back(*holiday);
        ShowHolidays();
        fUi.fE_Holiday->clear();
        fUi.fLB_Holidays->setCurrentRow(int(std::ranges::find(fHolidays, *holiday) - fHolidays.begin()));
    }

    void RemoveHoliday() {
        const int row = fUi.fLB_Holidays->currentRow();
        if (row < 0 || row >= std::ssize(fHolidays))
            return;
        fHolidays.erase(fHolidays.begin() + row);
        ShowHolidays();
        fUi.fLB_Holidays->setCurrentRow(std::min(row, int(fHolidays.size()) - 1));
    }

    void Save() {
        const CCalendarRules rules = Rules();
        if (rules.WorkingDaysOnly && std::ranges::find(rules.WorkingDays, true) == rules.WorkingDays.end()) {
            FocusControl(fUi.fCB_Day1);
            throw Exception("Bitte kreuzen Sie mindestens einen Arbeitstag an.");
        }
        CCalender::SaveRules(rules);
    }

    Ui::DLG_Calendar fUi;
    std::vector<CHoliday> fHolidays;
};

} // namespace

CCalender::CCalender() : fRules(LoadRules()) {}

void CCalender::_setDate(QDate start) {
    fDate = start;
}

QDate CCalender::NextDate(int interval, int unit) const {
    return BCL::NextDate(fDate, interval, unit, fRules);
}

bool CCalender::Configure() {
    const auto dialog = Platform::Create<TDLG_Calendar>(fRules);
    if (dialog->ShowModal() != kMR_Ok)
        return false;
    fRules = LoadRules();
    return true;
}

QString CCalender::RulesFile() {
    return BTL::GetUserIniPath() + "Calendar.ini";
}

CCalendarRules CCalender::LoadRules() {
    // A recalculation makes a calendar for each of many devices: the file is parsed again only when it has changed.
    static std::mutex mutex;
    static std::shared_ptr<const BTL::CIniFile> parsed;
    static CCalendarRules rules;
    const std::shared_ptr<const BTL::CIniFile> content = BTL::CIniFile::Read(RulesFile());
    const std::scoped_lock lock(mutex);
    if (content != parsed) {
        rules = ParseRules(*content);
        parsed = content;
    }
    return rules;
}

void CCalender::SaveRules(const CCalendarRules& rules) {
    QStringList days, holidays;
    for (int day = 0; day < 7; ++day)
        if (rules.WorkingDays[day])
            days << QString::number(day + 1);
    for (const CHoliday& holiday : rules.Holidays)
        holidays << holiday.Text();
    BTL::CIniFile::Update(RulesFile(), [&](BTL::CIniFile& ini) {
        ini.SetValue(kSection, "WorkingDaysOnly", rules.WorkingDaysOnly ? "1" : "0");
        ini.SetValue(kSection, "WorkingDays", days.join(','));
        ini.SetValue(kSection, "PublicHolidays", rules.PublicHolidays ? "1" : "0");
        ini.SetValue(kSection, "Holidays", holidays.join(';'));
    });
}

} // namespace BCL

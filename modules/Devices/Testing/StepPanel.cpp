#include "modules/Devices/Testing/StepPanel.h"

#include "Platform/Events.h"
#include "Platform/Exception.h"
#include "Platform/Format.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWheelEvent>
#include <cmath>

using namespace VXRO;

namespace {

/// Leaves the wheel to the panel: scrolling through the steps must not answer them.
class TAnswerBox : public QComboBox {
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

QLabel* Label(const QString& text, bool bold = false) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    return label;
}

QString TitleOf(const CTestStep& step) {
    QStringList lines{step.Description, step.Question};
    lines.removeAll(QString());
    lines.removeDuplicates();
    return lines.isEmpty() ? step.Function : lines.join('\n');
}

QString TargetOf(const CTestStep& step) {
    if (!step.HasCriterion())
        return step.Unit;
    return step.IsMeasurement ? GetLimitsText(step.Min, step.Max, step.Unit) : GetAnswerText(step.Expected);
}

} // namespace

TStepPanel::TStepPanel(QWidget* parent) : QScrollArea(parent) {
    setWidgetResizable(true);
    setFocusPolicy(Qt::NoFocus);
    setBackgroundRole(QPalette::Base);
}

void TStepPanel::SetPlan(CTestPlan plan, QWidget* previous) {
    fPlan = std::move(plan);
    fLines.clear();
    auto* sheet = new QWidget;
    auto* grid = new QGridLayout(sheet);
    grid->setHorizontalSpacing(16);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(4, fontMetrics().horizontalAdvance("Nicht bestanden") * 5 / 4);
    setWidget(sheet);
    for (int column = 0; const char* title : {"Nr.", "Prüfschritt", "Soll", "Ist", "Bewertung"})
        grid->addWidget(Label(title, true), 0, column++);

    for (int number = 1; const CTestStep& step : fPlan.Steps) {
        QLabel* title = Label(TitleOf(step));
        title->setWordWrap(true);
        const CLine line{CreateInput(number - 1), Label({}, true)};
        line.Input->setObjectName(QString("fStep%1").arg(number));
        line.Input->setFixedWidth(fontMetrics().averageCharWidth() * 16);
        ShowResult(*line.Verdict, step.Result());
        const QList<QWidget*> cells{Label(QString::number(number)), title, Label(TargetOf(step)), line.Input,
                                    line.Verdict};
        for (int column = 0; QWidget * cell : cells) {
            grid->addWidget(cell, number, column++);
            cell->show();
        }
        setTabOrder(std::exchange(previous, line.Input), line.Input);
        fLines.push_back(line);
        ++number;
    }
    grid->setRowStretch(grid->rowCount(), 1);
    OnChanged();
}

bool TStepPanel::HasInput() const {
    return std::ranges::any_of(fPlan.Steps, [](const CTestStep& step) { return step.Value.has_value(); });
}

void TStepPanel::CheckInput() {
    const auto bad = std::ranges::find(fLines, true, &CLine::IsBad);
    if (bad == fLines.end())
        return;
    const int index = static_cast<int>(bad - fLines.begin());
    Focus(index);
    throw EConvertError(
        QString("Der Messwert von Prüfschritt %1 ist keine Zahl. Bitte schreiben Sie ihn wie 0,25.").arg(index + 1));
}

void TStepPanel::FocusOpenStep() {
    const auto open = std::ranges::find(fPlan.Steps, kTR_Open, &CTestStep::Result);
    if (open != fPlan.Steps.end())
        Focus(static_cast<int>(open - fPlan.Steps.begin()));
}

void TStepPanel::ShowResult(QLabel& label, ETestResult result) {
    constexpr std::pair<const char*, const char*> kLooks[] = {
        {"Offen", "#8a6d00"}, {"Nicht bewertet", "#6e6e6e"}, {"Bestanden", "#1a7038"}, {"Nicht bestanden", "#b3261e"}};
    label.setText(kLooks[result].first);
    label.setStyleSheet(QString("color: %1").arg(kLooks[result].second));
}

QWidget* TStepPanel::CreateInput(int index) {
    if (fPlan.Steps[index].IsMeasurement) {
        auto* edit = new QLineEdit;
        edit->setAlignment(Qt::AlignRight);
        Platform::Connect(edit, &QLineEdit::textChanged, this, [this, index](const QString& text) {
            auto value = Platform::ParseFloat(text);
            if (value && !std::isfinite(*value))
                value.reset();
            SetValue(index, value, !value && !text.trimmed().isEmpty());
        });
        return edit;
    }

    auto* box = new TAnswerBox;
    box->addItem(QString());
    for (const int answer : {kAN_Yes, kAN_No, kAN_NotApplicable})
        box->addItem(GetAnswerText(answer), answer);
    Platform::Connect(box, &QComboBox::currentIndexChanged, this, [this, index, box](int item) {
        SetValue(index, item > 0 ? std::optional(box->itemData(item).toDouble()) : std::nullopt, false);
    });
    return box;
}

void TStepPanel::SetValue(int index, std::optional<double> value, bool isBad) {
    fPlan.Steps[index].Value = value;
    fLines[index].IsBad = isBad;
    ShowResult(*fLines[index].Verdict, fPlan.Steps[index].Result());
    if (isBad)
        fLines[index].Verdict->setText("Keine Zahl");
    OnChanged();
}

void TStepPanel::Focus(int index) {
    fLines[index].Input->setFocus();
    ensureWidgetVisible(fLines[index].Input);
}

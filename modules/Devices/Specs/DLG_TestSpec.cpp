#include "modules/Devices/Specs/DLG_TestSpec.h"

#include "Base/Forms/DetailPanel.h"
#include "Base/Tables/Base_DB.h"
#include "Platform/Events.h"
#include "Platform/Exception.h"
#include "Platform/Format.h"
#include "VXRO/Classes.h"
#include "modules/Devices/Specs/DB_TestSpec.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <cmath>

BTL::GAuto_FormCreator<TSC_DLG_TestSpec> gSC_DLG_TestSpec;
BTL::GAuto_FormCreator<TSC_DLG_TestSpecItem> gSC_DLG_TestSpecItem;

namespace {

using EKind = TDB_TestSpecItem::EKind;

constexpr int kKindRole = Qt::UserRole, kIdRole = Qt::UserRole + 1, kFunctionRole = Qt::UserRole + 2;

bool IsTrue(const TField* flag) {
    return !flag->AsString().trimmed().isEmpty();
}

Variant Flag(bool on) {
    return on ? Variant("X") : Variant();
}

QString LimitText(std::optional<double> value) {
    return value ? Platform::FloatToStr(*value) : QString();
}

} // namespace

TSC_DLG_TestSpec::TSC_DLG_TestSpec(QObject* owner)
    : TDEV_PagesDLG(owner, gDB_TestSpec.CreateForm(), "SC_DLG_TestSpec") {
    AddFields("fTS_TestSpec", "&Prüfvorschrift",
              {"NAME", "F_DCSR", "TEST_KIND", "STATUS", "STANDARD_ID", "CLASS_EQUIP", "INSULATION_TYPE", "DEV_KIND_ID",
               "MEQUIP_ID"});
    auto* steps = new TDetailPanel;
    AddPage("Prüf&schritte", steps)->setObjectName("fTS_Steps");
    steps->SetDataSet(gDB_TestSpec->FSteps);
    AddMemoPage("MEMO");
}

TSC_DLG_TestSpecItem::TSC_DLG_TestSpecItem(QObject* owner)
    : TBase_DbDLG(owner, gDB_TestSpecItem.CreateForm(), 0),
      fWorkSteps(new QTreeWidget),
      fEvaluated(new QCheckBox("&Bewerten: Mit einem schlechten Ergebnis ist die Prüfung nicht bestanden")),
      fMin(new QLineEdit),
      fMax(new QLineEdit),
      fUnit(new QLabel),
      fStopPoint(new QCheckBox("&Haltepunkt: Die Prüfung hält vor diesem Schritt an")),
      fManualInput(new QCheckBox("Ergebnis von &Hand eingeben")) {
    auto* content = new QWidget;
    content->setObjectName("SC_DLG_TestSpecItem");
    content->setWindowTitle("Prüfschritt");
    auto* form = new QFormLayout(content);
    form->setContentsMargins(14, 14, 14, 14);
    form->setVerticalSpacing(8);

    fWorkSteps->setObjectName("fTV_WorkSteps");
    fWorkSteps->setRootIsDecorated(false);
    fWorkSteps->setUniformRowHeights(true);
    fWorkSteps->setHeaderLabels({"Art", "Funktion", "Arbeitsschritt", "Frage oder Einheit"});
    fWorkSteps->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    fWorkSteps->setMinimumSize(fontMetrics().averageCharWidth() * 100, fontMetrics().height() * 14);
    auto* stepLabel = new QLabel("&Arbeitsschritt:");
    stepLabel->setBuddy(fWorkSteps);
    form->addRow(stepLabel);
    form->addRow(fWorkSteps);
    // A new catalogue may lack the function that the step is to run.
    auto* newRow = new QHBoxLayout;
    for (auto [kind, name, caption] : {std::tuple{TDB_TestSpecItem::kVisual, "fB_NewVisual", "Neue &Sichtprüfung..."},
                                       {TDB_TestSpecItem::kMeasurement, "fB_NewMeasurement", "Neue &Messung..."}}) {
        auto* button = new QPushButton(caption);
        button->setObjectName(name);
        button->setAutoDefault(false);
        newRow->addWidget(button);
        fNewButtons.push_back(button);
        Platform::Connect(button, &QPushButton::clicked, this, [this, kind] { MakeFunction(kind); });
    }
    newRow->addStretch();
    form->addRow(newRow);

    fEvaluated->setObjectName("fCB_Evaluated");
    form->addRow(fEvaluated);
    for (auto [edit, name, caption] :
         {std::tuple{fMin, "fE_Limit1", "&Untergrenze:"}, {fMax, "fE_Limit2", "&Obergrenze:"}}) {
        edit->setObjectName(name);
        edit->setAlignment(Qt::AlignRight);
        edit->setMaximumWidth(fontMetrics().averageCharWidth() * 16);
        form->addRow(caption, edit);
    }
    fUnit->setObjectName("fL_Unit");
    form->addRow("Einheit:", fUnit);
    fStopPoint->setObjectName("fCB_StopPoint");
    fManualInput->setObjectName("fCB_ManualInput");
    form->addRow(fStopPoint);
    form->addRow(fManualInput);
    SetContent(content);

    Platform::Connect(fWorkSteps, &QTreeWidget::currentItemChanged, this, [this] { WorkStepChosen(); });
    Platform::Connect(fEvaluated, &QCheckBox::toggled, this, [this] { WorkStepChosen(); });
}

void TSC_DLG_TestSpecItem::DoSetReadOnly(bool readOnly) {
    TBase_DbDLG::DoSetReadOnly(readOnly);
    setWindowTitle(readOnly               ? "Prüfschritt ansehen"
                   : Mode() == kDM_Insert ? "Prüfschritt anlegen"
                                          : "Prüfschritt bearbeiten");
    FillWorkSteps();
    ShowStep();
    for (QWidget* control : std::initializer_list<QWidget*>{fWorkSteps, fEvaluated, fStopPoint, fManualInput})
        control->setEnabled(!readOnly);
    for (QPushButton* button : fNewButtons)
        button->setEnabled(!readOnly);
    WorkStepChosen();
    if (readOnly) {
        fMin->setReadOnly(true);
        fMax->setReadOnly(true);
    }
    FocusControl(fWorkSteps);
}

void TSC_DLG_TestSpecItem::FillWorkSteps() {
    fWorkSteps->clear();
    for (const TDB_TestSpecItem::CWorkStep& step : gDB_TestSpecItem->WorkSteps()) {
        const bool isVisual = step.Kind == TDB_TestSpecItem::kVisual;
        auto* item = new QTreeWidgetItem(
            fWorkSteps, {isVisual ? "Sichtprüfung" : "Messung", step.Function, step.Description, step.Detail});
        item->setData(0, kKindRole, int{step.Kind});
        item->setData(0, kIdRole, qlonglong{step.Id});
        item->setData(0, kFunctionRole, qlonglong{step.FunctionId});
    }
}

/// Shows the evaluation of the record.
void TSC_DLG_TestSpecItem::ShowStep() {
    TDataSet* step = getDataSet();
    fStopPoint->setChecked(IsTrue(step->FieldByName("STOP_POINT")));
    fManualInput->setChecked(IsTrue(step->FieldByName("MANUAL_INPUT")));
    fEvaluated->setChecked(true);
    fMin->clear();
    fMax->clear();
    fWorkSteps->setCurrentItem(nullptr);

    const auto evaluation = gDB_TestSpecItem->ReadEvaluation(DB::GetID(step, "EVAL_ID"));
    if (!evaluation)
        return;
    for (int index = 0; index < fWorkSteps->topLevelItemCount(); ++index) {
        QTreeWidgetItem* item = fWorkSteps->topLevelItem(index);
        if (item->data(0, kKindRole).toInt() == evaluation->Kind &&
            item->data(0, kIdRole).toLongLong() == evaluation->WorkStep)
            fWorkSteps->setCurrentItem(item);
    }
    fEvaluated->setChecked(evaluation->IsEvaluated);
    fMin->setText(LimitText(evaluation->Min));
    fMax->setText(LimitText(evaluation->Max));
}

void TSC_DLG_TestSpecItem::WorkStepChosen() {
    const QTreeWidgetItem* item = fWorkSteps->currentItem();
    const bool isMeasurement = item && item->data(0, kKindRole).toInt() == TDB_TestSpecItem::kMeasurement;
    for (QLineEdit* edit : {fMin, fMax})
        edit->setEnabled(isMeasurement && fEvaluated->isChecked() && fWorkSteps->isEnabled());
    fUnit->setText(isMeasurement ? item->text(3) : QString());
}

void TSC_DLG_TestSpecItem::MakeFunction(int kind) {
    const bool isVisual = kind == TDB_TestSpecItem::kVisual;
    const DB::TID function = TBase_DB::Of(isVisual ? VXRO::kFuncVisualTest : VXRO::kFuncElecSafety)->DLG_InsertRecord();
    if (function == 0)
        return;
    FillWorkSteps();
    for (int index = 0; index < fWorkSteps->topLevelItemCount(); ++index) {
        QTreeWidgetItem* item = fWorkSteps->topLevelItem(index);
        if (item->data(0, kKindRole).toInt() == kind && item->data(0, kFunctionRole).toLongLong() == function)
            fWorkSteps->setCurrentItem(item);
    }
    FocusControl(fWorkSteps);
}

std::optional<double> TSC_DLG_TestSpecItem::ReadLimit(QLineEdit* edit) const {
    if (!edit->isEnabled() || edit->text().trimmed().isEmpty())
        return std::nullopt;
    const auto value = Platform::ParseFloat(edit->text());
    if (!value || !std::isfinite(*value)) {
        const_cast<TSC_DLG_TestSpecItem*>(this)->FocusControl(edit);
        throw EConvertError(
            "Ein Grenzwert ist keine Zahl. Bitte schreiben Sie ihn wie 0,3 oder lassen Sie das Feld leer.");
    }
    return value;
}

void TSC_DLG_TestSpecItem::DoBeforeCommit() {
    const QTreeWidgetItem* item = fWorkSteps->currentItem();
    if (!item) {
        FocusControl(fWorkSteps);
        throw Exception("Bitte wählen Sie den Arbeitsschritt, den dieser Prüfschritt ausführt.");
    }
    const std::optional<double> min = ReadLimit(fMin), max = ReadLimit(fMax);
    if (min && max && *min > *max) {
        FocusControl(fMin);
        throw Exception("Die Untergrenze liegt über der Obergrenze. Bitte prüfen Sie die Grenzwerte.");
    }
    TDataSet* step = getDataSet();
    const auto kind = static_cast<EKind>(item->data(0, kKindRole).toInt());
    const DB::TID workStep = gDB_TestSpecItem->TakeWorkStep({.Kind = kind,
                                                             .Id = item->data(0, kIdRole).toLongLong(),
                                                             .FunctionId = item->data(0, kFunctionRole).toLongLong(),
                                                             .Function = item->text(1),
                                                             .Description = item->text(2)});
    const DB::TID evaluation = gDB_TestSpecItem->FindEvaluation({kind, workStep, fEvaluated->isChecked(), min, max},
                                                                DB::GetID(step, "EVAL_ID"));
    if (DB::GetID(step, "EVAL_ID") != evaluation)
        step->SetFieldValue("EVAL_ID", evaluation);
    if (IsTrue(step->FieldByName("STOP_POINT")) != fStopPoint->isChecked())
        step->SetFieldValue("STOP_POINT", Flag(fStopPoint->isChecked()));
    if (IsTrue(step->FieldByName("MANUAL_INPUT")) != fManualInput->isChecked())
        step->SetFieldValue("MANUAL_INPUT", Flag(fManualInput->isChecked()));
}

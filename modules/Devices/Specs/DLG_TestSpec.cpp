#include "modules/Devices/Specs/DLG_TestSpec.h"

#include "Base/Forms/DetailPanel.h"
#include "Platform/Events.h"
#include "Platform/Exception.h"
#include "Platform/Format.h"
#include "RO/Database.h"
#include "modules/Devices/Lists.h"
#include "modules/Devices/Specs/DB_TestSpec.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <cmath>

BTL::GAuto_FormCreator<TSC_DLG_TestSpec> gSC_DLG_TestSpec;
BTL::GAuto_FormCreator<TSC_DLG_TestSpecItem> gSC_DLG_TestSpecItem;

namespace {

constexpr int kKindRole = Qt::UserRole, kIdRole = Qt::UserRole + 1;

TUDAC_Database& Connection() {
    return DEV::Database().Connection();
}

bool IsTrue(const TField* flag) {
    return !flag->AsString().trimmed().isEmpty();
}

Variant Flag(bool on) {
    return on ? Variant("X") : Variant();
}

Variant Limit(std::optional<double> value) {
    return value ? Variant(*value) : Variant();
}

QString LimitText(const Variant& value) {
    return value.IsNull() ? QString() : Platform::FloatToStr(value.ToDouble());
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
    WorkStepChosen();
    if (readOnly) {
        fMin->setReadOnly(true);
        fMax->setReadOnly(true);
    }
    FocusControl(fWorkSteps);
}

void TSC_DLG_TestSpecItem::FillWorkSteps() {
    fWorkSteps->clear();
    const auto* sql = R"(
        select 0, W.WS_ID, F.FUNC_NAME, W.WS_DSCR, F.QUESTION, null from WS_VISUAL_TEST W
        join FUNC_VISUAL_TEST F on F.K_ID = W.K_FUNC_ID
        union all
        select 1, W.WS_ID, F.FUNC_NAME, W.WS_DSCR, null, F.UNIT from WS_ELEC_SAFETY W
        join FUNC_ELEC_SAFETY F on F.K_ID = W.K_FUNC_ID
        order by 1, 3, 4)";
    for (auto row = Connection().Select(sql); row.Next();) {
        const int kind = row[0].ToInt();
        auto* item = new QTreeWidgetItem(fWorkSteps, {kind == kVisual ? "Sichtprüfung" : "Messung", row[2].ToString(),
                                                      row[3].ToString(), row[kind == kVisual ? 4 : 5].ToString()});
        item->setData(0, kKindRole, kind);
        item->setData(0, kIdRole, qlonglong{row[1].ToInt64()});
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

    const auto* sql = R"(
        select 0, WS_ID, EVALUATED, null, null from EVAL_VISUAL_TEST where EVAL_ID = ?
        union all
        select 1, WS_ID, EVALUATED, LIMIT_1, LIMIT_2 from EVAL_ELEC_SAFETY where EVAL_ID = ?)";
    const DB::TID evaluation = DB::GetID(step, "EVAL_ID");
    auto row = Connection().Select(sql, evaluation, evaluation);
    if (!row.Next())
        return;
    for (int index = 0; index < fWorkSteps->topLevelItemCount(); ++index) {
        QTreeWidgetItem* item = fWorkSteps->topLevelItem(index);
        if (item->data(0, kKindRole).toInt() == row[0].ToInt() &&
            item->data(0, kIdRole).toLongLong() == row[1].ToInt64())
            fWorkSteps->setCurrentItem(item);
    }
    fEvaluated->setChecked(row[2].IsNull() || row[2].ToBool());
    fMin->setText(LimitText(row[3]));
    fMax->setText(LimitText(row[4]));
}

void TSC_DLG_TestSpecItem::WorkStepChosen() {
    const QTreeWidgetItem* item = fWorkSteps->currentItem();
    const bool isMeasurement = item && item->data(0, kKindRole).toInt() == kMeasurement;
    for (QLineEdit* edit : {fMin, fMax})
        edit->setEnabled(isMeasurement && fEvaluated->isChecked() && fWorkSteps->isEnabled());
    fUnit->setText(isMeasurement ? item->text(3) : QString());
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
    const auto kind = static_cast<EKind>(item->data(0, kKindRole).toInt());
    const std::optional<double> min = ReadLimit(fMin), max = ReadLimit(fMax);
    if (min && max && *min > *max) {
        FocusControl(fMin);
        throw Exception("Die Untergrenze liegt über der Obergrenze. Bitte prüfen Sie die Grenzwerte.");
    }
    TDataSet* step = getDataSet();
    const DB::TID evaluation =
        FindEvaluation(kind, item->data(0, kIdRole).toLongLong(), fEvaluated->isChecked(), min, max);
    if (DB::GetID(step, "EVAL_ID") != evaluation)
        step->SetFieldValue("EVAL_ID", evaluation);
    if (IsTrue(step->FieldByName("STOP_POINT")) != fStopPoint->isChecked())
        step->SetFieldValue("STOP_POINT", Flag(fStopPoint->isChecked()));
    if (IsTrue(step->FieldByName("MANUAL_INPUT")) != fManualInput->isChecked())
        step->SetFieldValue("MANUAL_INPUT", Flag(fManualInput->isChecked()));
}

DB::TID TSC_DLG_TestSpecItem::FindEvaluation(EKind kind, DB::TID workStep, bool evaluated, std::optional<double> min,
                                             std::optional<double> max) const {
    const int judged = evaluated ? 1 : 0;
    // The step's own evaluation goes first: it may have settings that this dialog does not show.
    const DB::TID own = DB::GetID(getDataSet(), "EVAL_ID");
    if (kind == kVisual) {
        const auto* sql = "select first 1 EVAL_ID from EVAL_VISUAL_TEST where WS_ID = ? and EVALUATED = ? "
                          "order by iif(EVAL_ID = ?, 0, 1), EVAL_ID";
        if (const Variant found = Connection().SelectValue(sql, workStep, judged, own); !found.IsNull())
            return found.ToInt64();
        const DB::TID id = DEV::Database().IncGenerator(0);
        Connection().Execute("insert into EVAL_VISUAL_TEST (EVAL_ID, WS_ID, EVALUATED) values (?, ?, ?)", id, workStep,
                             judged);
        return id;
    }
    const auto* sql = R"(
        select first 1 EVAL_ID from EVAL_ELEC_SAFETY
        where WS_ID = ? and EVALUATED = ? and LIMIT_1 is not distinct from ? and LIMIT_2 is not distinct from ?
          and (EVAL_ID = ? or (EVAL_CONDITION = 0 and LIMIT_GENERATOR = 0 and EVAL_KIND = 0))
        order by iif(EVAL_ID = ?, 0, 1), EVAL_ID)";
    if (const Variant found = Connection().SelectValue(sql, workStep, judged, Limit(min), Limit(max), own, own);
        !found.IsNull())
        return found.ToInt64();
    const DB::TID id = DEV::Database().IncGenerator(0);
    Connection().Execute("insert into EVAL_ELEC_SAFETY (EVAL_ID, WS_ID, EVALUATED, LIMIT_1, LIMIT_2) "
                         "values (?, ?, ?, ?, ?)",
                         id, workStep, judged, Limit(min), Limit(max));
    return id;
}

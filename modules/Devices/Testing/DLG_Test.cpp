#include "modules/Devices/Testing/DLG_Test.h"

#include "Base/Options/Options.h"
#include "Base/Services/Numbers.h"
#include "Base/Services/Service.h"
#include "Data/MemTable.h"
#include "Model/Employee.h"
#include "Model/TestChoices.h"
#include "Platform/Events.h"
#include "Platform/Format.h"
#include "RO/Database.h"
#include "Rights/Privileges.h"
#include "modules/Devices/Lists.h"
#include "modules/Devices/Testing/Testing.h"
#include "ui_DLG_Test.h"

using namespace VXRO;
using Platform::SetOnClick;

BTL::GAuto_FormCreator<TDEV_DLG_Test> gDLG_Test;

namespace {

const VX::COptions& kOptions = VX::COptions::Values;

void AddItems(QComboBox& box, const std::vector<CChoice>& choices) {
    for (const CChoice& choice : choices)
        box.addItem(choice.Text, qlonglong{choice.Key});
}

DB::TID KeyOf(const QComboBox& box) {
    return box.currentData().toLongLong();
}

void Select(QComboBox& box, DB::TID key) {
    box.setCurrentIndex(std::max(0, box.findData(qlonglong{key})));
}

/// Stands in where no step could fail, so that no test passes without the tester's word.
CTestStep OverallVerdict() {
    CTestStep step;
    step.Description = "Gesamtbeurteilung";
    step.Question = "Ist das Arbeitsmittel sicher und ohne Mängel?";
    return step;
}

} // namespace

TDEV_DLG_Test::TDEV_DLG_Test(QObject* owner)
    : TBase_DLG(owner), fUi(std::make_unique<Ui::DEV_DLG_Test>()), fDate(new TMemTable(this)) {
    SetupContent(*fUi);
    FBtnOK->setText("&Speichern");
    fDate->AddField("TEST_DATE", kFT_Date)->DisplayLabel = "Prüfdatum";
    fDate->Open();
    fDate->Append();
    fUi->fEd_Date->SetDataSource(new TDataSource(this, fDate));

    fUi->fSteps->OnChanged = [this] { ShowOutcome(); };
    Platform::Connect(fUi->fEd_Date, &QLineEdit::textChanged, this, [this] { ShowOutcome(); });
    Platform::Connect(fUi->fCB_DueDate, &QComboBox::activated, this, [this] { ShowOutcome(); });
    Platform::Connect(fUi->fCB_Spec, &QComboBox::activated, this, [this] { SpecChosen(); });
    Platform::Connect(fUi->fEd_Tester, &QLineEdit::textEdited, this, [this] { fEmployeeNo.clear(); });
    SetOnClick(fUi->fBtn_Tester, [this] { ChooseTester(); });
    SetOnClick(fUi->fBtn_AddEquipment, [this] { AddEquipment(); });
    SetOnClick(fUi->fBtn_RemoveEquipment, [this] { delete fUi->fLB_Equipment->currentItem(); });
}

TDEV_DLG_Test::~TDEV_DLG_Test() = default;

DB::TID TDEV_DLG_Test::Execute(DB::TID device, DB::TID dueDate) {
    fDevice = device;
    fReport = 0;
    ShowChoices(dueDate);
    PresetTester();
    fUi->fEd_Date->DropInput();
    fDate->SetFieldValue("TEST_DATE", QDate::currentDate());
    fUi->fEd_Date->SetReadOnly(kOptions.CalcTestDatesAfterTestInTr);
    if (!kOptions.RememberLastTestEquipments)
        fUi->fLB_Equipment->clear();
    fUi->fEd_Memo->clear();
    LoadPlan();
    FocusControl(fUi->fEd_Tester->text().isEmpty() ? fUi->fEd_Tester : findChild<QWidget*>("fStep1"));
    ShowModal();
    return fReport;
}

void TDEV_DLG_Test::FormCloseQuery(bool& canClose) {
    if (ModalResult() == kMR_Ok)
        Store();
    else if (fUi->fSteps->HasInput())
        canClose =
            Platform::ConfirmDiscard("Die Prüfung ist noch nicht gespeichert. Möchten Sie die Ergebnisse verwerfen?");
}

void TDEV_DLG_Test::ShowChoices(DB::TID dueDate) {
    const CTestChoices choices = CTestChoices::Of(DEV::Database(), fDevice);
    fUi->fL_Device->setText(choices.Device.join("  ·  "));
    fUi->fL_Place->setText(choices.Place.join("  ·  "));
    for (QComboBox* box : {fUi->fCB_DueDate, fUi->fCB_Spec, fUi->fCB_TestKind})
        box->clear();

    fUi->fCB_DueDate->addItem("Standardprüfung", 0LL);
    AddItems(*fUi->fCB_DueDate, choices.DueDates);
    Select(*fUi->fCB_DueDate, dueDate);

    fUi->fCB_Spec->addItem(choices.OwnSpec.isEmpty() ? "(keine)" : choices.OwnSpec, 0LL);
    AddItems(*fUi->fCB_Spec, choices.OtherSpecs);

    AddItems(*fUi->fCB_TestKind, choices.TestKinds);
    Select(*fUi->fCB_TestKind, choices.TestKind);
}

void TDEV_DLG_Test::PresetTester() {
    const UR::CUrUser& user = UR::CUrUser::CurUser();
    const bool isFree = VX::HasTestingPrivilege(VX::kTSP_SetTester);
    fUi->fEd_Tester->setReadOnly(!isFree);
    fUi->fBtn_Tester->setEnabled(isFree);

    const QString name = !isFree ? user.getFullName() : kOptions.AutoSetTesterName ? kOptions.getTesterName() : "";
    if (name.isEmpty() && kOptions.AutoSetTesterName)
        return; // Whoever has tested last goes on.
    fUi->fEd_Tester->setText(name);
    fEmployeeNo = name == user.getFullName() ? user.EmployeeNo : QString();
}

void TDEV_DLG_Test::SpecChosen() {
    if (fUi->fCB_Spec->currentIndex() == fSpecIndex)
        return;
    if (!fUi->fSteps->HasInput() ||
        Platform::Confirm("Mit einer anderen Prüfvorschrift gehen die eingetragenen Ergebnisse verloren. Fortfahren?"))
        LoadPlan();
    else
        fUi->fCB_Spec->setCurrentIndex(fSpecIndex);
}

void TDEV_DLG_Test::LoadPlan() {
    const DB::TID spec = KeyOf(*fUi->fCB_Spec);
    CTestPlan plan = spec ? CTestPlan::OfSpec(DEV::Database(), spec) : CTestPlan::OfDevice(DEV::Database(), fDevice);
    if (std::ranges::none_of(plan.Steps, &CTestStep::HasCriterion))
        plan.Steps.push_back(OverallVerdict());
    if (kOptions.GetTestKindFormTestSpec && plan.TestKind > 0)
        Select(*fUi->fCB_TestKind, plan.TestKind);
    fSpecIndex = fUi->fCB_Spec->currentIndex();
    fUi->fSteps->SetPlan(std::move(plan), fUi->fBtn_RemoveEquipment);
}

void TDEV_DLG_Test::ChooseTester() {
    const DB::TID id = VX::AService::GetService()->ChooseEmployeeID(0, 0);
    const auto tester = CEmployeeInfo::GetTester(DEV::Database(), id);
    if (!tester)
        return;
    fUi->fEd_Tester->setText(tester->Name);
    fEmployeeNo = tester->EmployeeNo;
}

void TDEV_DLG_Test::AddEquipment() {
    VX::CTestEquipmentChoice choice;
    const DB::TID id = VX::AService::GetService()->ChooseTestEquipment(choice, fEmployeeNo);
    if (id == 0 || std::ranges::count(ReadTest().Equipment, id) > 0)
        return;
    QString text = QString("%1 %2, Nr. %3").arg(choice.Manufacturer, choice.Type, choice.SerialNo);
    if (choice.NextCalibration.isValid())
        text += ", kalibriert bis " + Variant(choice.NextCalibration).ToString();
    auto* item = new QListWidgetItem(text, fUi->fLB_Equipment);
    item->setData(Qt::UserRole, qlonglong{id});
    fUi->fLB_Equipment->setCurrentItem(item);
}

void TDEV_DLG_Test::ShowOutcome() {
    const CDeviceTest test = ReadTest();
    const ETestResult result = test.Plan.Result();
    TStepPanel::ShowResult(*fUi->fL_Result, result);

    const auto [next, note] = test.ExpectedNextDate(DEV::Database(), DEV::GetReportRules());
    QString text = Variant(next).ToString();
    if (!note.isEmpty())
        text = next.isValid() ? QString("%1 (%2)").arg(text, note) : note;
    fUi->fL_NextDate->setText(text);
}

CDeviceTest TDEV_DLG_Test::ReadTest() const {
    CDeviceTest test;
    test.DeviceId = fDevice;
    test.DueDateId = KeyOf(*fUi->fCB_DueDate);
    if (kOptions.CalcTestDatesAfterTestInTr)
        test.Date = QDate::currentDate();
    else if (const auto date = Platform::ParseDate(fUi->fEd_Date->text()))
        test.Date = *date;
    test.Tester = fUi->fEd_Tester->text();
    test.EmployeeNo = fEmployeeNo;
    test.TestKind = KeyOf(*fUi->fCB_TestKind);
    for (int row = 0; row < fUi->fLB_Equipment->count(); ++row)
        test.Equipment.push_back(fUi->fLB_Equipment->item(row)->data(Qt::UserRole).toLongLong());
    test.Plan = fUi->fSteps->Plan();
    test.Memo = fUi->fEd_Memo->toPlainText();
    test.Firm = DEV::GetTestingFirm();
    return test;
}

void TDEV_DLG_Test::Store() {
    fUi->fSteps->CheckInput();
    const CDeviceTest test = ReadTest();
    try {
        test.Check();
    } catch (const EDatabaseError& error) {
        FocusControl(error.FieldName() == "TEST_DATE" ? fUi->fEd_Date : fUi->fEd_Tester);
        throw;
    } catch (const Exception&) {
        fUi->fSteps->FocusOpenStep();
        throw;
    }
    // The number is drawn in the transaction that stores the report, which holds it against other workstations.
    RO::CTransaction transaction(DEV::Database());
    fReport = test.Store(DEV::Database(), VX::GenDevReportNo(fDevice), DEV::GetReportRules());
    transaction.Commit();
}

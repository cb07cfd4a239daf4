#include "modules/Devices/Testing/DLG_Test.h"

#include "Base/Options/Options.h"
#include "Base/Services/Numbers.h"
#include "Base/Services/Service.h"
#include "Data/MemTable.h"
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

constexpr DB::TID kTestKind_First = 1, kTestKind_Repeated = 2;
const VX::COptions& kOptions = VX::COptions::Values;

TUDAC_Database& Connection() {
    return DEV::Database().Connection();
}

/// The texts of these columns that say something.
QString Join(const DB::CResult& row, std::initializer_list<int> columns, const QString& separator) {
    QStringList texts;
    for (const int column : columns)
        if (const QString text = row[column].ToString(); !text.isEmpty() && text != "-")
            texts << text;
    return texts.join(separator);
}

/// Each row is a key and its text.
void AddItems(QComboBox& box, DB::CResult rows) {
    while (rows.Next())
        box.addItem(rows[1].ToString(), qlonglong{rows[0].ToInt64()});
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
    ShowDevice();
    FillChoices(dueDate);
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
        canClose = Platform::Confirm("Die Prüfung ist noch nicht gespeichert. Möchten Sie die Ergebnisse verwerfen?");
}

void TDEV_DLG_Test::ShowDevice() {
    auto device = Connection().Select(
        "select DEV_NO, LT_DEV_KIND, LT_MANUFACTURER, LT_TYPE_NAME, 'Serien-Nr. ' || nullif(SERIAL_NO, ''), "
        "C_CUSTOMER, L_LOCATION from C_DEVICE where DEV_ID = ?",
        fDevice);
    device.Next();
    fUi->fL_Device->setText(Join(device, {0, 1, 2, 3, 4}, "  ·  "));
    fUi->fL_Place->setText(Join(device, {5, 6}, "  ·  "));
}

void TDEV_DLG_Test::FillChoices(DB::TID dueDate) {
    for (QComboBox* box : {fUi->fCB_DueDate, fUi->fCB_Spec, fUi->fCB_TestKind})
        box->clear();

    fUi->fCB_DueDate->addItem("Standardprüfung", 0LL);
    AddItems(*fUi->fCB_DueDate,
             Connection().Select("select K_ID, coalesce(iif(F_TASK_KIND_ACTIVE = 1, LK_TASK_KIND, LT_TASK), 'Termin') "
                                 "from VD_DUE_DATE where K_OWNER_ID = ? order by F_DATE",
                                 fDevice));
    Select(*fUi->fCB_DueDate, dueDate);

    const QString own = CTestPlan::OfDevice(DEV::Database(), fDevice).Name;
    fUi->fCB_Spec->addItem(own.isEmpty() ? "(keine)" : own, 0LL);
    AddItems(
        *fUi->fCB_Spec,
        Connection().Select("select TEST_SPEC_ID, NAME from TEST_SPEC where NAME <> ? order by NAME", own.left(100)));

    AddItems(*fUi->fCB_TestKind, Connection().Select("select LU_NO, TEXT from LU_TEST_KIND order by LU_NO"));
    const Variant last = Connection().SelectValue("select LAST_SAFETY_TEST from DEVICE where DEV_ID = ?", fDevice);
    Select(*fUi->fCB_TestKind, last.IsNull() ? kTestKind_First : kTestKind_Repeated);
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
    auto employee = Connection().Select("select F_FIRST_NAME, F_LAST_NAME, F_NO from TE_EMPLOYEE where K_ID = ?", id);
    if (!employee.Next())
        return;
    fUi->fEd_Tester->setText(Join(employee, {0, 1}, " "));
    fEmployeeNo = employee[2].ToString();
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

    const QDate next = CDeviceTest::GetNextDate(DEV::Database(), fDevice, test.DueDateId, test.Date);
    if (result == kTR_Failed && !kOptions.ForceCalcNextTestDateInDev)
        fUi->fL_NextDate->setText("bleibt unverändert");
    else if (next.isValid() || !test.Date.isValid())
        fUi->fL_NextDate->setText(Variant(next).ToString());
    else
        fUi->fL_NextDate->setText("wird nicht berechnet: Es gilt kein Prüfintervall.");
}

CDeviceTest TDEV_DLG_Test::ReadTest() const {
    CDeviceTest test;
    test.DeviceId = fDevice;
    test.DueDateId = KeyOf(*fUi->fCB_DueDate);
    if (kOptions.CalcTestDatesAfterTestInTr)
        test.Date = QDate::currentDate();
    else if (const auto date = Platform::ParseDateTime(fUi->fEd_Date->text()))
        test.Date = Variant(*date).ToDate();
    test.Tester = fUi->fEd_Tester->text();
    test.EmployeeNo = fEmployeeNo;
    test.TestKind = KeyOf(*fUi->fCB_TestKind);
    for (int row = 0; row < fUi->fLB_Equipment->count(); ++row)
        test.Equipment.push_back(fUi->fLB_Equipment->item(row)->data(Qt::UserRole).toLongLong());
    test.Plan = fUi->fSteps->Plan();
    test.Memo = fUi->fEd_Memo->toPlainText();
    if (kOptions.ServiceProvider_Active)
        test.Firm = {kOptions.ServiceProvider_Name, kOptions.ServiceProvider_Street, kOptions.ServiceProvider_ZipCode,
                     kOptions.ServiceProvider_City};
    else
        test.Firm = {kOptions.Licensee_Name, kOptions.Licensee_Street, kOptions.Licensee_ZipCode,
                     kOptions.Licensee_City};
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
    fReport = test.Store(DEV::Database(), VX::GenDevReportNo(fDevice), DEV::GetReportRules());
}

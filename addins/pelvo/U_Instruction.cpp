#include "addins/pelvo/U_Instruction.h"

#include "AddIn/Framework/AddIn.h"
#include "AddIn/Framework/Cursor.h"
#include "AddIn/Framework/DataSet.h"
#include "AddIn/Framework/Filter.h"
#include "AddIn/Framework/List.h"
#include "BTL/ControlUtilities.h"
#include "BTL/Cursor.h"
#include "BTL/Folders.h"
#include "BTL/Ini.h"
#include "Data/Controls/DataControls.h"
#include "Data/Field.h"
#include "Platform/Exception.h"
#include "Platform/FileDialogs.h"
#include "Platform/Process.h"
#include "addins/pelvo/Texts.h"
#include "ui_DLG_Instruction.h"

#include <QFile>
#include <QMenu>
#include <QScopeGuard>

namespace {

constexpr int kHelpContext = 3000000;
constexpr int kRecordRole = Qt::UserRole;
/// The key of the row that stands for "none" in the host's tables; it is no choice.
constexpr std::int64_t kNone = -1;

/// "Salutation Title First Last", each part only where it is set.
QString NameOf(const VXRO::AwCEmployee& employee) {
    QString name;
    for (const QString& part : {employee._GetSalutation(), employee._GetTitel(), employee._GetFirstName()})
        if (!part.isEmpty())
            name += part + ' ';
    return name + employee._GetLastName();
}

QString EmployeeLine(const VXRO::AwCEmployee& employee) {
    return employee._GetNo() + ", " + NameOf(employee);
}

QString InstructorText(const VXRO::AwCEmployee& employee) {
    return '(' + employee._GetNo() + ") " + NameOf(employee);
}

/// The number between the first "(" and the next ")"; nothing when the text is not of that form.
std::optional<QString> InstructorNumber(const QString& text) {
    if (!text.startsWith('('))
        return std::nullopt;
    const qsizetype end = text.indexOf(')', 1);
    if (end < 0)
        return std::nullopt;
    return text.mid(1, end - 1);
}

template <class Record>
Record* RecordOf(const QVariant& data) {
    return dynamic_cast<Record*>(static_cast<AW::ARoObject*>(data.value<void*>()));
}

template <class Record>
Record* SelectedRecord(const QComboBox* box) {
    return box->currentIndex() < 0 ? nullptr : RecordOf<Record>(box->currentData(kRecordRole));
}

void ShowError(const QString& text) {
    AW::AAddIn::Get().MessageBox(text, kMB_Ok | kMB_IconError);
}

/// A saved expression of a list's filter.
struct CExpression {
    QString Field, Value;
    int Compare, Type, Join, Group;
};

bool WarnsAfterCancel() {
    const BTL::AIni options(BTL::GetUserIniPath() + "VX.ini", "OPTIONS");
    return options.ReadString("ShowWarningAfterCancel", "FALSE").trimmed().toUpper() == "TRUE";
}

} // namespace

TDLG_Instruction::TDLG_Instruction(QObject* owner)
    : TForm(owner),
      fUi(std::make_unique<Ui::DLG_Instruction>()),
      fDS_DevType(new TDataSource(this)),
      fDS_Dates(new TDataSource(this, &fDates)) {
    SetupUi(*fUi);
    HelpContext = kHelpContext;
    // A date that is refused is named as the dialog names it.
    for (const auto& [name, label] :
         {std::pair{"F_FIRST", "Erste Einweisung"}, std::pair{"F_DATE", "Letzte Einweisung"},
          std::pair{"F_NEXT", "Nächste Einweisung"}})
        fDates.AddField(name, kFT_Date)->DisplayLabel = label;
    fDates.AppendRecord({{}, {}, {}});
    for (auto* edit : {fUi->fE_TYPE_NAME, fUi->fE_L_DEV_KIND, fUi->fE_L_MANUFACTURER})
        edit->SetReadOnly(true);
    DB::BindControls(fUi->fGB_DevType, fDS_DevType);
    DB::BindControls(fUi->TabSheet_Details, fDS_Dates);
    fUi->fNavigator_DevType->SetDataSource(fDS_DevType);

    auto* popup = new QMenu(this);
    popup->setObjectName("PopMenu_Employee");
    QAction* selectAll = popup->addAction(QString());
    selectAll->setObjectName("SelAll");
    QAction* unselectAll = popup->addAction(QString());
    unselectAll->setObjectName("UnselAll");
    Platform::SetOnClick(selectAll, [this] { SetAllTicked(true); });
    Platform::SetOnClick(unselectAll, [this] { SetAllTicked(false); });
    Platform::Connect(fUi->fCLB_Employee, &QWidget::customContextMenuRequested, this,
                      [this, popup](QPoint at) { popup->popup(fUi->fCLB_Employee->viewport()->mapToGlobal(at)); });

    Platform::Connect(fUi->fcxCB_CUST, &QComboBox::currentIndexChanged, this, [this] { FillEmployees(); });
    Platform::Connect(fUi->PageControl, &QTabWidget::currentChanged, this,
                      [this](int page) { HelpContext = kHelpContext + page; });
    Platform::SetOnClick(fUi->fcxBtn_MANUFAC_Choose, [this] { ChooseManufacturer(); });
    Platform::SetOnClick(fUi->fcxBtn_MANUFAC_Delete, [this] { fUi->fcxCB_L_MANUFACTURER->setCurrentIndex(-1); });
    Platform::SetOnClick(fUi->fcxBtn_MANUFAC_Open, [this] { OpenManufacturer(); });
    Platform::SetOnClick(fUi->fcxBtn_INSTRUCTOR_Choose, [this] { ChooseInstructor(); });
    Platform::SetOnClick(fUi->fcxBtn_INSTRUCTOR_Delete, [this] { fUi->fcxE_C_INSTRUCTOR->clear(); });
    Platform::SetOnClick(fUi->fcxBtn_DOCLINK_Choose, [this] { ChooseDocument(); });
    Platform::SetOnClick(fUi->fcxBtn_DOCLINK_Delete, [this] { fUi->fcxE_DocLink_Instruction->clear(); });
    Platform::SetOnClick(fUi->fcxBtn_DOCLINK_Open, [this] { OpenDocument(); });
    Platform::SetOnClick(fUi->fcxBtn_SaveInstruction, [this] { SaveInstruction(); });
    // Also the Escape key's button; the warning may keep the dialog open.
    SetButtonResult(fUi->fcxBtn_Cancel, kMR_Cancel);
    Platform::SetOnClick(fUi->fcxBtn_Cancel, [this] { Cancel(); });
    Platform::SetOnClick(fUi->fBtn_Help, [this] { BTL::ExecHelp(this); });
    SetDefaultButton(fUi->fcxBtn_SaveInstruction);
}

TDLG_Instruction::~TDLG_Instruction() = default;

void TDLG_Instruction::Execute() {
    const auto forget = qScopeGuard([this] {
        fDS_DevType->SetDataSet(nullptr);
        fDevTypes = nullptr;
    });
    fDatabase.ClearCaches();
    fDevTypes = fDatabase.GetMainDataSet(VXRO::kDevType);
    if (fDevTypes) {
        const std::pair<QLabel*, const char*> labels[] = {
            {fUi->fL_Geraetetyp, "TYPE_NAME"}, {fUi->fL_Art, "L_DEV_KIND"}, {fUi->fL_Hersteller, "L_MANUFACTURER"}};
        for (const auto& [label, field] : labels)
            if (const TField* found = fDevTypes->FindField(field))
                label->setText(found->Label() + ':');
    }
    if (auto* popup = findChild<QMenu*>("PopMenu_Employee")) {
        popup->actions().value(0)->setText(Instr::Text(Instr::kIDS_SelectAll));
        popup->actions().value(1)->setText(Instr::Text(Instr::kIDS_UnselectAll));
    }
    fDS_DevType->SetDataSet(fDevTypes);

    {
        const QSignalBlocker quiet(fUi->fcxCB_CUST);
        fUi->fcxCB_CUST->clear();
        fUi->fcxCB_CUST->addItem(Instr::Text(Instr::kIDS_AllCustomers));
        // Only their short names, in one select: a large company has tens of thousands.
        const AW::CQuery customers;
        if (!customers.OpenSQL_1(
                QString("select F_ACRONYM from CUSTOMER where CUST_ID <> %1 order by CUST_ID").arg(kNone), true))
            AW::AAddIn::ThrowLastError();
        const auto close = qScopeGuard([&] { customers.Close(); });
        const TField* acronym = customers.FindField("F_ACRONYM");
        for (; acronym && !customers.GetEof(); customers.Next())
            fUi->fcxCB_CUST->addItem(acronym->AsString());
        fUi->fcxCB_CUST->setCurrentIndex(-1);
    }
    FillRecords(fUi->fcxCB_L_INSTRUCTION_KIND, VXRO::kLU_EmpInstructionKind,
                [](AW::ARoObject& record) { return static_cast<VXRO::AwCLU_EmpInstructionKind&>(record)._GetDsgn(); });
    FillRecords(fUi->fcxCB_L_MANUFACTURER, VXRO::kManufacturer,
                [](AW::ARoObject& record) { return static_cast<VXRO::AwCManufacturer&>(record)._GetAcronym(); });
    if (fUi->fcxCB_CUST->count() > 0)
        fUi->fcxCB_CUST->setCurrentIndex(0);

    fUi->PageControl->setCurrentIndex(0);
    CentreOnScreen();
    ShowModal();
}

void TDLG_Instruction::FillRecords(QComboBox* box, int classNo, const std::function<QString(AW::ARoObject&)>& text) {
    box->clear();
    AW::CRoCursor cursor(&fDatabase, classNo);
    for (cursor.Open1(0, false); !cursor.isEof(); cursor.Next())
        if (AW::ARoObject* record = cursor.getCurRecord(); record && record->GetKeyValue() != kNone)
            box->addItem(text(*record), QVariant::fromValue<void*>(record));
    box->setCurrentIndex(-1);
}

void TDLG_Instruction::FillEmployees() {
    const BTL::CHourGlassCursor wait;
    fUi->fCLB_Employee->clear();
    const bool customerChosen = fUi->fcxCB_CUST->currentIndex() > 0;

    // The host's employee list lends its filter for the time of the fill, and gets back what the user had set.
    const AW::CFilter filter(KW::kTD_Employee);
    std::vector<CExpression> saved;
    for (int index = 0, count = filter.GetExpressionCount(); index < count; ++index)
        saved.push_back({filter.GetFieldNameAt(index), filter.GetValueAt(index), filter.GetExpCompareAt(index),
                         filter.GetExpTypeAt(index), filter.GetExpJoinAt(index), filter.GetGroupIdAt(index)});
    if (!saved.empty())
        filter.ClearExpressions();
    const QString primary = filter.GetPrimaryFilter();
    if (!primary.isEmpty())
        filter.ClearPrimaryFilter();
    const auto restore = qScopeGuard([&] {
        if (customerChosen)
            filter.ClearExpressions();
        if (!primary.isEmpty())
            filter.SetPrimaryFilter(primary);
        for (const CExpression& expression : saved)
            filter.AddExpression(expression.Field, expression.Value, expression.Compare, expression.Type,
                                 expression.Join, expression.Group);
        filter.Apply();
    });
    if (customerChosen)
        filter.AddExpression("L_CUSTOMER", fUi->fcxCB_CUST->currentText(), 0, 1, 1, 0);
    filter.Apply();

    AW::CRoCursor employees(&fDatabase, VXRO::kEmployee);
    for (employees.Open1(customerChosen ? 1 : 0, false); !employees.isEof(); employees.Next()) {
        auto* employee = dynamic_cast<VXRO::AwCEmployee*>(employees.getCurRecord());
        if (!employee || employee->GetKeyValue() == kNone)
            continue;
        auto* item = new QListWidgetItem(EmployeeLine(*employee), fUi->fCLB_Employee);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(kRecordRole, QVariant::fromValue<void*>(static_cast<AW::ARoObject*>(employee)));
    }
}

void TDLG_Instruction::SetAllTicked(bool ticked) {
    for (int row = 0; row < fUi->fCLB_Employee->count(); ++row)
        fUi->fCLB_Employee->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void TDLG_Instruction::ChooseManufacturer() {
    const AW::CLST list(KW::kTD_Manufacturer);
    const auto* current = SelectedRecord<VXRO::AwCManufacturer>(fUi->fcxCB_L_MANUFACTURER);
    if (current)
        list.Locate(current->_GetManufacturerId());
    const std::int64_t chosen = list.ExecuteSelectLST();
    if (chosen == 0 || (current && chosen == current->_GetManufacturerId()))
        return;
    for (int index = 0; index < fUi->fcxCB_L_MANUFACTURER->count(); ++index) {
        const auto* entry = RecordOf<VXRO::AwCManufacturer>(fUi->fcxCB_L_MANUFACTURER->itemData(index, kRecordRole));
        if (entry && entry->_GetManufacturerId() == chosen) {
            fUi->fcxCB_L_MANUFACTURER->setCurrentIndex(index);
            return;
        }
    }
}

void TDLG_Instruction::OpenManufacturer() {
    const auto* current = SelectedRecord<VXRO::AwCManufacturer>(fUi->fcxCB_L_MANUFACTURER);
    if (!current)
        return;
    const AW::CLST list(KW::kTD_Manufacturer);
    if (list.Locate(current->_GetManufacturerId()))
        list.ExecuteEditDLG2({});
}

void TDLG_Instruction::ChooseInstructor() {
    const AW::CLST list(KW::kTD_Employee);
    const QString text = fUi->fcxE_C_INSTRUCTOR->text();
    QString number;
    if (!text.isEmpty()) {
        const std::optional<QString> found = InstructorNumber(text);
        if (!found)
            return;
        number = *found;
        if (!number.isEmpty())
            list.LocateNo(number);
    }
    const std::int64_t chosen = list.ExecuteSelectLST();
    if (chosen == 0)
        return;
    // An employee that cannot be loaded leaves the field as it is.
    const auto* employee = VXRO::AwCEmployee::GetRecord(&fDatabase, chosen);
    if (employee && employee->_GetNo() != number) {
        fUi->fcxE_C_INSTRUCTOR->setText(InstructorText(*employee));
        fInstructorId = chosen;
    }
}

void TDLG_Instruction::ChooseDocument() {
    const QString file = Platform::ChooseFileToOpen({.Title = Instr::Text(Instr::kIDS_ChooseDocument),
                                                     .Path = fUi->fcxE_DocLink_Instruction->text(),
                                                     .Filter = "Alle Dateien|*.*"});
    if (!file.isEmpty())
        fUi->fcxE_DocLink_Instruction->setText(file);
}

void TDLG_Instruction::OpenDocument() {
    const QString file = fUi->fcxE_DocLink_Instruction->text();
    if (file.isEmpty())
        return;
    if (!QFile::exists(file)) {
        ShowError(Instr::Text(Instr::kIDS_FileNotFound) + file);
        return;
    }
    try {
        Platform::OpenDocument(file);
    } catch (const Exception&) {
        // The opener's own reason names nothing that the user could change; the file name does.
        ShowError(Instr::Text(Instr::kIDS_OpenFailed) + file);
    }
}

void TDLG_Instruction::SaveInstruction() {
    bool ticked = false;
    for (int row = 0; row < fUi->fCLB_Employee->count() && !ticked; ++row)
        ticked = fUi->fCLB_Employee->item(row)->checkState() == Qt::Checked;
    if (!ticked) {
        FocusControl(fUi->fCLB_Employee);
        ShowError(Instr::Text(Instr::kIDS_NoEmployee));
        return;
    }
    if (fUi->fcxCB_L_INSTRUCTION_KIND->currentIndex() < 0) {
        FocusControl(fUi->fcxCB_L_INSTRUCTION_KIND);
        ShowError(Instr::Text(Instr::kIDS_NoKind));
        return;
    }
    if (AW::AAddIn::Get().MessageBox(Instr::Text(Instr::kIDS_ReallySave), kMB_YesNo | kMB_IconQuestion) != kMR_Yes) {
        FocusControl(fUi->fCLB_Employee);
        return;
    }
    if (CreateInstructions())
        SetModalResult(kMR_Ok);
}

void TDLG_Instruction::ShowFailure(const QString& reason) {
    ShowError(Instr::Text(Instr::kIDS_NotSaved) + '"' + reason + '"');
}

bool TDLG_Instruction::CreateInstructions() {
    fDates.CheckBrowseMode();
    if (!fDatabase.StartTransaction())
        return ShowFailure(AW::AAddIn::GetLastErrorMessage()), false;
    QString failure;
    AW::CAddedItems added;
    try {
        failure = WriteInstructions(added);
        if (failure.isEmpty() && !fDatabase.Commit())
            failure = AW::AAddIn::GetLastErrorMessage();
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (failure.isEmpty())
        return true;
    // Nothing of this try is kept; the next one makes its instructions anew.
    fDatabase.Rollback();
    added.TakeBack();
    ShowFailure(failure);
    return false;
}

QString TDLG_Instruction::WriteInstructions(AW::CAddedItems& added) {
    auto* kind = SelectedRecord<VXRO::AwCLU_EmpInstructionKind>(fUi->fcxCB_L_INSTRUCTION_KIND);
    if (fUi->fcxCB_L_INSTRUCTION_KIND->currentIndex() >= 0 && !kind)
        return "INSTRUCTION_KIND unknown (Error code: -1)";
    // An instruction always names its device type: without a current one there is none to look up.
    VXRO::AwCDevType* devType = nullptr;
    if (fDevTypes && !fDevTypes->Fields().empty()) {
        const bool hasRow = fDevTypes->IsActive() && !fDevTypes->IsEmpty();
        const std::int64_t id = hasRow ? fDevTypes->Fields().front()->AsLargeInt() : 0;
        devType = id == 0 || id == kNone ? nullptr : VXRO::AwCDevType::GetRecord(&fDatabase, id);
        if (!devType)
            return "DEV_TYPE unknown (Error code: -2)";
    }
    auto* manufacturer = SelectedRecord<VXRO::AwCManufacturer>(fUi->fcxCB_L_MANUFACTURER);
    if (fUi->fcxCB_L_MANUFACTURER->currentIndex() >= 0 && !manufacturer)
        return "MANUFACTURER unknown (Error code: -3)";
    VXRO::AwCEmployee* instructor = nullptr;
    if (!fUi->fcxE_C_INSTRUCTOR->text().isEmpty() && fInstructorId != 0) {
        instructor = VXRO::AwCEmployee::GetRecord(&fDatabase, fInstructorId);
        if (!instructor)
            return "INSTRUCTOR unknown (Error code: -4)";
    }
    const auto date = [this](const char* field) { return fDates.FieldByName(field)->AsDateTime().Days(); };
    const QString document = fUi->fcxE_DocLink_Instruction->text();

    for (int row = 0; row < fUi->fCLB_Employee->count(); ++row) {
        const QListWidgetItem* item = fUi->fCLB_Employee->item(row);
        if (item->checkState() != Qt::Checked)
            continue;
        auto* employee = RecordOf<VXRO::AwCEmployee>(item->data(kRecordRole));
        if (!employee)
            return "EMPLOYEE unknown (Error code: -5)";
        auto* instruction = VXRO::AwCEmpInstruction::CreateRecord(&fDatabase);
        auto* instructions = dynamic_cast<AW::CRoContainer*>(employee->_GetRef3());
        if (!instruction || !instructions)
            return "INSTRUCTION creation (Error code: -6)";
        if (kind)
            instruction->_SetRef2(kind);
        if (devType)
            instruction->_SetRef1(devType);
        if (!fDates.FieldByName("F_FIRST")->IsNull())
            instruction->_SetFirst(date("F_FIRST"));
        if (!fDates.FieldByName("F_DATE")->IsNull())
            instruction->_SetDate(date("F_DATE"));
        if (!fDates.FieldByName("F_NEXT")->IsNull())
            instruction->_SetNext(date("F_NEXT"));
        if (manufacturer)
            instruction->_SetRef3(manufacturer);
        if (instructor)
            instruction->_SetRef4(instructor);
        if (!document.isEmpty())
            instruction->_SetFile(document);
        added.Add(*instructions, instruction);
        // A refused save names its reason; the host keeps it as the add-in's error.
        if (!employee->Save(false))
            return AW::AAddIn::GetLastErrorMessage();
    }
    return {};
}

void TDLG_Instruction::Cancel() {
    if (WarnsAfterCancel() &&
        AW::AAddIn::Get().MessageBox(Instr::Text(Instr::kIDS_ReallyCancel), kMB_YesNo | kMB_IconWarning) != kMR_Yes)
        SetModalResult(kMR_None);
}

#pragma once

#include "Data/MemTable.h"
#include "Platform/Form.h"
#include "VXRO/AwClasses.h"

#include <memory>

class QComboBox;
class QListWidgetItem;

namespace Ui {
class DLG_Instruction;
}

/// Records that employees were instructed in the use of the device type on which the host's device-type list stands:
/// one instruction per ticked employee, all in one transaction.
class TDLG_Instruction : public TForm {
    Q_OBJECT
public:
    explicit TDLG_Instruction(QObject* owner = nullptr);
    ~TDLG_Instruction() override;

    /// Runs the dialog once for the current device type.
    void Execute();
    /// Lists the employees of the chosen customer, or all; the host's employee list keeps its own filter.
    void FillEmployees();
    /// True when every instruction was stored and committed; else nothing is kept.
    bool CreateInstructions();

private:
    void FillRecords(QComboBox* box, int classNo, const std::function<QString(AW::ARoObject&)>& text);
    void SetAllTicked(bool ticked);
    void ChooseManufacturer();
    void OpenManufacturer();
    void ChooseInstructor();
    void ChooseDocument();
    void OpenDocument();
    void SaveInstruction();
    void Cancel();
    /// The checks and the writing of `CreateInstructions`, inside its transaction; the reason of a failure, which
    /// may also raise.
    QString WriteInstructions(AW::CAddedItems& added);
    /// Shows the error of a failed write, and why; the dialog stays open.
    void ShowFailure(const QString& reason);

    std::unique_ptr<Ui::DLG_Instruction> fUi;
    VXRO::AwCDatabase fDatabase;
    /// The host's, borrowed for one run.
    TDataSet* fDevTypes = nullptr;
    TDataSource* fDS_DevType;
    /// The three dates as the user types them; one row, never written anywhere.
    TMemTable fDates;
    TDataSource* fDS_Dates;
    std::int64_t fInstructorId = 0;
};

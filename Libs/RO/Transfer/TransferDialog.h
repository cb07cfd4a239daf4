#pragma once

#include "Platform/Form.h"
#include "RO/Transfer/Export.h"

namespace Ui {
class RO_IE_DLG;
}

/// Asks for a file and a log, and stays open until the import or export has succeeded or the user gives up.
class TRO_IE_DLG : public TForm {
public:
    explicit TRO_IE_DLG(QObject* owner = nullptr);
    ~TRO_IE_DLG() override;

protected:
    /// Answers whether it has succeeded.
    using TTransfer = std::function<bool(const QString& file, const QString& logFile)>;

    bool Ask(bool isExport, const QString& info, TTransfer transfer);

private:
    void FormCloseQuery(bool& canClose) override;
    void ChooseFile();
    void ChooseLogFile();
    bool Transfer();

    std::unique_ptr<Ui::RO_IE_DLG> fUi;
    bool fIsExport = false;
    TTransfer fTransfer;
};

/// The standard export. Each `Execute` answers whether the file was written.
class TRO_IE_StdExportDLG : public TRO_IE_DLG {
public:
    using TRO_IE_DLG::TRO_IE_DLG;

    bool Execute(RO::ADatabase& database, const RO::CIE_ExportFilters& filters);
    bool Execute(RO::ADatabase& database, const RO::CClassNos& classes);
    bool Execute(RO::ADatabase& database, int classNo, const QString& condition);
};

/// The standard import.
class TRO_IE_StdImportDLG : public TRO_IE_DLG {
public:
    using TRO_IE_DLG::TRO_IE_DLG;

    /// Whether a file was imported. For `beforeWrite` see `RO::AIE_Import::BeforeWrite`.
    bool Execute(RO::ADatabase& database, const std::function<void(int classNo)>& beforeWrite = {});
};

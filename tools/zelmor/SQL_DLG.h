#pragma once

#include "BTL/FormCreator.h"
#include "Data/DataSet.h"
#include "tools/zelmor/Base_Forms.h"

namespace Ui {
class ZLM_SQL_DLG;
}
class QPlainTextEdit;
class TZLM_SQL_DM;

/// The SQL console: single statements with their rows, scripts, any table in the data list, the generators, and
/// the statements that the program sends.
class TZLM_SQL_DLG : public TZLM_Base_Form {
    Q_OBJECT
public:
    explicit TZLM_SQL_DLG(QObject* owner = nullptr);
    ~TZLM_SQL_DLG() override;

    /// True when closed with OK.
    bool Execute(TZLM_SQL_DM& dataModule);

    void LoadFile();
    void SaveFile();
    /// The memo of the SQL or the script page, else null.
    QPlainTextEdit* ActiveLines() const;
    void OpenSelectedTable();
    void SqlMonitorOnSQL(const QString& text);

protected:
    void FormShow() override;
    void FormHide() override;

private:
    void CreateMenus();
    void RunSQL();
    void RunScript();
    void fPageControlChange();
    void UpdateMonitor();

    const std::unique_ptr<Ui::ZLM_SQL_DLG> fUi;
    TZLM_SQL_DM* fDataModule = nullptr;
    TDataSource fDS_SQL{this};
    TDataSource fDS_Generators{this};
    QString fFolder;
    QAction* fMenu_Open;
    QAction* fMenu_Save;
    QAction* fMenu_AsciiExport;
    QAction* fMenu_Monitor;
};

extern BTL::GAuto_FormCreator<TZLM_SQL_DLG> gTZLM_SQL_DLG;

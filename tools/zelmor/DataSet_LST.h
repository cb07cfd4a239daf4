#pragma once

#include "BTL/FormCreator.h"
#include "Data/DataSet.h"
#include "tools/zelmor/Base_Forms.h"

namespace Ui {
class ZLM_DataSet_LST;
}
namespace DB {
class CFilterManager;
}
namespace RO {
class ADatabase;
struct CObjectDef;
} // namespace RO
class TCTL_Query;

/// The rows of one table or view of the application database, to filter, sort, search, edit, import and export.
class TZLM_DataSet_LST : public TZLM_Base_FormM {
    Q_OBJECT
public:
    explicit TZLM_DataSet_LST(QObject* owner = nullptr);
    ~TZLM_DataSet_LST() override;

    /// The tables that users work with, none open yet.
    void ShowDatabase(RO::ADatabase& database);
    /// That object open, among the tables, or among all object definitions with their names.
    void ShowTable(RO::ADatabase& database, int classNo, bool allObjects);

    void FillTables(bool allObjects);
    /// -1 when nothing is chosen.
    int SelectedObjectNo() const;
    bool SelectObjectNo(int classNo);
    void OpenObject(int classNo, bool allFields);
    void ShowFields(int classNo, bool allFields);
    void EditRecord();

    void UpdateControls() override;

protected:
    void FormHide() override;

private:
    void CreateMenus();
    void Run();
    void CloseDataSet();

    const std::unique_ptr<Ui::ZLM_DataSet_LST> fUi;
    RO::ADatabase* fDatabase = nullptr;
    std::unique_ptr<TCTL_Query> fDataSet;
    std::unique_ptr<DB::CFilterManager> fFilter;
    TDataSource fDataSource{this};
    QAction* fMenu_Edit;
    QMenu* fMenu_Import;
    QMenu* fMenu_Export;
    QMenu* fMenu_Filter;
    QMenu* fMenu_Sort;
    bool fEditing = false;
};

/// One row of the list, in an editor per field.
class TZLM_DataSet_DLG : public TZLM_Base_DLG {
    Q_OBJECT
public:
    explicit TZLM_DataSet_DLG(QObject* owner = nullptr);

    /// True when closed with OK, which posts what was changed; "Abbrechen" drops it.
    bool Execute(RO::ADatabase& database, int classNo, TDataSet* dataSet);
    void RefreshFields();

protected:
    void FormClose(ECloseAction& action) override;

private:
    TDataSource fDataSource{this};
    const RO::CObjectDef* fDef = nullptr;
    class TCTL_DBNavigator* fNavigator;
    QWidget* fFields = nullptr;
    class QScrollArea* fScrollBox;
};

extern BTL::GAuto_FormCreator<TZLM_DataSet_LST> gTZLM_DataSet_LST;
extern BTL::GAuto_FormCreator<TZLM_DataSet_DLG> gTZLM_DataSet_DLG;

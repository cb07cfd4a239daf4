#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_Form.h"
#include "Data/DataSetUtilities.h"

#include <memory>

class TCTL_DBGrid;
class TCTL_Query;
class TDataSource;
class QToolBar;

namespace DB {
class CFilterManager;
class CFind;
} // namespace DB
namespace Ui {
class VX_Conflict_DLG;
}

/// One page of the conflict dialog: a list with its tool bar and, where the entries carry one, the error text beside.
class TConflictPage : public QWidget {
    Q_OBJECT
public:
    TConflictPage(QWidget* parent, TCTL_Query* dataSet, const QString& storageName, bool showsErrorText);
    ~TConflictPage() override;

    TCTL_Query* DataSet() const { return fDataSet; }
    TCTL_DBGrid* Grid() const { return fGrid; }
    QToolBar* ToolBar() const { return fToolBar; }
    DB::CFilterManager& Filter() const { return *fFilter; }

private:
    void FilterBySelectedValue(bool orJoined);
    void Sort(bool ascending);
    QString SelectedFieldName() const;
    QAction* AddCommand(const QString& name, const QString& hint, const QString& icon, std::function<void()> handler);

    TCTL_Query* fDataSet;
    TDataSource* fSource;
    TCTL_DBGrid* fGrid;
    QToolBar* fToolBar;
    DB::CFilterManager* fFilter;
    std::unique_ptr<DB::CFind> fFind;
};

/// "Datenbankkonflikte": the replication conflicts, the database conflicts and the records marked for deletion, with
/// the validations and the ways to the records that the entries name.
class TVX_Conflict_DLG : public TBase_Form {
    Q_OBJECT
public:
    explicit TVX_Conflict_DLG(QObject* owner = nullptr);
    ~TVX_Conflict_DLG() override;

    void AfterConstruction() override;
    EModalResult ShowModal() override;

    void UpdateControls() override;
    bool InsertMenuItemW(QAction* item, KW::EMenuGroup group) override;
    void RemoveMenuItem(QAction* item) override;
    QMenuBar* GetMainMenu() const override;
    QTabWidget* PageControl() const override;
    QWidget* AddTabSheet(const QString& caption, int position = -1) override;

protected:
    void FormShow() override;
    void FormHide() override;

private:
    /// `kAddIn` is a page that an add-in has added, which has no entries of its own.
    enum EPage { kRLog, kLog, kRDel, kAddIn };

    void ConnectActions();
    EPage ActivePage() const;
    TConflictPage* Page(EPage page) const;
    /// The table and the key of the record that the active page's entry names; empty when there is no entry.
    std::pair<QString, DB::TID> CurrentRecord(bool byTableNumber) const;
    /// Runs a handler that must not run twice at once; the second call is ignored.
    void Exclusively(const std::function<void()>& handler, bool disableForm);

    void DoValidateActionExecute();
    void fOpenRecordDialogActionExecute();
    void fOpenDbRecordDialogActionExecute();
    void fOpenDbTableDialogActionExecute();

    std::unique_ptr<Ui::VX_Conflict_DLG> fUi;
    std::vector<TConflictPage*> fPages;
    std::vector<QAction*> fCloseItems;
    QKeySequence fCloseShortCut;
    /// The scripts of each page's list, in page order.
    std::vector<QMenu*> fScriptsMenus;
    bool fBusy = false;
};

extern BTL::GAuto_FormCreator<TVX_Conflict_DLG> gVX_Conflict_DLG;

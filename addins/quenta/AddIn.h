#pragma once

#include "AddIn/Framework/Filter.h"
#include "AddIn/Framework/Utility/AddIn.h"
#include "addins/quenta/CmdReceiver.h"
#include "addins/quenta/Data.h"

#include "Platform/Events.h"

#include <QPointer>

class QAction;
class QMenuBar;

namespace Quenta {

class CAddIn;

/// The filter of the host's test-report list; each change of it narrows the list again while an import is settled.
class CLstFilter : public AW::CFilter {
public:
    explicit CLstFilter(CAddIn& addIn) : CFilter(KW::kTD_TestReport), fAddIn(addIn) {}

    void OnDataSetFilterChanged() override;

private:
    CAddIn& fAddIn;
};

/// Watches the device list and the test-report list, and runs the separation at the right moments: after an import
/// of the device list, when the user leaves it, and after each test.
class CAddIn : public AWU::AAddIn {
public:
    CAddIn();
    ~CAddIn() override;

    static CAddIn& Get() { return static_cast<CAddIn&>(AW::AAddIn::Get()); }

    void AfterInit() override;
    void BeforeDelete() override;
    bool HasOptionsDialog() override { return true; }
    void ExecuteOptionsDialog() override;
    int ExecuteTableAddInDialog(VXRO::EClass, KW::ETableAddInDialogMode, TDataSet*, std::int64_t&) override {
        return 0;
    }
    int ExecuteRecordAddInDialog(VXRO::EClass classNo, KW::ERecordAddInDialogMode mode, TDataSet*, TField*) override;
    void OnOpenDialog(KW::EDialog dialog) override;
    void OnCloseDialog(KW::EDialog dialog) override;
    void OnDialogEvent(KW::EDialog dialog, KW::ERecordDialogEvent event, std::int64_t id) override;
    int OnReceiveFrom(const QString& sender, const QString& command, void* data) override;
    void OnAfterInit() override;

    /// The add-in's menu commands; those but the change of the test kind go to the receiver.
    virtual void ExecuteCommand(int command);

    /// Narrows the test-report list again while an import is being settled.
    void ReapplyNarrowing();

private:
    /// A click handler of the host that the add-in has taken over, and gives back.
    struct CTakenHandler {
        QPointer<QObject> Control;
        TNotifyEvent Previous;
    };

    bool Ready() const { return fActive && fData; }
    bool HasReports();
    void AskAndRun();
    void HookDeviceList();
    void OnImportClick(QObject* sender);
    void TakeOffCustomerFilter();
    void PutBackCustomerFilter();
    QString CustomerCondition();
    void TakeOverListFilter(QWidget& form);
    /// The filter of the test-report list, watched from the list's first opening on: only while it is open can
    /// the filter change under a narrowing.
    CLstFilter& ListFilter();
    void TakeOverListMenu(QMenuBar* menu);
    void RestoreListMenu(QMenuBar* menu);
    void RestoreListHandlers();
    void Take(QObject* control, TNotifyEvent handler);
    void OnDelLastFieldFilterClick();
    void OnClearFilterClick();
    void OnExecuteFilterClick();
    /// After a change of the filter: the list shows the separation alone.
    void NarrowToSeparation(bool storeCustomer);

    CCmdReceiver fReceiver;
    std::unique_ptr<CData> fData;
    bool fAfterTestArmed = false;
    QPointer<QWidget> fDeviceListForm;
    bool fImportPending = false;
    bool fPreviousPending = false;
    QString fImportStamp = "0";
    bool fActive = true;
    std::unique_ptr<CLstFilter> fListFilter;
    bool fRightsOk = true;
    bool fAsk = true;
    int fAnswer = 0;
    bool fArmed = true;
    QPointer<QAction> fCustomerFilterItem;
    std::int64_t fKeptCustomerFilter = 0;

    QPointer<QAction> fImportItem;
    TNotifyEvent fHostImportClick;
    std::vector<CTakenHandler> fListHandlers;
};

} // namespace Quenta

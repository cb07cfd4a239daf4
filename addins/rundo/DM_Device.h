#pragma once

#include "Data/DataSetUtilities.h"
#include "addins/rundo/Module.h"

#include <QObject>

namespace P_RU {
class IDateQuestions;
}

/// The module's view of the host's devices: the device list's filter, its current device, and the batches that tie
/// analyses to the devices that the list shows. Every batch runs in one transaction with the recalculation of the
/// devices' test dates; a cancel undoes all of it.
///
/// A batch works on the devices that the filter selects when it starts: a statement of the batch may change what the
/// filter selects, as "devices with an analysis" does when their analyses go.
class TDM_Device : public QObject {
    Q_OBJECT
public:
    explicit TDM_Device(QObject* owner = nullptr);
    ~TDM_Device() override;

    /// The device of the host's open device dialog; -1 for none.
    DB::TID CurrentDevice() const { return fCurrentDevice; }
    void SetCurrentDevice(DB::TID device) { fCurrentDevice = device; }

    // The device list shows only the devices without, or with, an analysis, until the filter is cleared.
    void FilterWithoutAnalysis();
    void FilterWithAnalysis();
    void ClearPrimaryFilter2();
    bool HasSecondFilter() const { return fSecondFilter; }

    // The commands. Each asks first when the list is unfiltered, since then it concerns every device; true when the
    // batch has been committed.
    bool CreateAndAssignAnalysis();
    bool ChooseAndAssignAnalysis();
    bool ChooseAndUnassignAnalysis();
    bool RemoveAssignments();

    // The batches over the devices of the list's filter.
    bool AssignAnalysis(DB::TID analysis);
    bool UnassignAnalysis(DB::TID analysis);
    bool UnassignAllAnalyses();

    /// After the analysis has been stored: its devices take its class, and their dates follow.
    void UpdateHazardClassOfDevices(DB::TID analysis);

    /// Who answers the recalculation's questions; the module's dialogs unless a caller says otherwise.
    void SetQuestions(P_RU::IDateQuestions* questions) { fQuestions = questions; }

private:
    enum EBatch { kB_Assign, kB_Unassign, kB_UnassignAll };

    bool RunBatch(EBatch batch, DB::TID analysis);
    void SetSecondFilter(const QString& condition);
    /// Whether the user goes on although the list shows all devices.
    static bool ConfirmUnfiltered(int question);

    DB::TID fCurrentDevice = -1;
    bool fCancelled = false;
    bool fSecondFilter = false;
    P_RU::IDateQuestions* fQuestions = nullptr;
};

extern P_RU::GPackageCreator<TDM_Device> gDM_Device;

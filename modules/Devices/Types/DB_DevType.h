#pragma once

#include "BTL/FormCreator.h"
#include "Base/Tables/Base_DB.h"

/// The device types, with their test intervals, their tasks and their test specifications. When what a type's devices
/// are due by changes, their dates can follow at once.
class TDB_DevType : public TBase_DB {
    Q_OBJECT
public:
    explicit TDB_DevType(QObject* owner);

    void AfterConstruction() override;
    void CopyDetails(TDataSet* dataSet, DB::TID sourceID) override;
    void BeforePost(TDataSet* dataSet) override;
    void AfterPostMasterAndDetails() override;
    void CompleteAction(bool ok) override;

    // The details of the dialog's type.
    TCTL_Query* const FTasks;
    TCTL_Query* const FTestSpecs;

private:
    /// Something that the devices' dates follow from has been changed in the running action.
    bool fDatesAreStale = false;
};

extern BTL::GAuto_FormCreator<TDB_DevType> gDB_DevType;

#pragma once

#include "BTL/FormCreator.h"
#include "Base/Tables/Base_DB.h"

/// The due dates of all devices. Each change is carried into the dates of its device.
class TDB_DueDate : public TBase_DB_CustOwner {
    Q_OBJECT
public:
    explicit TDB_DueDate(QObject* owner);

    void AfterConstruction() override;
    void BeforePost(TDataSet* dataSet) override;
    void AfterPostMasterAndDetails() override;
    void CompleteAction(bool ok) override;

private:
    /// Recalculates the devices whose due dates have been changed.
    void UpdateDevices();

    std::vector<DB::TID> fChangedDevices;
};

extern BTL::GAuto_FormCreator<TDB_DueDate> gDB_DueDate;

#pragma once

#include "BTL/FormCreator.h"
#include "Base/Tables/Base_DB.h"

/// The tasks, each with its test intervals. When those change, the dates of the devices concerned can follow at once.
class TDB_Task : public TBase_DB {
    Q_OBJECT
public:
    explicit TDB_Task(QObject* owner);

    void BeforePost(TDataSet* dataSet) override;
    void AfterPostMasterAndDetails() override;
    void CompleteAction(bool ok) override;

private:
    bool fDatesAreStale = false;
};

extern BTL::GAuto_FormCreator<TDB_Task> gDB_Task;

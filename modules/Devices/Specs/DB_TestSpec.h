#pragma once

#include "BTL/FormCreator.h"
#include "Base/Tables/Base_DB.h"

/// The test specifications, each with its steps in their order.
class TDB_TestSpec : public TBase_DB {
    Q_OBJECT
public:
    explicit TDB_TestSpec(QObject* owner);

    void CopyDetails(TDataSet* dataSet, DB::TID sourceID) override;

    /// The steps of the dialog's specification.
    TCTL_Query* const FSteps;
};

extern BTL::GAuto_FormCreator<TDB_TestSpec> gDB_TestSpec;

/// One step of a specification: a work step and what makes it pass. The evaluations behind the steps are shared, so a
/// changed step gets an evaluation of its own rather than changing that of other specifications.
class TDB_TestSpecItem : public TBase_DB {
    Q_OBJECT
public:
    explicit TDB_TestSpecItem(QObject* owner);
};

extern BTL::GAuto_FormCreator<TDB_TestSpecItem> gDB_TestSpecItem;

#pragma once

#include "BTL/FormCreator.h"
#include "Base/Tables/Base_DB.h"

#include <optional>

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
    /// What a step does.
    enum EKind { kVisual = 0, kMeasurement = 1 };

    /// A work step that a step can carry out. A function without a work step of its own offers one, made when a step
    /// first uses it (`Id` 0).
    struct CWorkStep {
        EKind Kind = kVisual;
        DB::TID Id = 0;
        DB::TID FunctionId = 0;
        QString Function, Description;
        /// The question of a visual inspection, the unit of a measurement.
        QString Detail;
    };

    /// What a step's result is judged by.
    struct CEvaluation {
        EKind Kind = kVisual;
        DB::TID WorkStep = 0;
        bool IsEvaluated = true;
        /// Of a measurement.
        std::optional<double> Min, Max;
    };

    explicit TDB_TestSpecItem(QObject* owner);

    /// The visual inspections and then the measurements, each by function and description.
    std::vector<CWorkStep> WorkSteps() const;
    /// The key of the work step, which is made for a function that has none yet.
    DB::TID TakeWorkStep(const CWorkStep& step);
    /// None when there is no such evaluation.
    std::optional<CEvaluation> ReadEvaluation(DB::TID id) const;
    /// The key of an evaluation that judges as described: the step's own one where it does, else a shared one, else a
    /// new one.
    DB::TID FindEvaluation(const CEvaluation& evaluation, DB::TID own);
};

extern BTL::GAuto_FormCreator<TDB_TestSpecItem> gDB_TestSpecItem;

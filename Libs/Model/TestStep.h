#pragma once

#include "Data/DataSetUtilities.h"

#include <QString>
#include <optional>
#include <vector>

namespace RO {
class ADatabase;
}

namespace VXRO {

enum ETestResult : int { kTR_Open = 0, kTR_NotEvaluated = 1, kTR_Passed = 2, kTR_Failed = 3 };
enum EAnswer : int { kAN_No = 0, kAN_Yes = 1, kAN_NotApplicable = 2 };
/// What a stored result holds.
enum EValueType : int { kVT_Measured = 0, kVT_Answer = 2 };

/// One step of a test: a question or a measurement, and what the tester has entered for it.
struct CTestStep {
    DB::TID EvalId = -1;
    QString Function, Description;
    bool IsEvaluated = true;
    bool IsMeasurement = false;
    /// A test instrument waits here for the tester, or asks for the value to be typed in.
    bool IsStopPoint = false;
    bool IsManualInput = false;

    QString Question;
    int Expected = kAN_Yes;

    QString Unit;
    /// A value on a limit passes.
    std::optional<double> Min, Max;

    /// The measured value, or an `EAnswer`.
    std::optional<double> Value;

    /// Whether the step can fail.
    bool HasCriterion() const;
    /// `kTR_Open` while a value is missing that the step needs.
    ETestResult Result() const;
};

/// A test specification, or several that are worked through as one.
struct CTestPlan {
    QString Name;
    /// 0 is none.
    DB::TID TestKind = 0;
    std::vector<CTestStep> Steps;

    /// Steps whose evaluation is gone are left out.
    static CTestPlan OfSpec(RO::ADatabase& database, DB::TID specId);
    /// The specifications of the device's type, where the device uses these, and then its own.
    static CTestPlan OfDevice(RO::ADatabase& database, DB::TID deviceId);

    /// Failed with the first failed step; passed once no step is open and at least one has passed; else open.
    ETestResult Result() const;
};

// As the test dialog and the report show them.
QString GetLimitsText(std::optional<double> min, std::optional<double> max, const QString& unit);
QString GetAnswerText(int answer);

} // namespace VXRO

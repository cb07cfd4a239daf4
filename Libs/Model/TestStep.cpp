#include "Model/TestStep.h"

#include "Platform/Format.h"
#include "RO/Database.h"

namespace VXRO {
namespace {

constexpr char kSelectSteps[] = R"(
    select I.EVAL_ID, iif(V.EVAL_ID is null, 1, 0) as MEASURED, coalesce(V.EVALUATED, E.EVALUATED, 1) as EVALUATED,
           coalesce(VF.FUNC_NAME, EF.FUNC_NAME) as FUNC_NAME, coalesce(VW.WS_DSCR, EW.WS_DSCR) as WS_DSCR,
           VF.QUESTION, coalesce(VF.ANSWER, 1) as ANSWER, EF.UNIT, E.LIMIT_1, E.LIMIT_2, I.STOP_POINT, I.MANUAL_INPUT
    from TEST_SPEC_ITEM I
    left join EVAL_VISUAL_TEST V on V.EVAL_ID = I.EVAL_ID
    left join WS_VISUAL_TEST VW on VW.WS_ID = V.WS_ID
    left join FUNC_VISUAL_TEST VF on VF.K_ID = VW.K_FUNC_ID
    left join EVAL_ELEC_SAFETY E on E.EVAL_ID = I.EVAL_ID
    left join WS_ELEC_SAFETY EW on EW.WS_ID = E.WS_ID
    left join FUNC_ELEC_SAFETY EF on EF.K_ID = EW.K_FUNC_ID
    where I.TEST_SPEC_ID = ? and (V.EVAL_ID is not null or E.EVAL_ID is not null)
    order by I.ITEM_NO, I.K_ID)";

constexpr char kSelectSpecsOfDevice[] = R"(
    select S.TEST_SPEC_ID, 0, S.ITEM_NO, T.TEST_SPEC_GROUP_NAME
    from DEVICE D join DEV_TYPE T on T.TYPE_ID = D.TYPE_ID join DEV_TYPE_TEST_SPEC S on S.TYPE_ID = D.TYPE_ID
    where D.DEV_ID = ? and D.F_TYPE_TEST_SPECS_ACTIVE = 1
    union all
    select TEST_SPEC_ID, 1, ITEM_NO, null from DEV_TEST_SPEC where DEV_ID = ?
    order by 2, 3)";

/// Empty or a blank is false.
bool IsMarked(const Variant& value) {
    return !value.IsNull() && !value.ToString().trimmed().isEmpty();
}

std::optional<double> ToLimit(const Variant& value) {
    return value.IsNull() ? std::nullopt : std::optional(value.ToDouble());
}

} // namespace

bool CTestStep::HasCriterion() const {
    return IsEvaluated && (IsMeasurement ? Min || Max : Expected != kAN_NotApplicable);
}

ETestResult CTestStep::Result() const {
    if (!Value)
        return IsEvaluated ? kTR_Open : kTR_NotEvaluated;
    if (!HasCriterion() || (!IsMeasurement && *Value == double{kAN_NotApplicable}))
        return kTR_NotEvaluated;
    const bool passed = IsMeasurement ? (!Min || *Value >= *Min) && (!Max || *Value <= *Max) : *Value == Expected;
    return passed ? kTR_Passed : kTR_Failed;
}

CTestPlan CTestPlan::OfSpec(RO::ADatabase& database, DB::TID specId) {
    auto spec = database.Connection().Select("select NAME, TEST_KIND from TEST_SPEC where TEST_SPEC_ID = ?", specId);
    if (!spec.Next())
        return {};

    CTestPlan plan{spec[0].ToString(), spec[1].ToInt64(), {}};
    for (auto row = database.Connection().Select(kSelectSteps, specId); row.Next();)
        plan.Steps.push_back({.EvalId = row["EVAL_ID"].ToInt64(),
                              .Function = row["FUNC_NAME"].ToString(),
                              .Description = row["WS_DSCR"].ToString(),
                              .IsEvaluated = row["EVALUATED"].ToBool(),
                              .IsMeasurement = row["MEASURED"].ToBool(),
                              .IsStopPoint = IsMarked(row["STOP_POINT"]),
                              .IsManualInput = IsMarked(row["MANUAL_INPUT"]),
                              .Question = row["QUESTION"].ToString(),
                              .Expected = row["ANSWER"].ToInt(),
                              .Unit = row["UNIT"].ToString(),
                              .Min = ToLimit(row["LIMIT_1"]),
                              .Max = ToLimit(row["LIMIT_2"]),
                              .Value = {}});
    return plan;
}

CTestPlan CTestPlan::OfDevice(RO::ADatabase& database, DB::TID deviceId) {
    CTestPlan plan;
    QList<DB::TID> taken;
    QStringList names;
    for (auto row = database.Connection().Select(kSelectSpecsOfDevice, deviceId, deviceId); row.Next();) {
        if (taken.contains(row[0].ToInt64()))
            continue;
        taken << row[0].ToInt64();
        const CTestPlan spec = OfSpec(database, taken.last());
        names << spec.Name;
        if (plan.Name.isEmpty())
            plan.Name = row[3].ToString();
        if (plan.TestKind <= 0)
            plan.TestKind = spec.TestKind;
        plan.Steps.insert(plan.Steps.end(), spec.Steps.begin(), spec.Steps.end());
    }
    if (plan.Name.isEmpty())
        plan.Name = names.join(", ");
    return plan;
}

ETestResult CTestPlan::Result() const {
    const auto has = [&](ETestResult result) { return std::ranges::count(Steps, result, &CTestStep::Result) > 0; };
    if (has(kTR_Failed))
        return kTR_Failed;
    return has(kTR_Passed) && !has(kTR_Open) ? kTR_Passed : kTR_Open;
}

QString GetLimitsText(std::optional<double> min, std::optional<double> max, const QString& unit) {
    using Platform::FloatToStr;
    if (!min && !max)
        return {};
    const QString limits = min && max ? FloatToStr(*min) + " … " + FloatToStr(*max)
                           : min      ? "≥ " + FloatToStr(*min)
                                      : "≤ " + FloatToStr(*max);
    return (limits + ' ' + unit).trimmed();
}

QString GetAnswerText(int answer) {
    return QStringList{"Nein", "Ja", "Entfällt"}.value(answer);
}

} // namespace VXRO

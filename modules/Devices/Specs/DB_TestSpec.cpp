#include "modules/Devices/Specs/DB_TestSpec.h"

#include "RO/Database.h"
#include "VXRO/Classes.h"
#include "modules/Devices/Specs/DLG_TestSpec.h"
#include "modules/Devices/Specs/LST_TestSpec.h"

BTL::GAuto_FormCreator<TDB_TestSpec> gDB_TestSpec;
BTL::GAuto_FormCreator<TDB_TestSpecItem> gDB_TestSpecItem;

namespace {

Variant Limit(std::optional<double> value) {
    return value ? Variant(*value) : Variant();
}

std::optional<double> ToLimit(const Variant& value) {
    return value.IsNull() ? std::nullopt : std::optional(value.ToDouble());
}

} // namespace

TDB_TestSpec::TDB_TestSpec(QObject* owner)
    : TBase_DB(owner, nullptr, VXRO::kTestSpec), FSteps(AddDetail(VXRO::kTestSpecItem, "TEST_SPEC_ID")) {
    SetListForm(gSC_LST_TestSpec);
    SetDialogForm(gSC_DLG_TestSpec);
}

void TDB_TestSpec::CopyDetails(TDataSet* dataSet, DB::TID sourceID) {
    CopyContainer(VXRO::kTestSpecItemList, sourceID, GetRecordID(dataSet));
}

TDB_TestSpecItem::TDB_TestSpecItem(QObject* owner) : TBase_DB(owner, nullptr, VXRO::kTestSpecItem) {
    SetDialogForm(gSC_DLG_TestSpecItem);
}

std::vector<TDB_TestSpecItem::CWorkStep> TDB_TestSpecItem::WorkSteps() const {
    const auto* sql = R"(
        select 0, W.WS_ID, F.K_ID, F.FUNC_NAME, coalesce(W.WS_DSCR, F.FUNC_NAME), F.QUESTION, null
        from FUNC_VISUAL_TEST F left join WS_VISUAL_TEST W on W.K_FUNC_ID = F.K_ID
        union all
        select 1, W.WS_ID, F.K_ID, F.FUNC_NAME, coalesce(W.WS_DSCR, F.FUNC_NAME), null, F.UNIT
        from FUNC_ELEC_SAFETY F left join WS_ELEC_SAFETY W on W.K_FUNC_ID = F.K_ID
        order by 1, 4, 5)";
    std::vector<CWorkStep> steps;
    for (auto row = getRoDB()->Connection().Select(sql); row.Next();) {
        const auto kind = static_cast<EKind>(row[0].ToInt());
        steps.push_back({kind, row[1].ToInt64(), row[2].ToInt64(), row[3].ToString(), row[4].ToString(),
                         row[kind == kVisual ? 5 : 6].ToString()});
    }
    return steps;
}

DB::TID TDB_TestSpecItem::TakeWorkStep(const CWorkStep& step) {
    if (step.Id != 0)
        return step.Id;
    const DB::TID id = getRoDB()->IncGenerator(0);
    getRoDB()->Connection().Execute(QString("insert into %1 (WS_ID, K_FUNC_ID, WS_DSCR) values (?, ?, ?)")
                                        .arg(step.Kind == kVisual ? "WS_VISUAL_TEST" : "WS_ELEC_SAFETY"),
                                    id, step.FunctionId, step.Description);
    return id;
}

std::optional<TDB_TestSpecItem::CEvaluation> TDB_TestSpecItem::ReadEvaluation(DB::TID id) const {
    const auto* sql = R"(
        select 0, WS_ID, EVALUATED, null, null from EVAL_VISUAL_TEST where EVAL_ID = ?
        union all
        select 1, WS_ID, EVALUATED, LIMIT_1, LIMIT_2 from EVAL_ELEC_SAFETY where EVAL_ID = ?)";
    auto row = getRoDB()->Connection().Select(sql, id, id);
    if (!row.Next())
        return std::nullopt;
    return CEvaluation{static_cast<EKind>(row[0].ToInt()), row[1].ToInt64(), row[2].IsNull() || row[2].ToBool(),
                       ToLimit(row[3]), ToLimit(row[4])};
}

DB::TID TDB_TestSpecItem::FindEvaluation(const CEvaluation& evaluation, DB::TID own) {
    TUDAC_Database& connection = getRoDB()->Connection();
    const int judged = evaluation.IsEvaluated ? 1 : 0;
    // The step's own evaluation goes first: it may have settings that the dialog does not show.
    if (evaluation.Kind == kVisual) {
        const auto* sql = "select first 1 EVAL_ID from EVAL_VISUAL_TEST where WS_ID = ? and EVALUATED = ? "
                          "order by iif(EVAL_ID = ?, 0, 1), EVAL_ID";
        if (const Variant found = connection.SelectValue(sql, evaluation.WorkStep, judged, own); !found.IsNull())
            return found.ToInt64();
        const DB::TID id = getRoDB()->IncGenerator(0);
        connection.Execute("insert into EVAL_VISUAL_TEST (EVAL_ID, WS_ID, EVALUATED) values (?, ?, ?)", id,
                           evaluation.WorkStep, judged);
        return id;
    }
    const Variant min = Limit(evaluation.Min), max = Limit(evaluation.Max);
    const auto* sql = R"(
        select first 1 EVAL_ID from EVAL_ELEC_SAFETY
        where WS_ID = ? and EVALUATED = ? and LIMIT_1 is not distinct from ? and LIMIT_2 is not distinct from ?
          and (EVAL_ID = ? or (EVAL_CONDITION = 0 and LIMIT_GENERATOR = 0 and EVAL_KIND = 0))
        order by iif(EVAL_ID = ?, 0, 1), EVAL_ID)";
    if (const Variant found = connection.SelectValue(sql, evaluation.WorkStep, judged, min, max, own, own);
        !found.IsNull())
        return found.ToInt64();
    const DB::TID id = getRoDB()->IncGenerator(0);
    connection.Execute("insert into EVAL_ELEC_SAFETY (EVAL_ID, WS_ID, EVALUATED, LIMIT_1, LIMIT_2) "
                       "values (?, ?, ?, ?, ?)",
                       id, evaluation.WorkStep, judged, min, max);
    return id;
}

#include "addins/rundo/DM_Device.h"

#include "BTL/Controls/ProgressDialog.h"
#include "BTL/Cursor.h"
#include "Base/Forms/Base_DbLST.h"
#include "DB/Query.h"
#include "Platform/Application.h"
#include "Platform/Events.h"
#include "Platform/MessageBox.h"
#include "Rights/Privileges.h"
#include "VXRO/Classes.h"
#include "addins/rundo/DM_Query.h"
#include "addins/rundo/HazardAnalysis/DataModules.h"
#include "addins/rundo/Refresher.h"
#include "addins/rundo/Texts.h"

#include <QScopeGuard>

P_RU::GPackageCreator<TDM_Device> gDM_Device;

namespace {

const QString kInService = "(STATUS is NULL or STATUS <> 14)";
/// From this many devices on a batch shows its progress.
constexpr int kProgressFrom = 46;

bool IsKey(DB::TID id) {
    return id != -1 && id != 0;
}

/// The host's device list's query, whose filters the module extends.
TCTL_Query* DeviceQuery() {
    return dynamic_cast<TCTL_Query*>(P_RU::Host().GetDataSet(KW::kTD_Device));
}

} // namespace

TDM_Device::TDM_Device(QObject* owner) : QObject(owner) {
    P_RU::Log("Create TDM_Device");
}

TDM_Device::~TDM_Device() {
    P_RU::Log("Free TDM_Device");
}

void TDM_Device::SetSecondFilter(const QString& condition) {
    TCTL_Query* devices = DeviceQuery();
    if (!devices)
        return;
    devices->BeginSQLChange();
    devices->setSQL_PrimaryFilter2(condition);
    devices->EndSQLChange(true);
    fSecondFilter = !condition.isEmpty();
}

void TDM_Device::FilterWithoutAnalysis() {
    SetSecondFilter("NOT DEV_ID IN ( SELECT K_DEVICE_ID FROM THA_HAZARD_ANALYSIS_LIST )");
}

void TDM_Device::FilterWithAnalysis() {
    SetSecondFilter("DEV_ID in ( select K_DEVICE_ID from THA_HAZARD_ANALYSIS_LIST )");
}

void TDM_Device::ClearPrimaryFilter2() {
    SetSecondFilter({});
}

bool TDM_Device::ConfirmUnfiltered(int question) {
    if (!P_RU::Host().GetFilter(KW::kTD_Device).isEmpty())
        return true;
    return Platform::MessageBox(P_RU::Text(question), {}, kMB_YesNo | kMB_IconWarning | kMB_DefaultButton2) == kMR_Yes;
}

bool TDM_Device::CreateAndAssignAnalysis() {
    // Whoever may not create and assign an analysis on one device may not on many.
    if (!VX::RefusalDialog(VXRO::kHAHazardAnalysisList, UR::kTP_Insert) ||
        !VX::RefusalDialog(VXRO::kHazardAnalysis, UR::kTP_Insert) ||
        !VX::RefusalDialog(VXRO::kHazardAnalysis, UR::kTP_Update))
        return false;
    if (!ConfirmUnfiltered(600000505))
        return false;
    const DB::TID analysis = gDM_HazardAnalysis->DLG_InsertRecord({});
    if (!IsKey(analysis))
        return true;
    return AssignAnalysis(analysis);
}

bool TDM_Device::ChooseAndAssignAnalysis() {
    if (!VX::RefusalDialog(VXRO::kHAHazardAnalysisList, UR::kTP_Insert) || !ConfirmUnfiltered(600000505))
        return false;
    const DB::TID analysis = gDM_HazardAnalysis->GetLSTForm()->ChooseRecordID(0);
    return IsKey(analysis) && AssignAnalysis(analysis);
}

bool TDM_Device::ChooseAndUnassignAnalysis() {
    if (!VX::RefusalDialog(VXRO::kHAHazardAnalysisList, UR::kTP_Update) || !ConfirmUnfiltered(600000506))
        return false;
    const DB::TID analysis = gDM_HazardAnalysis->GetLSTForm()->ChooseRecordID(0);
    return IsKey(analysis) && UnassignAnalysis(analysis);
}

bool TDM_Device::RemoveAssignments() {
    if (!VX::RefusalDialog(VXRO::kHAHazardAnalysisList, UR::kTP_Update) || !ConfirmUnfiltered(600000507))
        return false;
    return UnassignAllAnalyses();
}

bool TDM_Device::AssignAnalysis(DB::TID analysis) {
    return RunBatch(kB_Assign, analysis);
}

bool TDM_Device::UnassignAnalysis(DB::TID analysis) {
    return RunBatch(kB_Unassign, analysis);
}

bool TDM_Device::UnassignAllAnalyses() {
    return RunBatch(kB_UnassignAll, -1);
}

bool TDM_Device::RunBatch(EBatch batch, DB::TID analysis) {
    using P_RU::Log;
    using P_RU::Text;
    const BTL::CHourGlassCursorSQLWait wait;
    TDataSet* devices = P_RU::Host().GetDataSet(KW::kTD_Device);
    bool result = false;
    {
        const DB::CDisableControls quiet(devices);
        TDM_Query query;
        fCancelled = false;
        const QString filter = P_RU::Host().GetFilter(KW::kTD_Device);
        const QString condition = filter.isEmpty() ? kInService : kInService + " and (" + filter + ")";
        std::unique_ptr<BTL::CProgressDialog> progress;
        const auto line = [&](const QString& first, const QString& second) {
            if (!progress)
                return;
            if (!first.isNull())
                progress->setText1(first);
            progress->setText2(second);
        };
        const auto step = [&](int count) {
            if (progress)
                progress->IncPosition(count);
        };
        const auto cancelled = [&] {
            if (progress && progress->getUserCancel())
                fCancelled = true;
            return fCancelled;
        };
        try {
            query.Begin();
            // The devices are those that the filter selects now; the statements below may change what it selects.
            const int count = query.LoadDeviceKeys(condition);
            const int opening = batch == kB_Assign ? 800000001 : 800000006;
            Log(Text(opening) + " " + QString::number(count));
            if (count >= kProgressFrom) {
                progress = std::make_unique<BTL::CProgressDialog>();
                progress->Prepare(batch == kB_Assign ? 6 : 4, false, true, Text(400000001), Text(opening),
                                  Text(800000002));
                progress->setOnUserCancel([this](QObject*) { fCancelled = true; });
                progress->setWidth(450);
                progress->Start();
                Platform::ProcessMessages();
            }
            // Runs a statement for each of the devices, with the device's key as its last value.
            const auto forEachDevice = [&](const QString& sql, std::vector<Variant> values) {
                values.emplace_back();
                for (query.First(); !query.Eof() && !cancelled(); query.Next()) {
                    values.back() = query.GetDeviceKey().toLongLong();
                    query.ExecSQL(sql, values);
                }
            };
            const Variant key(analysis);
            if (batch == kB_Assign) {
                step(2);
                Log(Text(800000002));
                // No analysis of these devices stays current; the assigned one becomes it, the devices without it get
                // it.
                forEachDevice("update THA_HAZARD_ANALYSIS_LIST set F_CURRENT = 0 where K_DEVICE_ID = ?", {});
                step(1);
                if (!cancelled()) {
                    line({}, Text(800000004));
                    Log(Text(800000004));
                    for (query.First(); !query.Eof() && !cancelled(); query.Next()) {
                        const Variant device(query.GetDeviceKey().toLongLong());
                        if (query.Connection().Execute("update THA_HAZARD_ANALYSIS_LIST set F_CURRENT = 1 where "
                                                       "K_HAZARD_ANALYSIS_ID = ? and K_DEVICE_ID = ?",
                                                       key, device) == 0)
                            query.ExecSQL("insert into THA_HAZARD_ANALYSIS_LIST (K_ID, K_DEVICE_ID, "
                                          "K_HAZARD_ANALYSIS_ID, F_CURRENT) values (gen_id(G_ID, 1), ?, ?, 1)",
                                          std::array{device, key});
                    }
                    step(1);
                }
                if (!cancelled()) {
                    line({}, Text(800000003));
                    Log(Text(800000003));
                    forEachDevice("update DEVICE set K_HAZARD_ANALYSIS_ID = ?, F_HAZARD_CLASS = (select "
                                  "K_HAZARD_CLASS_ID from THA_HAZARD_ANALYSIS where K_ID = ?)" +
                                      TDM_ATable::StampsOf("DEVICE") +
                                      " where "
                                      "(STATUS is NULL or STATUS <> 14) and DEV_ID = ?",
                                  {key, key});
                    step(1);
                }
            } else if (!cancelled()) {
                step(1);
                line({}, Text(800000007));
                Log(Text(800000007));
                if (batch == kB_Unassign) {
                    forEachDevice("delete from THA_HAZARD_ANALYSIS_LIST where K_HAZARD_ANALYSIS_ID = ? and "
                                  "K_DEVICE_ID = ?",
                                  {key});
                    step(1);
                    // Only the devices whose current analysis it was fall back to no class.
                    forEachDevice("update DEVICE set K_HAZARD_ANALYSIS_ID = null, F_HAZARD_CLASS = 0" +
                                      TDM_ATable::StampsOf("DEVICE") + " where K_HAZARD_ANALYSIS_ID = ? and DEV_ID = ?",
                                  {key});
                } else {
                    forEachDevice("delete from THA_HAZARD_ANALYSIS_LIST where K_DEVICE_ID = ?", {});
                    step(1);
                    forEachDevice("update DEVICE set K_HAZARD_ANALYSIS_ID = null, F_HAZARD_CLASS = 0" +
                                      TDM_ATable::StampsOf("DEVICE") + " where DEV_ID = ?",
                                  {});
                }
                step(1);
            }
            if (!cancelled()) {
                // The same devices, in the same transaction: a cancel there undoes the whole batch.
                query.First();
                P_RU::CRefresher refresher(condition, &query, fQuestions);
                refresher.SetProgressDialog(progress.get());
                if (!refresher.Execute() && !refresher.KeptAfterCancel())
                    fCancelled = true;
                step(1);
            }
            if (fCancelled) {
                line(Text(800000104), {});
                Log(Text(800000104));
                query.Rollback();
            } else {
                line(Text(batch == kB_Assign ? 800000105 : 800000106), Text(800000107));
                Log(Text(800000107));
                query.Commit();
                result = true;
            }
            query.Finish();
        } catch (...) {
            Platform::Guard([&] { query.Rollback(); });
            line(Text(800000104), {});
            if (progress)
                progress->Stop();
            throw;
        }
        if (progress)
            progress->Stop();
    }
    P_RU::Host().Refresh(KW::kTD_Device);
    if (gDM_HazardAnalysisList.Peek())
        gDM_HazardAnalysisList->RefreshTables();
    if (gDM_HazardAnalysis.Peek())
        gDM_HazardAnalysis->RefreshTables();
    return result;
}

void TDM_Device::UpdateHazardClassOfDevices(DB::TID analysis) {
    if (!IsKey(analysis))
        return;
    const BTL::CHourGlassCursorSQLWait wait;
    {
        const DB::CDisableControls quiet(P_RU::Host().GetDataSet(KW::kTD_Device));
        TDM_ATable::ExecSQL("update DEVICE set F_HAZARD_CLASS = (select K_HAZARD_CLASS_ID from THA_HAZARD_ANALYSIS "
                            "where K_ID = ?)" +
                                TDM_ATable::StampsOf("DEVICE") +
                                " where K_HAZARD_ANALYSIS_ID = ? and (STATUS is NULL or STATUS <> 14)",
                            std::array{Variant(analysis), Variant(analysis)});
    }
    P_RU::CRefresher refresher(QString("K_HAZARD_ANALYSIS_ID = %1").arg(analysis), nullptr, fQuestions);
    refresher.Execute();
}

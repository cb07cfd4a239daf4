#include "modules/Devices/Inventory/DB_Device.h"

#include "Base/Services/Numbers.h"
#include "Base/Tables/DB_Action.h"
#include "Base/Tables/TableManager.h"
#include "Model/DateRules.h"
#include "RO/Database.h"
#include "Rights/Privileges.h"
#include "VXRO/Classes.h"
#include "modules/Devices/DueDates/UpdateDueDates.h"
#include "modules/Devices/Inventory/DLG_Device.h"
#include "modules/Devices/Inventory/LST_Device.h"
#include "modules/Devices/Lists.h"

#include <QScopedValueRollback>

BTL::GAuto_FormCreator<TDB_Device> gDB_Device;

namespace {

QString NormalTag(const QString& tagNo) {
    return tagNo.trimmed().toUpper();
}

/// Numbers a new device in its customer's format. A duplicate is another device, with no history.
class CDeviceTabMgr : public VX::ACustOwnerTabMgr {
public:
    CDeviceTabMgr() : ACustOwnerTabMgr(VXRO::kDevice, "DEV_ID", "DEV_NO", "CUST_ID") {}

    void InitRecordAfterInsert(TDataSet* device) override {
        ACustOwnerTabMgr::InitRecordAfterInsert(device);
        const TDB_Device::CPreset preset = std::exchange(Preset, {});
        if (preset.Customer != 0)
            device->SetFieldValue("CUST_ID", preset.Customer);
        if (preset.Type != 0)
            device->SetFieldValue("TYPE_ID", preset.Type);
        device->FieldByName("SERIAL_NO")->SetText(preset.SerialNo);
        device->FieldByName("F_TAG_NO")->SetText(preset.TagNo);
        if (preset.DeviceNo.isEmpty())
            DrawNumber(device);
        else
            device->SetFieldValue("DEV_NO", preset.DeviceNo);
    }

    void InitRecordAfterDup(TDataSet* device) override {
        ACustOwnerTabMgr::InitRecordAfterDup(device);
        for (const char* name : {"SERIAL_NO", "F_TAG_NO", "STATUS", "LAST_SAFETY_TEST", "NEXT_SAFETY_TEST",
                                 "F_LAST_STANDARD_TEST", "F_NEXT_STANDARD_TEST", "F_STATUS_OF_STANDARD_TEST",
                                 "K_HAZARD_ANALYSIS_ID", "F_HAZARD_CLASS", "REPORT_NO_GEN"}) {
            TField* field = device->FieldByName(name);
            field->SetValue(field->DefaultValue);
        }
        DrawNumber(device);
    }

    void GetUniqueFields(QStringList& fields) override { fields = {"CUST_ID", "DEV_NO"}; }

    void DrawNumber(TDataSet* device) {
        DrawnNo = VX::GenDevNo(DB::GetID(device, "CUST_ID"));
        device->SetFieldValue("DEV_NO", DrawnNo);
    }

    TDB_Device::CPreset Preset;
    /// The number drawn in the running action.
    QString DrawnNo;
};

CDeviceTabMgr gManager;

} // namespace

TDB_Device::TDB_Device(QObject* owner)
    : TBase_DB_CustOwner(owner, &gManager, VXRO::kDevice),
      FDueDates(AddDetail(VXRO::kDeviceDueDate, "K_OWNER_ID")),
      FTestSpecs(AddDetail(VXRO::kDevTestSpec, "DEV_ID")),
      FReports(AddDetail(VXRO::kTestReport, "DEV_ID")) {
    SetListForm(gVX_LST_Device);
    SetDialogForm(gVX_DLG_Device);
    FReports->UpdateTable.clear();
}

DB::TID TDB_Device::InsertDevice(const CPreset& preset) {
    const QScopedValueRollback presetting(gManager.Preset, preset);
    return DLG_InsertRecord();
}

bool TDB_Device::ForceLocate(DB::TID id) {
    // Moving would store what the user has typed into the dialog.
    return GetMainDataSet()->IsEditing() ? id == GetCurrID() : id != 0 && getIQuery()->ForceLocateID(id);
}

QString TDB_Device::GetCurrTagNo() {
    return GetMainDataSet()->FieldByName("F_TAG_NO")->AsString();
}

DB::TID TDB_Device::GetIDFromTagNo(const QString& tagNo) {
    const QString tag = NormalTag(tagNo);
    if (tag.size() > GetMainDataSet()->FieldByName("F_TAG_NO")->Size)
        return 0;
    return getRoDB()->Connection().SelectValue("select DEV_ID from DEVICE where F_TAG_NO = ?", tag).ToInt64();
}

bool TDB_Device::SetTagNo(const QString& tagNo, bool takeOver) {
    TDataSet* device = GetMainDataSet();
    const DB::TID carrier = GetIDFromTagNo(tagNo);
    const bool isTaken = carrier != 0 && carrier != GetCurrID();
    if (device->IsEmpty() || (isTaken && !takeOver) || !(device->IsEditing() || IsRecordEditable(device)))
        return false;

    RO::CTransaction transaction(*getRoDB());
    if (isTaken)
        getRoDB()->Connection().Execute(
            "update DEVICE set F_TAG_NO = null" + getRoDB()->UpdateStamps("DEVICE") + " where DEV_ID = ?", carrier);
    std::optional<DB::CDataSetAction> edit;
    if (!device->IsEditing()) // Else it is stored with the open dialog.
        edit.emplace(device, DB::CDataSetAction::kEdit);
    device->FieldByName("F_TAG_NO")->SetText(NormalTag(tagNo));
    if (edit)
        edit->Post();
    transaction.Commit();
    if (isTaken)
        DEV::RefreshLists();
    return true;
}

void TDB_Device::CustomerChanged() {
    TDataSet* device = GetDLG_DataSet();
    if (!gManager.DrawnNo.isEmpty() && device->FieldByName("DEV_NO")->AsString() == gManager.DrawnNo)
        gManager.DrawNumber(device);
}

void TDB_Device::AfterConstruction() {
    TBase_DB_CustOwner::AfterConstruction();
    for (TDataSetEvent* event : {&FDueDates->AfterPost, &FDueDates->AfterDelete})
        DEV::Chain(*event, [this](TDataSet*) { fDatesAreStale = true; });
}

void TDB_Device::CopyDetails(TDataSet* dataSet, DB::TID sourceID) {
    CopyContainer(VXRO::kDevTestSpecList, sourceID, GetRecordID(dataSet));
}

void TDB_Device::BeforePost(TDataSet* device) {
    TField* tag = device->FieldByName("F_TAG_NO");
    if (tag->IsChanged())
        tag->SetText(NormalTag(tag->AsString()));
    TBase_DB_CustOwner::BeforePost(device);
    CheckOwner(device);

    const TField* last = device->FieldByName("LAST_SAFETY_TEST");
    if (last->IsChanged() && !last->IsNull()) {
        if (const char* refusal = VXRO::CDateRules::RefusalOfTestDate(last->AsDate()))
            throw EDatabaseError(refusal == VXRO::CDateRules::kFutureTest
                                     ? "Die letzte Prüfung darf nicht in der Zukunft liegen."
                                     : refusal,
                                 last->FieldName);
    }
    if (!Action() || Action()->DataSet() != device)
        return;
    if (const TField* next = device->FieldByName("NEXT_SAFETY_TEST"); next->IsChanged()) {
        fTypedNextDate = next->AsDate();
        fDatesAreStale = true;
    }
    fDatesAreStale |= device->State() == kDS_Insert || last->IsChanged() ||
                      device->FieldByName("TYPE_ID")->IsChanged() || device->FieldByName("F_HAZARD_CLASS")->IsChanged();
}

void TDB_Device::AfterPostMasterAndDetails() {
    TBase_DB_CustOwner::AfterPostMasterAndDetails();
    if (!fDatesAreStale)
        return;
    const DB::TID id = GetRecordID(GetDLG_DataSet());
    DEV::TestDates().Update(id);
    if (fTypedNextDate.isValid())
        getRoDB()->Connection().Execute("update DEVICE set NEXT_SAFETY_TEST = ?" + getRoDB()->UpdateStamps("DEVICE") +
                                            " where DEV_ID = ?",
                                        fTypedNextDate, id);
    GetDLG_DataSet()->RefreshRecord();
}

void TDB_Device::CompleteAction(bool ok) {
    TBase_DB_CustOwner::CompleteAction(ok);
    fDatesAreStale = false;
    fTypedNextDate = {};
    gManager.DrawnNo.clear();
    if (ok)
        DEV::RefreshListsSoon(this);
}

void TDB_Device::CheckOwner(TDataSet* device) {
    const TField* field = device->FieldByName("K_OWNER_ID");
    if (!field->IsChanged())
        return;
    QSet<DB::TID> seen{GetRecordID(device)};
    for (DB::TID owner = field->AsLargeInt(); owner != 0;) {
        if (seen.contains(owner))
            throw EDatabaseError("Ein Arbeitsmittel kann nicht sich selbst untergeordnet sein.", field->FieldName);
        seen << owner;
        owner = getRoDB()->Connection().SelectValue("select K_OWNER_ID from DEVICE where DEV_ID = ?", owner).ToInt64();
    }
}

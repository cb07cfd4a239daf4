#pragma once

#include "BTL/FormCreator.h"
#include "Base/Tables/Base_DB.h"

#include <QDate>

/// The devices. Storing one keeps its due dates and its next test in step with its type.
class TDB_Device : public TBase_DB_CustOwner {
    Q_OBJECT
public:
    /// What a new device starts with; 0 and the empty text keep the defaults.
    struct CPreset {
        DB::TID Customer = 0, Type = 0;
        QString DeviceNo, SerialNo, TagNo;
    };

    explicit TDB_Device(QObject* owner);

    /// The new key, or 0.
    DB::TID InsertDevice(const CPreset& preset);
    /// Also finds a device that the list's filter hides.
    bool ForceLocate(DB::TID id);

    QString GetCurrTagNo();
    DB::TID GetIDFromTagNo(const QString& tagNo);
    /// See `VX::ADeviceModule::SetTagNo`.
    bool SetTagNo(const QString& tagNo, bool takeOver);
    /// Gives the device that is being entered a number of its new customer, unless the user has typed one.
    void CustomerChanged();

    void AfterConstruction() override;
    void CopyDetails(TDataSet* dataSet, DB::TID sourceID) override;
    void BeforePost(TDataSet* dataSet) override;
    void AfterPostMasterAndDetails() override;
    void CompleteAction(bool ok) override;

    // The details of the dialog's device.
    TCTL_Query* const FDueDates;
    TCTL_Query* const FTestSpecs;
    /// Read-only.
    TCTL_Query* const FReports;

private:
    void CheckOwner(TDataSet* device);

    /// Something that the dates follow from has been changed in the running action.
    bool fDatesAreStale = false;
    /// The next test as the user has typed it in the running action.
    QDate fTypedNextDate;
};

extern BTL::GAuto_FormCreator<TDB_Device> gDB_Device;

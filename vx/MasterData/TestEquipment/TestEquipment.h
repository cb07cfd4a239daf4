#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_DbDLG.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Tables/Base_DB.h"

namespace VX {
struct CTestEquipmentChoice;
}

/// The data module of the measuring instruments.
class TDB_TEquip : public TBase_DB {
    Q_OBJECT

public:
    explicit TDB_TEquip(QObject* owner = nullptr);
    /// What a report notes of an instrument; false when there is no such instrument.
    bool ReadChoice(DB::TID id, VX::CTestEquipmentChoice& choice);
};

/// The list and chooser of the measuring instruments.
class TVX_LST_TestEquipment : public TBase_DbLST {
    Q_OBJECT

public:
    explicit TVX_LST_TestEquipment(QObject* owner = nullptr);

    // Each answers the instrument, or 0 when the user has cancelled. An option restricts the choice to the instruments
    // of the employee and those without a user.
    DB::TID ChooseTestEquipment(VX::CTestEquipmentChoice& choice, const QString& employeeNo);
    /// The fields belong to one dataset; the two dates may be null.
    DB::TID ChooseTestEquipmentToFields(TField* manufacturer, TField* type, TField* serialNo, TField* nextCalibration,
                                        TField* lastCalibration, const QString& employeeNo);
    /// Into the fields "F_TE_..._<number>" of a report.
    DB::TID ChooseTestEquipmentToNumberedFields(TDataSet* report, int number);

private:
    void FilterByUser(const QString& employeeNo);
};

/// The dialog of one measuring instrument.
class TVX_DLG_TestEquipment : public TBase_DbDLG_PageControl {
    Q_OBJECT

public:
    explicit TVX_DLG_TestEquipment(QObject* owner = nullptr);

protected:
    /// The serial number, which tells an instrument apart from the others of its type.
    QWidget* StartControl() const override;

private:
    QWidget* fSerialNo;
};

extern BTL::GAuto_FormCreator<TDB_TEquip> gDB_TEquip;
extern BTL::GAuto_FormCreator<TVX_LST_TestEquipment> gVX_LST_TestEquipment;
extern BTL::GAuto_FormCreator<TVX_DLG_TestEquipment> gVX_DLG_TestEquipment;

#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_DbDLG.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Tables/Base_DB.h"

/// The data module of the types of test equipment.
class TDB_TEquipType : public TBase_DB {
    Q_OBJECT

public:
    explicit TDB_TEquipType(QObject* owner = nullptr);
};

/// The list and chooser of the types of test equipment.
class TVX_LST_TestEquipmentType : public TBase_DbLST {
    Q_OBJECT

public:
    explicit TVX_LST_TestEquipmentType(QObject* owner = nullptr);
};

/// The dialog of one type of test equipment.
class TVX_DLG_TestEquipmentType : public TBase_DbDLG_PageControl {
    Q_OBJECT

public:
    explicit TVX_DLG_TestEquipmentType(QObject* owner = nullptr);
};

extern BTL::GAuto_FormCreator<TDB_TEquipType> gDB_TEquipType;
extern BTL::GAuto_FormCreator<TVX_LST_TestEquipmentType> gVX_LST_TestEquipmentType;
extern BTL::GAuto_FormCreator<TVX_DLG_TestEquipmentType> gVX_DLG_TestEquipmentType;

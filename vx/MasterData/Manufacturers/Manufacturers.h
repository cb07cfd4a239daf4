#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_DbDLG.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Tables/Base_DB.h"

/// The data module of the manufacturers and suppliers.
class TDB_M : public TBase_DB {
    Q_OBJECT

public:
    explicit TDB_M(QObject* owner = nullptr);
};

/// The list and chooser of the manufacturers and suppliers.
class TVX_LST_Manufacturer : public TBase_DbLST {
    Q_OBJECT

public:
    explicit TVX_LST_Manufacturer(QObject* owner = nullptr);
};

/// The dialog of one manufacturer.
class TVX_DLG_Manufacturer : public TBase_DbDLG_PageControl {
    Q_OBJECT

public:
    explicit TVX_DLG_Manufacturer(QObject* owner = nullptr);
};

extern BTL::GAuto_FormCreator<TDB_M> gDB_M;
extern BTL::GAuto_FormCreator<TVX_LST_Manufacturer> gVX_LST_Manufacturer;
extern BTL::GAuto_FormCreator<TVX_DLG_Manufacturer> gVX_DLG_Manufacturer;

#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_DbDLG.h"
#include "vx/MasterData/Organisation/CustomerLink.h"

/// The data module of the cost centres.
class TDB_CC : public TDB_CustLinked {
    Q_OBJECT

public:
    explicit TDB_CC(QObject* owner = nullptr);
};

/// The list and chooser of the cost centres.
class TVX_LST_CostCentre : public TVX_LST_CustLinked {
    Q_OBJECT

public:
    explicit TVX_LST_CostCentre(QObject* owner = nullptr);
};

/// The dialog of one cost centre.
class TVX_DLG_CostCentre : public TBase_DbDLG {
    Q_OBJECT

public:
    explicit TVX_DLG_CostCentre(QObject* owner = nullptr);
};

extern BTL::GAuto_FormCreator<TDB_CC> gDB_CC;
extern BTL::GAuto_FormCreator<TVX_LST_CostCentre> gVX_LST_CostCentre;
extern BTL::GAuto_FormCreator<TVX_DLG_CostCentre> gVX_DLG_CostCentre;

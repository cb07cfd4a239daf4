#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_DbDLG.h"
#include "vx/MasterData/Organisation/CustomerLink.h"

/// The data module of the locations.
class TDB_L : public TDB_CustLinked {
    Q_OBJECT

public:
    explicit TDB_L(QObject* owner = nullptr);
    /// A location without a name is named after its building, floor and room.
    void BeforePost(TDataSet* dataSet) override;
};

/// The list and chooser of the locations.
class TVX_LST_Location : public TVX_LST_CustLinked {
    Q_OBJECT

public:
    explicit TVX_LST_Location(QObject* owner = nullptr);
};

/// The dialog of one location.
class TVX_DLG_Location : public TBase_DbDLG_PageControl {
    Q_OBJECT

public:
    explicit TVX_DLG_Location(QObject* owner = nullptr);
};

extern BTL::GAuto_FormCreator<TDB_L> gDB_L;
extern BTL::GAuto_FormCreator<TVX_LST_Location> gVX_LST_Location;
extern BTL::GAuto_FormCreator<TVX_DLG_Location> gVX_DLG_Location;

#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_DbDLG.h"
#include "vx/MasterData/Organisation/CustomerLink.h"

/// The data module of the departments.
class TDB_Dept : public TDB_CustLinked {
    Q_OBJECT

public:
    explicit TDB_Dept(QObject* owner = nullptr);
};

/// The list and chooser of the departments.
class TVX_LST_Department : public TVX_LST_CustLinked {
    Q_OBJECT

public:
    explicit TVX_LST_Department(QObject* owner = nullptr);
};

/// The dialog of one department.
class TVX_DLG_Department : public TBase_DbDLG {
    Q_OBJECT

public:
    explicit TVX_DLG_Department(QObject* owner = nullptr);
};

extern BTL::GAuto_FormCreator<TDB_Dept> gDB_Dept;
extern BTL::GAuto_FormCreator<TVX_LST_Department> gVX_LST_Department;
extern BTL::GAuto_FormCreator<TVX_DLG_Department> gVX_DLG_Department;

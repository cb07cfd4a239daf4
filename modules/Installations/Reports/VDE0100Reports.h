#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_DbDLG.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Tables/Base_DB.h"

/// The reports on the test of an installation after VDE 0100, each numbered from the options' counter.
class TDB_VDE0100Report : public TBase_DB_CustOwner {
    Q_OBJECT
public:
    explicit TDB_VDE0100Report(QObject* owner);
};

/// The reports, the newest first, with their next tests marked as due.
class TEI_LST_VDE0100Report : public TBase_DbLST_CustOwner {
    Q_OBJECT
public:
    explicit TEI_LST_VDE0100Report(QObject* owner);
};

class TEI_DLG_VDE0100Report : public TBase_DbDLG_PageControl {
    Q_OBJECT
public:
    explicit TEI_DLG_VDE0100Report(QObject* owner);
};

extern BTL::GAuto_FormCreator<TDB_VDE0100Report> gDB_VDE0100Report;
extern BTL::GAuto_FormCreator<TEI_LST_VDE0100Report> gEI_LST_VDE0100Report;
extern BTL::GAuto_FormCreator<TEI_DLG_VDE0100Report> gEI_DLG_VDE0100Report;

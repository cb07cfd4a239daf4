#pragma once

// What locations, cost centres and departments share: each table is linked with customers by an option of its own.

#include "Base/Forms/Base_DbLST.h"
#include "Base/Tables/Base_DB.h"

/// The data module of a table with a `VX::ACustLinkedTabMgr`.
class TDB_CustLinked : public TBase_DB_CustOwner {
    Q_OBJECT

public:
    using TBase_DB_CustOwner::TBase_DB_CustOwner;
    bool IsLinked() const;
};

/// Its list, which knows nothing of customers while the option is off.
class TVX_LST_CustLinked : public TBase_DbLST_CustOwner {
    Q_OBJECT

public:
    using TBase_DbLST_CustOwner::TBase_DbLST_CustOwner;
    DB::TID ChooseRecordID2(DB::TID preselection, DB::TID customer) override;

protected:
    void FormShow() override;

private:
    TDB_CustLinked* Module() const { return static_cast<TDB_CustLinked*>(DataModule()); }
};

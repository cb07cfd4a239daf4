#pragma once

#include "Base/Modules/Module.h"
#include "Data/DataSetUtilities.h"

class TDataSet;

namespace VX {

/// What the add-ins ask of the machines module. The product keeps no machines, so the module that stands in answers
/// every question with nothing and declines every order.
class AMachineModule : public MP::AModule {
public:
    virtual QString GetCurrTagNo() { return {}; }
    /// 0 when no machine carries the tag.
    virtual DB::TID GetIDFromTagNo(const QString& /*tagNo*/) { return 0; }
    virtual bool SetTagNo(const QString& /*tagNo*/, bool /*takeOver*/) { return false; }
    virtual DB::TID LocateTagNo(const QString& /*tagNo*/) { return 0; }
    virtual bool ExecuteInsertDLG(DB::TID /*customerID*/, DB::TID /*typeID*/, const QString& /*machineNo*/,
                                  const QString& /*serialNo*/, const QString& /*tagNo*/) {
        return false;
    }
    /// The result of the test whose report the dataset stands on.
    virtual int GetMachineTestResult(TDataSet* /*report*/) { return 0; }
};

} // namespace VX

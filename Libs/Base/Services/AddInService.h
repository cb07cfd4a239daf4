#pragma once

#include "Base/Services/FormService.h"
#include "Platform/Variant.h"

class TDataSet;
class TField;

namespace VX {

/// How the modules reach the loaded add-ins. While none are loaded, every answer is 0 or false.
class AAddInService {
public:
    virtual ~AAddInService() = default;

    static void Init(AAddInService* service);
    /// Raises while none is registered.
    static AAddInService* GetService();

    /// True when an add-in has taken the message.
    virtual bool FromModuleSendTo(const QString& sender, const QString& target, const QString& message,
                                  const Variant& data, Variant& result) = 0;
    /// Offers the add-ins to show their own list or dialog of a record class.
    virtual int ExecuteTableAddInDialog(int classNo, int mode, TDataSet* dataSet, DB::TID& id) = 0;
    virtual int ExecuteRecordAddInDialog(int classNo, int mode, TDataSet* dataSet, TField* field) = 0;

    virtual void OnOpenDialog(KW::EDialog dialog) = 0;
    virtual void OnCloseDialog(KW::EDialog dialog) = 0;
    virtual void OnDialogEvent(KW::EDialog dialog, ERecordEvent event, DB::TID id) = 0;

private:
    static AAddInService* smService;
};

} // namespace VX

#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_DbLST.h"

/// The inventory: all devices with their test dates, and the way to testing them.
class TVX_LST_Device : public TBase_DbLST_CustOwner {
    Q_OBJECT
public:
    explicit TVX_LST_Device(QObject* owner);

private:
    void AddTestCommands();
    void AddTagCommands();
    /// A sub-menu with the label templates.
    void AddLabelMenu(const QString& name, const QString& caption, bool allDevices);
    /// Raises when the current device has none.
    DB::TID LastReport() const;
    void FindTag();
    void EditTag();
    void PrintLabels(const QString& report, bool allDevices);
};

extern BTL::GAuto_FormCreator<TVX_LST_Device> gVX_LST_Device;

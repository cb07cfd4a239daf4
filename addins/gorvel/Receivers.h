#pragma once

#include "addins/gorvel/CommandReceiver.h"

namespace Gorvel {

/// Makes a form of the add-in, whole.
template <class Form, class Base = Form>
std::unique_ptr<Base> MakeForm() {
    auto form = std::make_unique<Form>();
    form->AfterConstruction();
    return form;
}

/// The receivers of every list that the add-in serves, in the order in which they are made. The hazard analyses,
/// whose list belongs to the hazard-assessment module and is reached by messages, have none yet.
std::vector<std::unique_ptr<ASubCommandReceiver>> MakeReceivers(CCommandReceiver& receiver);

/// The device list: it also assigns and removes a device's tag number from the list's Extras menu.
class CSubCommandReceiver_Inventory : public ASubCommandReceiver {
public:
    CSubCommandReceiver_Inventory(CCommandReceiver& receiver, const CListRow& row);

    void FocusList() override;
    void OnOtherCommand(int command) override;
    void AddMenuItems() override;

private:
    void AssignTagNo();

    AW::CMenuItem* fTagNoItem = nullptr;
};

} // namespace Gorvel

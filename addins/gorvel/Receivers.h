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

/// The receivers of every list that the add-in serves, in the order in which they are made.
std::vector<std::unique_ptr<ASubCommandReceiver>> MakeReceivers(CCommandReceiver& receiver);

/// The hazard analyses, whose list belongs to the hazard-assessment module: every operation on the list is a
/// message to the module.
class CSubCommandReceiver_HazardAnalysis : public ASubCommandReceiver {
public:
    CSubCommandReceiver_HazardAnalysis(CCommandReceiver& receiver, const CListRow& row);

    void FocusList() override;
    QWidget* ListWindow() override;
    QAction* FindMainMenuItem(const QString& name) override;
    /// The module reads its rows before the add-in hears of its list.
    void PrepareSorting(KW::ETableDialog /*table*/) override {}
    void RestoreSorting(KW::ETableDialog table) override;
    void SaveSorting(KW::ETableDialog table) override;

protected:
    KW::EDialog MenuDialog() const override { return KW::kDLG_None; }
};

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

/// The device-type list: a menu of bulk commands over the task links of the device types that it shows.
class CSubCommandReceiver_DevType : public ASubCommandReceiver {
public:
    CSubCommandReceiver_DevType(CCommandReceiver& receiver, const CListRow& row);

    void CreateForms() override;
    void OnOtherCommand(int command) override;
    /// Builds the task menu, once while the list is open, and only in the main program.
    void ShowFilterAtStart() override;
    void CloseFilter() override;

private:
    AW::CMenuItem* fTaskMenu = nullptr;
    AW::CMenuItem* fRemoveMenu = nullptr;
    AW::CMenuItem* fRemoveAllItem = nullptr;
    AW::CMenuItem* fRemoveKindItem = nullptr;
    AW::CMenuItem* fAddItem = nullptr;
};

} // namespace Gorvel

#include "AddIn/Framework/Utility/AddIn.h"
#include "AddIn/Framework/FormCreator.h"
#include "AddIn/Framework/Utility/ReadMe.h"
#include "Platform/MessageBox.h"
#include "addins/gorvel/Cardo.h"
#include "addins/gorvel/CommandReceiver.h"
#include "addins/gorvel/FindDialogs.h"
#include "addins/gorvel/Module.h"

/// The list assistants: a sort assistant in every list of the host, find dialogs and filter assistants in the lists
/// of devices, due dates, test reports, installations and their reports, test specifications and hazard analyses.
namespace Gorvel {

namespace {

AWE::GAuto_FormCreator<TDLG_Device_Find> gDeviceFind;
AWE::GAuto_FormCreator<TDLG_EI_Facility_Find> gFacilityFind;

/// Runs a find dialog for another add-in, which learns the dialog's answer when it asks for it.
template <class Dialog>
void SearchFor(AWE::GAuto_FormCreator<Dialog>& creator, void* data) {
    Dialog* dialog = creator.CreateForm();
    dialog->FContains = true;
    const int found = dialog->Execute();
    creator.FreeForm();
    if (data)
        *static_cast<int*>(data) = found;
}

} // namespace

/// The lowest host version that the assistants work with.
constexpr int kLowestHostVersion = 50;

class CAddIn : public AWU::AAddIn {
public:
    /// The receivers go first: their forms use the settings.
    ~CAddIn() override { fReceiver.reset(); }

    /// Takes the place of the framework's start.
    void Init() override {
        Options();
        Sortings();
        AW::CAppVersionInfo info;
        GetAppVersionInfo(info);
        fActive = info.VersionNo >= kLowestHostVersion;
        if (!fActive) {
            const QString code = GetAppVersionNo();
            Platform::MessageBox(Text(kIDS_OldHost1) + (code.isEmpty() ? QString() : "(" + code + ") ") +
                                     Text(kIDS_OldHost2),
                                 {}, kMB_Ok | kMB_IconWarning);
            return;
        }
        CCardo& options = Options();
        if (options.GetShowFirstUseHint())
            options.SetShowFirstUseHint(!Platform::Create<AWU::TDLG_FirstUseInfo>()->Execute());
        fReceiver->AddSaveSortingItem();
        fReceiver->CreateReceivers();
    }

    void BeforeDelete() override {
        HA_Forget();
        fReceiver->DeleteReceivers();
        fReceiver->RemoveSaveSortingItem();
        ReleaseSettings();
    }

    bool HasHelp() override { return true; }
    bool HasOptionsDialog() override { return true; }
    void ExecuteOptionsDialog() override { fReceiver->OnCommand(kCMD_Options); }
    bool HasTesterDetection() override { return false; }

    void OnPrepareDialog(KW::EDialog dialog) override {
        if (ASubCommandReceiver* receiver = dialog == KW::kDLG_None ? nullptr : ActiveReceiver(dialog))
            receiver->OnListPreparing();
    }

    void OnOpenDialog(KW::EDialog dialog) override {
        if (dialog == KW::kDLG_None)
            return;
        fReceiver->SetCurrentList(dialog);
        if (ASubCommandReceiver* receiver = ActiveReceiver(dialog))
            receiver->OnListOpened();
    }

    void OnCloseDialog(KW::EDialog dialog) override {
        if (dialog == KW::kDLG_None)
            return;
        if (ASubCommandReceiver* receiver = ActiveReceiver(dialog))
            receiver->OnListClosed();
        // The top goes, whichever list it names.
        fReceiver->SetCurrentList(KW::kDLG_None);
    }

    void OnDialogEvent(KW::EDialog dialog, KW::ERecordDialogEvent event, std::int64_t /*id*/) override {
        ASubCommandReceiver* receiver = fReceiver->ReceiverOf(dialog);
        if (!receiver || !receiver->HasFilterForm())
            return;
        // The assistant steps aside while a record dialog of its list is open.
        if (event >= VX::kRE_BeforeInsert && event <= VX::kRE_BeforeEdit) {
            if (receiver->IsFilterVisible())
                receiver->HideFilterForm();
        } else if (event == VX::kRE_Stored || event == VX::kRE_Cancelled) {
            if (receiver->IsFilterHiddenByProgram()) {
                receiver->ShowFilterForm();
                receiver->FocusList();
            }
        }
    }

    int OnReceiveFrom(const QString& /*sender*/, const QString& message, void* data) override {
        if (message == "HoldFilter_Act") {
            HoldFilter() = true;
            return 1;
        }
        if (message == "HoldFilter_Deact") {
            HoldFilter() = false;
            return 1;
        }
        if (message == "Start_Search_EI_Facility") {
            SearchFor(gFacilityFind, data);
            return 1;
        }
        if (message == "Start_Search_Device") {
            SearchFor(gDeviceFind, data);
            return 1;
        }
        return -1;
    }

private:
    ASubCommandReceiver* ActiveReceiver(KW::EDialog dialog) const {
        return fActive ? fReceiver->ReceiverOf(dialog) : nullptr;
    }

    std::unique_ptr<CCommandReceiver> fReceiver = std::make_unique<CCommandReceiver>();
    bool fActive = false;
};

} // namespace Gorvel

VX_ADDIN_ENTRY(Gorvel::CAddIn)

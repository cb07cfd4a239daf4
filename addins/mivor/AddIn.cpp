#include "AddIn/Framework/Utility/AddIn.h"
#include "AddIn/Framework/FormCreator.h"
#include "AddIn/Framework/MenuItem.h"
#include "addins/mivor/Cardo.h"
#include "addins/mivor/U_MV_DLG_Device.h"

#include <QScopeGuard>

/// The visual inspection of a device's test reports, from the host's device list.
namespace MV {
namespace {

constexpr int kCMD_VisualTest = 2;
constexpr int kMenuPosition = 5;

AWE::GAuto_FormCreator<TMV_DLG_Device> gDevice;

} // namespace

/// Puts the command into the device list's menu, as the settings allow, and opens the device dialog for it.
class CCommandReceiver : public AW::ACommandReceiver {
public:
    ~CCommandReceiver() override { RemoveMenu(); }

    /// Nothing while the command is there, or when the settings' VERSION is 0.
    void InsertMenu() {
        const CCardo& settings = CCardo::Get();
        if (fItem || settings.Version == 0)
            return;
        fItem = AW::CMenuItem::Create(this, kCMD_VisualTest, settings.MainMenu, KW::kDLG_Device,
                                      KW::EMenuGroup(kMenuPosition));
        if (fItem && !settings.MainShortCut.isEmpty())
            fItem->SetShortCut(QKeySequence(settings.MainShortCut, QKeySequence::PortableText));
    }
    void RemoveMenu() { AW::CMenuItem::FreeIfUnowned(std::exchange(fItem, nullptr)); }

    void OnCommand(int command) override { Execute(command); }
    void Execute(int command) {
        if (command != kCMD_VisualTest)
            return;
        TMV_DLG_Device* dialog = gDevice.CreateForm();
        const auto free = qScopeGuard([] { gDevice.FreeForm(); });
        dialog->Execute();
    }

private:
    AW::CMenuItem* fItem = nullptr;
};

class CAddIn : public AWU::AAddIn {
public:
    ~CAddIn() override {
        fReceiver.reset();
        CCardo::Release();
    }

    void Init() override { fReceiver->InsertMenu(); }
    void BeforeDelete() override { fReceiver->RemoveMenu(); }
    bool HasTesterDetection() override { return false; }

private:
    std::unique_ptr<CCommandReceiver> fReceiver = std::make_unique<CCommandReceiver>();
};

} // namespace MV

VX_ADDIN_ENTRY(MV::CAddIn)

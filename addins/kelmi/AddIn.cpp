#include "AddIn/Framework/Utility/AddIn.h"
#include "AddIn/Framework/Utility/ReadMe.h"
#include "BTL/Controls/DrawUnit.h"
#include "addins/kelmi/Cardo.h"
#include "addins/kelmi/CommandLine.h"
#include "addins/kelmi/CommandReceiver.h"

#include <QPainter>

/// Ready-made filters of the device list and the installation-report list: devices tested recently, due soon,
/// overdue, or in the current device's tree, and installation reports due soon. The command line opens a list with
/// one of them.
namespace KL {

class CAddIn : public AWU::AAddIn {
public:
    /// The receiver goes first, and takes the settings along.
    ~CAddIn() override { fReceiver.reset(); }

    /// Takes the place of the framework's start, whose settings this add-in does not use.
    void Init() override {
        CCardo& settings = Settings();
        if (settings.GetShowFirstUseHint())
            settings.SetShowFirstUseHint(!Platform::Create<AWU::TDLG_FirstUseInfo>()->Execute());
        fReceiver->Start();
    }
    void BeforeDelete() override { fReceiver->ReleaseMenus(); }
    int DoCommandLine(const QString& commandLine) override { return KL::DoCommandLine(commandLine); }
    bool HasHelp() override { return true; }
    bool HasOptionsDialog() override { return false; }
    bool HasTesterDetection() override { return false; }

private:
    std::unique_ptr<CCommandReceiver> fReceiver = std::make_unique<CCommandReceiver>();
};

} // namespace KL

namespace {

// Offered to other modules by name; nothing here calls them, so the linker is told to keep them.
[[gnu::used]] void (*const kDrawUnit)(QPainter&, const QRect&, BTL::EUnit, Qt::Alignment) = &BTL::DrawUnit;
[[gnu::used]] void (*const kDrawUnitText)(QPainter&, const QRect&, const QString&, Qt::Alignment) = &BTL::DrawUnit;

} // namespace

VX_ADDIN_ENTRY(KL::CAddIn)

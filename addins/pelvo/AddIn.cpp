#include "AddIn/Framework/Utility/AddIn.h"
#include "AddIn/Framework/FormCreator.h"
#include "AddIn/Framework/MenuItem.h"
#include "VXRO/AwClasses.h"
#include "addins/pelvo/Texts.h"
#include "addins/pelvo/U_Instruction.h"

#include <QScopeGuard>

/// Records which employees were instructed in the use of a device type, from the host's device-type list.
namespace Instr {
namespace {

constexpr int kCMD_Instruction = 100;
constexpr int kLowestHostVersion = 60;
constexpr int kMainProgram = 2;

AWE::GAuto_FormCreator<TDLG_Instruction> gInstruction;

} // namespace

/// Puts the add-in's one command into the device-type list's menu, and opens the instruction dialog for it.
class CCommandReceiver : public AW::ACommandReceiver {
public:
    ~CCommandReceiver() override { Unregister(); }

    /// Does nothing while the command is there.
    void Register() {
        if (!fItem)
            fItem =
                AW::CMenuItem::Create(this, kCMD_Instruction, Text(kIDS_MenuCaption), KW::kDLG_DevType, KW::kMG_Extras);
    }
    void Unregister() { AW::CMenuItem::FreeIfUnowned(std::exchange(fItem, nullptr)); }

    void OnCommand(int command) override { Execute(command); }
    void Execute(int command) {
        // The dialog exists to store instructions: a user who may not is told so before typing any.
        if (command != kCMD_Instruction || !VXRO::AwCDatabase().RefusalDialog(VXRO::kEmpInstruction, AW::kTP_Insert))
            return;
        TDLG_Instruction* dialog = gInstruction.CreateForm();
        const auto free = qScopeGuard([] { gInstruction.FreeForm(); });
        dialog->Execute();
    }

private:
    AW::CMenuItem* fItem = nullptr;
};

class CAddIn : public AWU::AAddIn {
public:
    ~CAddIn() override { fReceiver.reset(); }

    /// Takes the place of the framework's start: no settings and no first-use hint.
    void Init() override {
        if (CheckHost())
            fReceiver->Register();
    }
    void BeforeDelete() override { fReceiver->Unregister(); }
    bool HasHelp() override { return true; }
    bool HasTesterDetection() override { return false; }

    /// A host that is too old, or another program, gets no command; the add-in stays loaded.
    bool CheckHost() {
        AW::CAppVersionInfo info;
        if (GetAppVersionInfo(info) && info.VersionNo >= kLowestHostVersion && info.AppKind == kMainProgram)
            return true;
        MessageBox(Text(kIDS_HostTooOld), kMB_Ok | kMB_IconWarning);
        return false;
    }

private:
    std::unique_ptr<CCommandReceiver> fReceiver = std::make_unique<CCommandReceiver>();
};

} // namespace Instr

VX_ADDIN_ENTRY(Instr::CAddIn)

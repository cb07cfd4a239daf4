#include "vx/Shell/AddInService.h"

#include "AddIn/Host/AddInManager.h"
#include "AddIn/Host/Tester.h"
#include "BTL/Switches.h"
#include "Platform/Application.h"
#include "Platform/CommandLine.h"
#include "Platform/Events.h"
#include "vx/Startup/Program.h"

namespace VX {
namespace {

const auto& gManager = KW::CAddInManager::Manager;

/// Ends the program if the line asks for that, once the sender has its answer.
bool TerminateOnRequest(const QString& line) {
    if (!CAddInService::AsksToTerminate(line))
        return false;
    Platform::Defer(qApp, [] { TApplication::Get()->Terminate(); });
    return true;
}

/// The line as the add-ins may see it: every add-in is offered it in turn, and none needs the passwords of the login.
QString WithoutPasswords(QString line) {
    for (const char* name : {"-Password", "-DBPassword", "-AdminDBPassword"})
        while (BTL::GetCommandPosition(line, name))
            BTL::CutCommandParameter(line, name);
    return line;
}

} // namespace

bool CAddInService::AsksToTerminate(const QString& line) {
    const auto command = Platform::FindSwitch(line, "-CMD", u'(', u')');
    return command && Platform::FindSwitch(command->Value, "-TerminateApp");
}

void CAddInService::Register() {
    static CAddInService service;
    Init(&service);
}

int CAddInService::DoCommandLine(const QString& line) {
    if (Platform::FindSwitch(line, "-IsReady"))
        return IsStartupComplete();
    if (TerminateOnRequest(line))
        return 1;
    return gManager ? gManager->DoCommandLine(WithoutPasswords(line)) : 0;
}

int CAddInService::DoCommandLine64(const QString& line, std::int64_t& value) {
    if (line == "-IsReady") {
        value = IsStartupComplete();
        return IsStartupComplete();
    }
    if (TerminateOnRequest(line))
        return 1;
    return gManager ? gManager->DoCommandLine64(WithoutPasswords(line), value) : 0;
}

int CAddInService::DoCommandLineEx(const QString& line, Variant& value) {
    if (TerminateOnRequest(line))
        return 1;
    return gManager ? gManager->DoCommandLineEx(WithoutPasswords(line), value) : 0;
}

int CAddInService::DoXMLCommand(const QByteArray& command, QByteArray& answer) {
    return gManager ? gManager->DoXMLCommand(command, answer) : 0;
}

bool CAddInService::FromModuleSendTo(const QString& sender, const QString& target, const QString& message,
                                     const Variant& data, Variant& result) {
    return gManager && gManager->getLoadedAddIns().FromModuleSendTo(sender, target, message, data, result);
}

// A module or an instrument belongs to a loaded add-in: without the manager there is none that may be asked.

bool CAddInService::HasOptionsDialog(KW::AModule* module) {
    return gManager && module && module->HasOptionsDialog();
}

void CAddInService::ExecuteOptionsDialog(KW::AModule* module) {
    if (gManager && module)
        module->ExecuteOptionsDialog();
}

bool CAddInService::GetTesterInfoEx(KW::ATester* tester, AW::CTesterInfo& info) {
    return gManager && tester && tester->GetTesterInfoEx(info);
}

VDE::CModules* CAddInService::NewVDEModules() {
    return new VDE::CModules;
}

void CAddInService::DeleteVDEModules(VDE::CModules* modules) {
    delete modules;
}

// The directory fills itself from the loaded add-ins, and empties itself without them.

void CAddInService::FillVDEModules(VDE::CModules* modules) {
    if (modules)
        modules->Fill();
}

void CAddInService::FillInstallationTesters(VDE::CModules* modules) {
    if (modules)
        modules->FillInstallationTesters();
}

void CAddInService::FillMachineTesters(VDE::CModules* modules) {
    if (modules)
        modules->FillMachineTesters();
}

void CAddInService::GetVDEModuleCaptions(VDE::CModules* modules, QStringList& captions) {
    captions = modules ? modules->GetCaptions() : QStringList();
}

KW::AModule* CAddInService::FindVDEModule(VDE::CModules* modules, const QString& caption) {
    return gManager && modules ? modules->Find(caption) : nullptr;
}

int CAddInService::ImportInstallation(KW::AModule* module, DB::TID installation, TDataSet* dataSet1, TDataSet* dataSet2,
                                      bool option) {
    return gManager && module ? module->Import(installation, dataSet1, dataSet2, option) : 0;
}

int CAddInService::ImportInstallationSets(KW::AModule* module, DB::TID installation,
                                          const AW::CElecInstDataSets& dataSets) {
    return gManager && module ? module->Import(installation, dataSets) : 0;
}

bool CAddInService::GetInstallationTesterInfoEx(KW::AModule* module, AW::CTesterInfo& info) {
    return gManager && module && module->GetTesterInfoEx(info);
}

int CAddInService::ExecuteTableAddInDialog(int classNo, int mode, TDataSet* dataSet, DB::TID& id) {
    if (!gManager)
        return 0;
    return gManager->ExecuteTableAddInDialog(VXRO::EClass{classNo}, KW::ETableAddInDialogMode{mode}, dataSet, id);
}

int CAddInService::ExecuteRecordAddInDialog(int classNo, int mode, TDataSet* dataSet, TField* field) {
    if (!gManager)
        return 0;
    return gManager->ExecuteRecordAddInDialog(VXRO::EClass{classNo}, KW::ERecordAddInDialogMode{mode}, dataSet, field);
}

void CAddInService::OnPrepareDialog(KW::EDialog dialog) {
    if (gManager)
        gManager->OnPrepareDialog(dialog);
}

void CAddInService::OnOpenDialog(KW::EDialog dialog) {
    if (gManager)
        gManager->OnOpenDialog(dialog);
}

void CAddInService::OnCloseDialog(KW::EDialog dialog) {
    if (gManager)
        gManager->OnCloseDialog(dialog);
}

void CAddInService::OnDialogEvent(KW::EDialog dialog, ERecordEvent event, DB::TID id) {
    if (gManager)
        gManager->OnDialogEvent(dialog, event, id);
}

} // namespace VX

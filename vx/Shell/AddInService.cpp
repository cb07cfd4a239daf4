#include "vx/Shell/AddInService.h"

#include "AddIn/Host/AddInManager.h"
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
    const auto command = Platform::FindSwitch(line, "-CMD", u'(', u')');
    if (!command || !Platform::FindSwitch(command->Value, "-TerminateApp"))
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

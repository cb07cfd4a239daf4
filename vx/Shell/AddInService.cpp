#include "vx/Shell/AddInService.h"

#include "Platform/Application.h"
#include "Platform/CommandLine.h"
#include "Platform/Events.h"
#include "vx/Startup/Program.h"

namespace VX {
namespace {

/// Ends the program if the line asks for that, once the sender has its answer.
bool TerminateOnRequest(const QString& line) {
    const auto command = Platform::FindSwitch(line, "-CMD", u'(', u')');
    if (!command || !Platform::FindSwitch(command->Value, "-TerminateApp"))
        return false;
    Platform::Defer(qApp, [] { TApplication::Get()->Terminate(); });
    return true;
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
    return 0;
}

int CAddInService::DoCommandLine64(const QString& line, std::int64_t& value) {
    if (line == "-IsReady") {
        value = IsStartupComplete();
        return IsStartupComplete();
    }
    if (TerminateOnRequest(line))
        return 1;
    return 0;
}

int CAddInService::DoCommandLineEx(const QString& line, Variant&) {
    if (TerminateOnRequest(line))
        return 1;
    return 0;
}

int CAddInService::DoXMLCommand(const QByteArray&, QByteArray&) {
    return 0;
}

bool CAddInService::FromModuleSendTo(const QString&, const QString&, const QString&, const Variant&, Variant&) {
    return false;
}

int CAddInService::ExecuteTableAddInDialog(int, int, TDataSet*, DB::TID&) {
    return 0;
}

int CAddInService::ExecuteRecordAddInDialog(int, int, TDataSet*, TField*) {
    return 0;
}

void CAddInService::OnOpenDialog(KW::EDialog) {}

void CAddInService::OnCloseDialog(KW::EDialog) {}

void CAddInService::OnDialogEvent(KW::EDialog, ERecordEvent, DB::TID) {}

} // namespace VX

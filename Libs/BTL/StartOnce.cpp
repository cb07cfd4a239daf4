#include "BTL/StartOnce.h"

#include "BTL/Switches.h"

namespace BTL {

EStartOnceCommand GetStartOnceCommand(const QString& line) {
    QString rest = line;
    if (GetCommandPosition(line, "-Initialize") > 0)
        return kSOC_Initialize;
    if (CutCommand(rest, "-IsReady") && rest.trimmed().isEmpty())
        return kSOC_SendOnly;
    return GetCommandPosition(line, "-1") > 0 ? kSOC_SendOrStart : kSOC_None;
}

void CStartOnce::CreateMessageWindow() {
    fInstance.Listen([this](const QString& line) { return OnCommand ? OnCommand(line) : 0; });
}

int CStartOnce::SendMessageToMainProcess(const QString& line) const {
    return fInstance.Send(line).value_or(0);
}

} // namespace BTL

#include "AddIn/Framework/Utility/Cardo.h"

#include "AddIn/Framework/Utility/AddIn.h"
#include "AddIn/Framework/Utility/Texts.h"
#include "Platform/Exception.h"

namespace AWU {
namespace {

constexpr int kPortCount = 256;
constexpr std::array kDataFileModes = {"none", "log", "via", "from", "into"};

} // namespace

bool ACardo::Save() {
    try {
        UpdateFile();
        AIni::Save();
        fModified = false;
        return true;
    } catch (const std::exception& error) {
        Platform::ShowError(Ci18n().GetText(kIDS_SettingsNotSaved).arg(getFile(), Platform::MessageOf(error)));
        return false;
    }
}

CCardo::CCardo() : CCardo(false, AAddIn::GetCardoName()) {}

QString CCardo::GetUsedPortText() const {
    return fUsedPort == -1 ? QString() : QString("COM %1").arg(fUsedPort + 1);
}

void CCardo::SetSupportMode(bool on) {
    Change(fSupportMode, on);
    SetLoggingActive(on);
    SetDataFileMode(on ? kDFM_Via : kDFM_None);
}

void CCardo::InSection(const QString& section, void (CCardo::*work)()) {
    const BTL::CIniSection selected(*this, section);
    (this->*work)();
}

void CCardo::DoLoad() {
    fModified = false;
    InSection("STANDARD", &CCardo::ReadStandard);
    if (fStandardOnly)
        return;
    InSection("COMMUNICATION", &CCardo::ReadCommunication);
    InSection("IMPORT", &CCardo::ReadImport);
    InSection("SPECIFIC", &CCardo::ReadSpecific);
}

void CCardo::DoSave() {
    if (!fModified)
        return;
    InSection("STANDARD", &CCardo::WriteStandard);
    if (fStandardOnly)
        return;
    InSection("COMMUNICATION", &CCardo::WriteCommunication);
    InSection("IMPORT", &CCardo::WriteImport);
    InSection("SPECIFIC", &CCardo::WriteSpecific);
}

void CCardo::ReadStandard() {
    fVersion = ReadString("Version");
    fAddInName = ReadString("AddIn name");
    fShowFirstUseDialog = ReadString("Show first use dialog", "1");
    fAddInActive = ReadBool("AddIn is active", true);

    AAddIn* addIn = AAddIn::Find();
    if (!addIn)
        return;
    SetAddInName(addIn->GetPlainAddInName());
    if (fVersion == addIn->GetFileVersion())
        return;
    SetVersion(addIn->GetFileVersion());
    if (fShowFirstUseDialog.trimmed().toLower() == "never")
        SetShowFirstUseDialog(true);
}

void CCardo::WriteStandard() {
    WriteString("Version", fVersion);
    WriteString("AddIn name", fAddInName);
    WriteString("Show first use dialog", fShowFirstUseDialog);
    WriteBool("AddIn is active", fAddInActive);
}

void CCardo::ReadCommunication() {
    fDetectionActive = ReadBool("Detection active", true);
    fUsedPort = ReadUsedPort();
    fMaxPortsNumber = ReadMaxPortsNumber();
    fUseInvalidPorts = ReadBool("Use invalid ports", false);
    fSupportedPortTypes = ReadString("Supported port types", ",Serial");
    fUsedPortType = ReadString("Used port type");
    fLoggingActive = ReadBool("Logging active", true);
    fDetectionSoundOn = ReadBool("Detection sound on", false);
    fSupportMode = ReadBool("Support mode on", true);
}

void CCardo::WriteCommunication() {
    WriteBool("Detection active", fDetectionActive);
    WriteInt("Used port", fUsedPort);
    WriteInt("Max. ports number", fMaxPortsNumber);
    WriteBool("Use invalid ports", fUseInvalidPorts);
    WriteString("Supported port types", fSupportedPortTypes);
    WriteString("Used port type", fUsedPortType);
    WriteBool("Logging active", fLoggingActive);
    WriteBool("Detection sound on", fDetectionSoundOn);
    WriteBool("Support mode on", fSupportMode);
}

void CCardo::ReadImport() {
    fDataFileMode = ReadDataFileMode();
}

void CCardo::WriteImport() {
    WriteString("Data file mode", kDataFileModes.at(fDataFileMode));
}

int CCardo::ReadUsedPort() const {
    const int port = ReadInt("Used port", -1);
    return port < kPortCount ? port : -1;
}

int CCardo::ReadMaxPortsNumber() const {
    const int count = ReadInt("Max. ports number", 0);
    return count > 0 && count <= kPortCount ? count : 20;
}

EDataFileMode CCardo::ReadDataFileMode() const {
    const QString text = ReadString("Data file mode", "via").toLower();
    const auto found = std::ranges::find_if(kDataFileModes, [&](const char* mode) { return text.contains(mode); });
    return found == kDataFileModes.end() ? kDFM_None : static_cast<EDataFileMode>(found - kDataFileModes.begin());
}

} // namespace AWU

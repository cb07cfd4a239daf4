#include "addins/kelmi/Cardo.h"

#include "AddIn/Framework/Utility/AddIn.h"
#include "BTL/Folders.h"

#include <memory>

namespace KL {
namespace {

constexpr int kDefaultDays = 28;
const QString kTrue = "true";
const QString kFalse = "false";

std::unique_ptr<CCardo> gSettings;

} // namespace

CCardo::CCardo() : AIni(BTL::GetUserIniPath() + "AddIn_Kelmi.ini", "Options") {}

bool CCardo::ReadFlag(const QString& key, bool defaultValue) const {
    return ReadBool(key, kTrue, kFalse, defaultValue);
}

void CCardo::WriteFlag(const QString& key, bool value) {
    WriteBool(key, value, kTrue, kFalse);
}

bool CCardo::GetShowFirstUseHint() const {
    return ReadFlag("ShowFirstUseHint", true);
}

void CCardo::SetShowFirstUseHint(bool show) {
    WriteFlag("ShowFirstUseHint", show);
}

bool CCardo::GetActive() const {
    return ReadFlag("Active", true);
}

void CCardo::SetActive(bool active) {
    WriteFlag("Active", active);
}

QString CCardo::GetReadMeFile() const {
    return ReadString("ReadMeFile", AWU::AAddIn::GetManualFileName());
}

int CCardo::GetDevFilter01_Days() const {
    return ReadInt("DevFilter01_Days", kDefaultDays);
}

void CCardo::SetDevFilter01_Days(int days) {
    WriteInt("DevFilter01_Days", days);
}

int CCardo::GetDevFilter02_Days() const {
    return ReadInt("DevFilter02_Days", kDefaultDays);
}

void CCardo::SetDevFilter02_Days(int days) {
    WriteInt("DevFilter02_Days", days);
}

bool CCardo::GetFilterOutSortet() const {
    return ReadFlag("FilterOutSortet", false);
}

void CCardo::SetFilterOutSortet(bool filterOut) {
    WriteFlag("FilterOutSortet", filterOut);
}

int CCardo::GetInstRepFilter01_Days() const {
    return ReadInt("InstRepFilter01_Days", kDefaultDays);
}

void CCardo::SetInstRepFilter01_Days(int days) {
    WriteInt("InstRepFilter01_Days", days);
}

CCardo& Settings() {
    if (!gSettings)
        gSettings = std::make_unique<CCardo>();
    return *gSettings;
}

void ReleaseSettings() {
    gSettings.reset();
}

Ci18n::Ci18n() : Gi18nCardo("KL") {
    Init("IDS", "KL_German.ids", AW::AAddIn::GetAddInPath() + "Data/IDS/");
}

QString Caption(EIDS id) {
    const QString text = Ci18n().GetText(id);
    return text.isEmpty() ? "Missing String" : text;
}

QString Caption(EIDS id, int number) {
    return Platform::Sprintf(Caption(id), number);
}

} // namespace KL

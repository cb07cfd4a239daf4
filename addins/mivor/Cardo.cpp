#include "addins/mivor/Cardo.h"

#include "BTL/Folders.h"

#include <memory>

namespace MV {
namespace {

std::unique_ptr<CCardo> gCardo;

/// The values of a section in file order, and its keys.
std::pair<QStringList, QStringList> ReadPairs(const QString& file, const QString& section) {
    BTL::AIni ini(file, section);
    QStringList keys = ini.ReadSection(section);
    QStringList values;
    for (const QString& key : keys)
        values << ini.ReadString(key);
    return {std::move(keys), std::move(values)};
}

} // namespace

CCardo& CCardo::Get() {
    if (!gCardo) {
        gCardo = std::make_unique<CCardo>();
        gCardo->Read();
    }
    return *gCardo;
}

void CCardo::Release() {
    gCardo.reset();
}

QString CCardo::ProgramFile() {
    return BTL::GetProgramIniPath() + kFileName;
}

QString CCardo::UserFile() {
    return BTL::GetUserIniPath() + kFileName;
}

void CCardo::Read() {
    setFile(UserFile());
    setSection("OPTIONS");
    LastStandard = ReadInt64("LAST_STANDARD", 0);

    setFile(ProgramFile());
    setSection("MAIN");
    Version = ReadInt("VERSION", 0);
    MainMenu = ReadString("MAIN_MENU");
    MainShortCut = ReadString("MAIN_SHORT_CUT");
    DeviceCaption = ReadString("DEVICE_CAPTION");

    std::tie(StandardKeys, StandardValues) = ReadPairs(ProgramFile(), "STANDARDS");
    Results = ReadPairs(ProgramFile(), "LU_RESULTS").second;
}

void CCardo::Save() {
    BTL::AIni user(UserFile(), "OPTIONS");
    user.WriteString("LAST_STANDARD", QString::number(LastStandard));
}

QString CCardo::GetTestSpecName(const QString& standardKey) const {
    return BTL::AIni(ProgramFile(), "TEST_SPEC_NAMES").ReadString(standardKey);
}

QString CCardo::GetStandardKey(int index) const {
    return StandardKeys.value(index);
}

} // namespace MV

#include "addins/mivor/Cardo.h"
#include "BTL/Folders.h"
#include "Platform/Files.h"
#include "tests/support/Test.h"

namespace {

QString UserFile() {
    return BTL::GetUserIniPath() + MV::CCardo::kFileName;
}

QString ProgramFile() {
    return BTL::GetProgramIniPath() + MV::CCardo::kFileName;
}

TEST(MivorSettings, TheShippedFileGivesTheCommandTheStandardsAndTheAnswersInFileOrder) {
    MV::CCardo settings;
    settings.Read();
    EXPECT_EQ(settings.Version, 1);
    EXPECT_EQ(settings.MainMenu, "&Sichtprüfung...");
    EXPECT_EQ(settings.DeviceCaption, "Sichtprüfung");
    EXPECT_EQ(settings.Results, QStringList({"Nein", "Ja", "Entfällt"}));
    ASSERT_EQ(settings.StandardKeys.size(), 3);
    EXPECT_EQ(settings.StandardValues.size(), 3);
    EXPECT_EQ(settings.GetStandardKey(0), "VDE0701_0702");
    EXPECT_EQ(settings.GetStandardKey(3), "");
    EXPECT_EQ(settings.GetStandardKey(-1), "");
    // Each standard names a test specification of the demo.
    const QString demo = Platform::ReadTextFile(VX_DEMO_FILE);
    for (const QString& key : settings.StandardKeys) {
        const QString name = settings.GetTestSpecName(key);
        EXPECT_TRUE(!name.isEmpty() && demo.contains("NAME=\"" + name + '"')) << key.toStdString();
    }
    EXPECT_EQ(settings.GetTestSpecName("UNBEKANNT"), "");
    EXPECT_EQ(settings.LastStandard, 0);
}

TEST(MivorSettings, TheLastStandardIsTheUsersAndWhatAFileLacksReadsAsItsDefault) {
    for (const auto& [text, read] : {std::pair{"2", 2}, {"zwei", 0}}) {
        Platform::WriteTextFile(UserFile(), QString("[OPTIONS]\nLAST_STANDARD=%1\n").arg(text));
        MV::CCardo settings;
        settings.Read();
        EXPECT_EQ(settings.LastStandard, read) << text;
    }
    MV::CCardo settings;
    settings.Read();
    settings.LastStandard = -1;
    settings.Save();
    settings.Read();
    EXPECT_EQ(settings.LastStandard, -1);

    Platform::WriteTextFile(ProgramFile(), "[MAIN]\nMAIN_MENU=Sicht\n[STANDARDS]\nC=drei\nA=eins\nB=zwei\n");
    MV::CCardo partial;
    partial.Read();
    EXPECT_EQ(partial.Version, 0);
    EXPECT_EQ(partial.MainShortCut, "");
    EXPECT_EQ(partial.StandardKeys, QStringList({"C", "A", "B"}));
    EXPECT_EQ(partial.StandardValues, QStringList({"drei", "eins", "zwei"}));
    EXPECT_THAT(partial.Results, IsEmpty());
}

} // namespace

#include "BTL/ApplicationIni.h"
#include "BTL/CardoW.h"
#include "BTL/Folders.h"
#include "BTL/Translation.h"
#include "BTL/VersionInfo.h"
#include "Platform/Application.h"
#include "Platform/Exception.h"
#include "Platform/Files.h"
#include "Platform/SharedLibrary.h"
#include "tests/support/Test.h"

namespace {

/// Makes the process a program of a further installation, for a scope.
class COtherInstallation {
public:
    COtherInstallation(const QString& name, const QString& settings) : Root(TempPath(name) + '/') {
        Platform::MakeFolder(Root + "ProgramData/Product");
        Platform::WriteTextFile(Root + "ProgramData/Product/Application.ini", "[Application]\n" + settings);
        Platform::SetExeName(Root + "Bin/VX");
    }
    ~COtherInstallation() { Platform::SetExeName(fPrevious); }

    const QString Root;

private:
    QString fPrevious = Platform::ExeName();
};

TEST(Folders, ChooseTheFirstUserDataFolderThatExists) {
    const QString configured = TempPath("configured");
    const QString shared = BTL::GetShellPath(BTL::kCSIDL_COMMON_DOCUMENTS) + "HOLVEN/B/";
    const QString local = BTL::GetShellPath(BTL::kCSIDL_LOCAL_APPDATA) + "x/y/";
    for (const QString& folder : {configured, shared, local})
        Platform::MakeFolder(folder);

    const std::tuple<const char*, QString, QString> cases[] = {
        {"A", "UserDataPath=" + configured, configured + '/'},
        {"B", "UserDataPath=" + TempPath("missing"), shared},
        {"C", "UserDataLocation=1C\nUserDataSubPath=x\\y", local},
        {"D", "", TempPath("D/UserData") + '/'},
    };
    for (const auto& [name, settings, expected] : cases) {
        const COtherInstallation installation(name, settings);
        EXPECT_EQ(BTL::GetRootPath(), installation.Root);
        EXPECT_EQ(BTL::GetLogPath(), expected + "Log/");
        EXPECT_TRUE(QFile::exists(expected + "Log"));
    }
}

TEST(Folders, TellWhetherANameMayStandAsAFileName) {
    const std::tuple<QString, bool, bool> cases[] = {
        {"Filiale Nord", false, true},  {"Prüfgeräte Süd", false, true},
        {"a\\b", false, false},         {"C:", false, false},
        {"x/y", false, false},          {"Nr. 5?", false, false},
        {"Nr. 5?", true, true},         {"alle*", false, false},
        {QString("a\tb"), true, false}, {"<neu>", true, false},
        {"a|b", true, false},           {"\"x\"", true, false},
    };
    for (const auto& [name, wildcardsValid, valid] : cases)
        EXPECT_EQ(BTL::HasValidFileNameChars(name, wildcardsValid), valid) << name.toStdString();
}

TEST(ApplicationIni, CompletesWhatIsNotGiven) {
    const COtherInstallation installation("E", "AppName=N\nExternalAppExe=/opt/tools/x\nDefaultDBFile=a.fdb");
    const auto& info = BTL::CApplicationIni::Get();
    EXPECT_EQ(info.getTitle(), "N");
    EXPECT_EQ(info.MainFormOnTaskBar, -1);
    EXPECT_EQ(info.ExternalAppInstallPath, "/opt/tools/");
    EXPECT_EQ(info.getDefaultDBFileEx(), installation.Root + "UserData/DB/a.fdb");
    EXPECT_EQ(info.getHelpFileEx(), "");
    EXPECT_EQ(BTL::AIDSFile(BTL::AIDSFile::kIDSFolder, "No.ids", {5}).GetString(0),
              "IDS-Key '000000005' is missing in File \n'No.ids'.");
}

TEST(Translation, ReadsAndFormatsTextsByNumber) {
    enum EText { kLines = 42, kBroken, kMissing };
    Platform::WriteTextFile(BTL::GetProgramIDSPath() + "M_German.ids",
                            "[IDS]\n000000042=%d Geräte\\nvon %s\n000000043=%s %s %n\n42=kurz\n");
    const BTL::Gi18nCardo<EText> texts("M");
    EXPECT_EQ(texts.FormatText(kLines, 3, "ACME"), "3 Geräte\nvon ACME");
    EXPECT_THAT(texts.FormatText(kBroken, 17).toStdString(), HasSubstr("17"));
    EXPECT_EQ(texts.GetText(kMissing), "");
    EXPECT_EQ(texts.GetStringOrNotice(kMissing), "Der Text '000000044' fehlt in der Datei \n'M_German.ids'.");
    EXPECT_EQ(BTL::Ci18nCardo("M", "0").GetString(42), "kurz");

    EXPECT_EQ(BTL::GetBTLString(BTL::kBTL_Currency), "€");
    EXPECT_EQ(BTL::FormatBTLString(BTL::kBTL_FileMissing, "a"), "Die Datei \n'a'\nwurde nicht gefunden.");
    EXPECT_THROW(BTL::GetBTLString(39), EListError);
    EXPECT_EQ(BTL::GetLanguageA3Acronym(BTL::GetLanguage("dutch")), "nld");
    EXPECT_EQ(BTL::GetLanguageA3Acronym(BTL::GetLanguage("Deutsch")), "");
}

TEST(VersionInfo, IsReadFromTheFileOnDisk) {
    BTL::CVersionInfo info;
    ASSERT_TRUE(BTL::ReadVersionInfo(SAMPLE_ADDIN, info));
    EXPECT_EQ(info.OriginalFilename, "AddIn_Sample.so");
    EXPECT_EQ(info.ProductName, "Muster && Co");
    EXPECT_EQ(info.FileDescription, "Ein Add-in für Tests");

    EXPECT_FALSE(BTL::ReadVersionInfo(InstallationPath("Lib/libVX_BTL.so"), info));
    EXPECT_EQ(info.FileName, SAMPLE_ADDIN);

    const QByteArray whole = Platform::ReadFile(SAMPLE_ADDIN);
    Platform::WriteFile(TempPath("cut"), whole.left(whole.indexOf("ProductName=")));
    EXPECT_FALSE(BTL::ReadVersionInfo(TempPath("cut"), info));
    EXPECT_EQ(info.Comments, "No Versioninfo available!");
}

TEST(VersionInfo, IsFoundAlsoInALibraryWhoseTableOfSectionsIsDamaged) {
    // Offsets in the header of a 64-bit library: of the table of sections, of its length, and of its names' section.
    struct CDamage {
        const char* What;
        int Offset;
        QByteArray Bytes;
    };
    const std::vector<CDamage> damages{
        {"table beyond the file", 0x28, QByteArray(8, '\x7f')},
        {"table longer than the file", 0x3c, QByteArray(2, '\xff')},
        {"names' section out of the table", 0x3e, QByteArray("\xfe\x00", 2)},
    };
    const QByteArray whole = Platform::ReadFile(SAMPLE_ADDIN);
    for (const auto& damage : damages) {
        QByteArray damaged = whole;
        damaged.replace(damage.Offset, damage.Bytes.size(), damage.Bytes);
        Platform::WriteFile(TempPath("damaged.so"), damaged);
        BTL::CVersionInfo info;
        EXPECT_TRUE(BTL::ReadVersionInfo(TempPath("damaged.so"), info)) << damage.What;
        EXPECT_EQ(info.ProductName, "Muster && Co") << damage.What;
    }
}

TEST(AddIn, HasItsOwnCopyOfTheLibrarysState) {
    const Platform::CSharedLibrary addIn(SAMPLE_ADDIN);
    WIN::CCardoW::SetDefaultPath("/host");
    QString path;
    addIn.Find<void(QString*)>("SampleIniFile")(&path);
    EXPECT_EQ(path, "/add-in/a.ini");
    EXPECT_EQ(WIN::CCardoW("S", "a.ini").GetFile(), "/host/a.ini");
    EXPECT_NE(addIn.Find<void()>("_ZN6Sample9SetFolderERK7QString"), nullptr);
    EXPECT_EQ(addIn.Find<void()>("NotExported"), nullptr);
}

} // namespace

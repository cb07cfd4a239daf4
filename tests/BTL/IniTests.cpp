#include "BTL/CardoW.h"
#include "BTL/SystemError.h"
#include "Platform/FileState.h"
#include "Platform/Files.h"
#include "tests/support/Test.h"

#include <QFile>

#include <limits>

using BTL::AIni;

namespace {

QString GivenFile(const QByteArray& content) {
    const QString path = TempPath("test.ini");
    Platform::WriteFile(path, content);
    return path;
}

TEST(Ini, KeepsCommentsOrderAndLineEnds) {
    AIni ini(
        GivenFile("; head\r\n[One]\r\nKey = old\r\n;Off=1\r\nGone=1\r\n\r\n; about two\r\n[Two]\r\n; why\r\nx=1\r\n"
                  "; about three\r\n[Three]\r\ny=Gr\xFC\xDF"),
        "ONE");
    ini.WriteString("KEY", "new");
    ini.WriteInt("Off", 2);
    ini.DeleteKey("gone");
    ini.EraseSection("two");
    ini.WriteMissingLines("Three", {"Y = no", " z = a=b ", "no entry"});
    ini.WriteSectionLines("Four", {"a=1"});
    EXPECT_EQ(Platform::ReadTextFile(ini.getFile()),
              "; head\r\n[One]\r\nKey = new\r\n;Off=1\r\nOff=2\r\n\r\n; about two\r\n; about three\r\n[Three]\r\n"
              "y=Grüß\r\nz=a=b\r\n\r\n[Four]\r\na=1\r\n");
    EXPECT_THAT(ini.ReadSections(), ElementsAre("One", "Three", "Four"));
    EXPECT_THAT(ini.ReadSectionValues("three"), ElementsAre("Grüß", "a=b"));
}

TEST(Ini, ReadsTypedValues) {
    const AIni ini(GivenFile("[S]\nyes=yes\ntwo=2\ntwo=0\nempty=\nn=12abc\nhex=1C\nquoted=\" a \"\nf=False\n"
                             "low=-oo\npoint=1.5\ncomma=1,5\n"),
                   "S");
    EXPECT_TRUE(ini.ReadBool("yes", true) && !ini.ReadBool("yes", false) && ini.ReadBool("two", false));
    EXPECT_TRUE(!ini.ReadBool("f", "true", "false", true) && ini.ReadBool("yes", "YES", "NO", false));
    EXPECT_FALSE(ini.ReadBool("two", "true", "false", false));
    EXPECT_FALSE(ini.ValueExists("empty"));
    EXPECT_EQ(ini.ReadString("empty", "default") + ini.ReadString("quoted") + ini.ReadString("none", "d"), " a d");
    EXPECT_EQ(ini.ReadInt("n", 1) + ini.ReadInt("empty", 100), 112);
    EXPECT_EQ(ini.ReadHex("hex", 0), 28u);
    EXPECT_EQ(ini.ReadDouble("point", 0) + ini.ReadDouble("comma", 0), 3);
    EXPECT_EQ(ini.ReadDouble("low", 0), std::numeric_limits<double>::lowest());
}

TEST(Ini, NoValueOrKeyCanAddEntries) {
    AIni ini(GivenFile(""), "S");
    for (const char* value : {"a\r\n[Rights]\nAdmin=1", "\"a\" \"b\"", "; x", " "}) {
        ini.WriteString("Key", value);
        EXPECT_EQ(ini.ReadString("Key"), value);
    }
    EXPECT_THROW(ini.WriteString("a\nAdmin", "1"), EFileError);
    EXPECT_THROW(ini.WriteString("a=b", "1"), EFileError);
    EXPECT_THAT(ini.ReadSections() + ini.ReadSection("S"), ElementsAre("S", "Key"));
}

TEST(Ini, SeesEveryChangeFromOutside) {
    const AIni ini(GivenFile("[S]\nn=0\n"), "S");
    ASSERT_TRUE(WaitFor([&] { return Platform::FileStamp(ini.getFile())->IsSettled(); }));
    for (int n = 0; n < 10; ++n) {
        ASSERT_EQ(ini.ReadInt("n", -1), n);
        QFile file(ini.getFile()); // In place, with the same size, and within one tick of the clock.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.seek(6) && file.putChar(char('1' + n)));
    }
}

TEST(Ini, SavesAllSettingsOrNone) {
    struct CSettings : AIni {
        using AIni::AIni;
        bool Fails = true;
        void DoSave() override {
            WriteInt("a", 2);
            const BTL::CIniSection other(*this, "T");
            WriteInt("b", ReadSectionValues("S").first().toInt() + 1);
            if (Fails)
                throw EAbort();
        }
    } settings(GivenFile("[S]\na=1\n"), "S");
    EXPECT_THROW(settings.Save(), EAbort);
    EXPECT_EQ(settings.ReadInt("a", 0), 1);
    settings.Fails = false;
    settings.Save();
    EXPECT_EQ(Platform::ReadFile(settings.getFile()), "[S]\na=2\n\n[T]\nb=3\n");
}

TEST(Ini, ReportsAWriteProtectedFile) {
    AIni ini(GivenFile("[S]\n"), "S");
    QFile::setPermissions(ini.getFile(), QFile::ReadOwner);
    EXPECT_THAT([&] { ini.WriteInt("a", 1); }, testing::ThrowsMessage<EFileError>(HasSubstr("schreibgeschützt")));
    EXPECT_THROW(WIN::CCardoW("S", ini.getFile()).WriteInt("a", 1), WIN::XLastError);
    EXPECT_TRUE(ini.UpdateFile());
    EXPECT_NO_THROW(ini.WriteInt("a", 1));
}

TEST(Ini, FindsAFileByItsName) {
    WIN::CCardoW("S", "").WriteBracketed("Padded", " a ");
    EXPECT_EQ(WIN::CCardoW("S", "").ReadBracketed("Padded"), " a ");

    WIN::CCardoW::SetDefaultPath(TempPath());
    WIN::CCardoW("S", "Named.ini").WriteBool("On", false, "true", "false");
    EXPECT_EQ(Platform::ReadFile(TempPath("Named.ini")), "[S]\nOn=false\n");
}

} // namespace

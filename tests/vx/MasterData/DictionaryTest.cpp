#include "Platform/Files.h"
#include "Report/Environment.h"
#include "tests/vx/MasterData/Fixture.h"
#include "vx/MasterData/Dictionary/DB_Dic.h"

namespace {

class Dictionary : public MasterData {
protected:
    void GivenEntry(const QString& key, const QString& german, const QString& english) {
        Given(
            "T_DICTIONARY",
            {{"K_ID", Connection.IncGenerator("G_ID")}, {"F_KEY", key}, {"F_TEXT_01", german}, {"F_TEXT_02", english}});
    }

    QString TextOf(const QString& key, int language) {
        QString text = "unbekannt";
        gDB_Dic->LookupText(text, language, key, false);
        return text;
    }

    static void Fill(Form& dialog, const QString& file, const QString& language1, const QString& language2) {
        dialog.Type("Datei", file);
        dialog.Choose("fCB_Lang1", language1);
        dialog.Choose("fCB_Lang2", language2);
    }
};

TEST_F(Dictionary, ReadsBackWhatItWrites) {
    const QString awkward = "a;\"b\"\tc\nd";
    GivenEntry(awkward, "Größe", "\"size\"");
    GivenEntry("Prüfer", "", "tester");
    Form list = ShowList(VXRO::kDictionary);
    for (const auto& [name, language1, lastLine] : {std::tuple{"a.csv", "Deutsch", "Prüfer;;tester\r\n"},
                                                    {"b.TXT", "Deutsch", "Prüfer\t\ttester\r\n"},
                                                    {"c.csv", "-", "Prüfer;;tester\r\n"}}) {
        const QString file = TempPath(name);
        InDialog(
            list, "FMenu_AsciiExport", [&](Form& dialog) { Fill(dialog, file, language1, "Englisch"); }, "Exportieren");
        EXPECT_THAT(Platform::ReadTextFile(file).toStdString(), testing::EndsWith(lastLine));
        Connection.Execute("delete from T_DICTIONARY where F_KEY = 'Prüfer'");
        Connection.Execute("update T_DICTIONARY set F_TEXT_02 = 'old'");
        InDialog(
            list, "FMenu_AsciiImport", [](Form& dialog) { dialog.Screenshot("DictionaryImport"); }, "Importieren");
        EXPECT_EQ(TextOf(awkward, 1), "Größe");
        EXPECT_EQ(TextOf(awkward, 2), "\"size\"");
        EXPECT_EQ(TextOf("Prüfer", 2), "tester");
        EXPECT_EQ(list.Rows().size(), 2);
    }
}

TEST_F(Dictionary, ABadFileChangesNothing) {
    GivenEntry("Alt", "alt", "old");
    Form list = ShowList(VXRO::kDictionary);
    InDialog(
        list, "FMenu_AsciiImport",
        [](Form& dialog) {
            EXPECT_FALSE(dialog.IsEnabled("Importieren"));
            Fill(dialog, TempPath("bad.csv"), "Deutsch", "-");
            for (const QString& last : {QString(";x"), QString(251, 'k') + ";x", QString("\"offen;x")}) {
                Platform::WriteTextFile(TempPath("bad.csv"), "Alt;anders\nNeu;neu\n" + last);
                dialog.Press("Importieren");
                EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("Zeile 3")));
            }
        },
        "Abbrechen");
    EXPECT_EQ(Count("T_DICTIONARY"), 1);
    EXPECT_EQ(TextOf("Alt", 1), "alt");
}

TEST_F(Dictionary, LearnsTheTextsOfReportsAndTakesTranslations) {
    Form list = ShowList(VXRO::kDictionary);
    for (const QString& key : {QString("Gerät"), QString("Gerät"), QString(" "), QString(251, 'k')})
        EXPECT_EQ(FR::CDictionary::Translate(key, 2), key);
    EXPECT_EQ(Count("T_DICTIONARY"), 1);

    list.Menu("Aktualisieren");
    VX::COptions::Values.DictionaryLanguage2 = -1;
    InDialog(list, "Bearbeiten", [](Form& dialog) {
        dialog.Type("fE_Lang1", "Prüfling");
        dialog.Choose("fCB_Lang1", "Englisch");
        dialog.Type("fE_Lang1", "device");
    });
    EXPECT_EQ(FR::CDictionary::Translate("Gerät", 1), "Prüfling");
    EXPECT_EQ(FR::CDictionary::Translate("Gerät", 2), "device");

    list.SelectRow("device");
    list.Key("X");
    list.Key("Y");
    list.Close();
    EXPECT_EQ(TextOf("Gerät", 2).toLower(), "xy");
}

} // namespace

// What the fuzz targets found, one table of inputs per reader.

#include "BTL/DelimitedText.h"
#include "BTL/IniFile.h"
#include "tests/support/Test.h"

namespace {

TEST(BadInput, IniValuesReadBackAsWritten) {
    const struct {
        const char* File;
        const char* Value;
    } cases[] = {
        {"[S]\nKey=old\n", R"(<svg xmlns="http://www.w3.org/2000/svg" )"}, // A blank at the end.
    };
    for (const auto& [file, value] : cases) {
        BTL::CIniFile ini(file);
        ini.SetValue("S", "Key", value);
        EXPECT_EQ(BTL::CIniFile(ini.Text()).Value("S", "Key"), value) << file;
    }
}

TEST(BadInput, AnIniFileReadsBackAsItStands) {
    const char* cases[] = {
        "; a comment\n\r\r\r", // Lines that end in a carriage return alone.
    };
    for (const char* text : cases) {
        const BTL::CIniFile file(QString::fromUtf8(text));
        EXPECT_EQ(BTL::CIniFile(file.Text()).Text().toStdString(), file.Text().toStdString()) << text;
    }
}

TEST(BadInput, DelimitedLinesSplitIntoTheirValues) {
    const QStringList cases[] = {
        {""}, // One empty value.
    };
    for (const QStringList& values : cases) {
        for (const QChar separator : {u';', u'\t'}) {
            const QString line = BTL::JoinDelimited(values, separator);
            EXPECT_EQ(BTL::SplitDelimited(line, separator), QList<QStringList>{values}) << line.toStdString();
        }
    }
}

} // namespace

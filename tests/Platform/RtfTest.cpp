#include "Platform/Rtf.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gmock/gmock.h>

#include <random>

using namespace Platform;

namespace {

const QString kFormatted = R"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil Tahoma;}{\f1{\*\panose 0207}Courier New;}})"
                           R"({\colortbl ;\red255\green0\blue0;}\pard\qc\b fett\b0  {\i\ul schr\'e4g}\par)"
                           R"(\pard\f1\fs21\cf1 rot\cf0  \{\\\}\tab\u-10179?\u-8704?\line mm{\super 2}\par\par})";

QTextCharFormat FormatOf(const QTextDocument& document, const QString& word) {
    return document.find(word).charFormat();
}

void ExpectFormatted(const QTextDocument& document) {
    EXPECT_EQ(document.toPlainText(), "fett schräg\nrot {\\}\t😀\nmm2\n");
    EXPECT_EQ(document.blockCount(), 3);
    EXPECT_EQ(document.firstBlock().blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(document.firstBlock().next().blockFormat().alignment(), Qt::AlignLeft);
    EXPECT_TRUE(FormatOf(document, "fett").font().bold());
    const QFont slanted = FormatOf(document, "schräg").font();
    EXPECT_TRUE(slanted.italic() && slanted.underline() && !slanted.bold());
    const QTextCharFormat red = FormatOf(document, "rot");
    EXPECT_EQ(red.foreground().color(), QColor(Qt::red));
    EXPECT_EQ(red.fontPointSize(), 10.5);
    EXPECT_EQ(red.fontFamilies().toStringList(), QStringList{"Courier New"});
    EXPECT_FALSE(red.fontItalic());
    EXPECT_EQ(FormatOf(document, "mm").foreground().style(), Qt::NoBrush);
    EXPECT_EQ(FormatOf(document, "2").verticalAlignment(), QTextCharFormat::AlignSuperScript);
}

} // namespace

TEST(Rtf, FormatsSurviveReadingAndWriting) {
    QTextDocument document;
    ReadRtf(kFormatted, document);
    ExpectFormatted(document);
    EXPECT_FALSE(document.isUndoAvailable());

    const QString written = WriteRtf(document);
    EXPECT_EQ(written.toUtf8().size(), written.size());
    ReadRtf(written, document);
    ExpectFormatted(document);
    EXPECT_EQ(WriteRtf(document), written);
}

TEST(Rtf, GivesThePlainText) {
    const std::pair<QString, QString> cases[] = {
        {"kein {\\rtf1 RTF}\r\n", "kein {\\rtf1 RTF}\r\n"},
        {"{\\rtf1 a\r\nb\\par\r\nc\\par\r\n}\r\nrest", "ab\nc"},
        {R"({\rtf1\ansicpg1252 5 \'80 f\'fcr})", "5 € für"},
        {R"({\rtf1\ansicpg1251 \'c6{\fonttbl{\f1\fcharset238 A;}}\f1\'b3})", "Жł"},
        {R"({\rtf1\ansicpg932 \'83e})", "テ"},
        {R"({\rtf1\ansicpg7 \'80})", "€"},
        {R"({\rtf1{\fonttbl{\f1\fcharset2 Symbol;}}{\f1\'a3} 1 M{\f1 W}})", "≤ 1 MΩ"},
        {R"({\rtf1 \u937\'3fa{\uc2\u937 xyb}{\uc0\u937 c}{\u937}d})", "ΩaΩbΩcΩd"},
        {R"({\rtf1{\*\new x{y}\par}{\info{\title t}}{\pict\bin2 }}ff}{\v h}\unknown5 a})", "a"},
        {R"({\rtf1{\field{\*\fldinst LINK}{\fldrslt a}}\cell b\row c})", "a\tb\nc"},
        {R"({\rtf1 cut {\b off\'f)", "cut off"},
        {R"({\rtf1\f99\cf-7\fs99999999999999999999 a\u0?\u-560?\bin99999999999 b})", "a"},
        {"{\\rtf1" + QString(100'000, '{') + "a" + QString(100'000, '}') + "b}", "ab"},
    };
    for (const auto& [rtf, plain] : cases) {
        EXPECT_EQ(RtfToPlainText(rtf).toStdString(), plain.toStdString());
        QTextDocument document;
        ReadRtf(rtf, document);
        EXPECT_EQ(document.toPlainText(), QString(plain).remove('\r'));
    }
}

TEST(Rtf, WhatIsReadFromDamagedInputCanBeWrittenAndReadAgain) {
    std::mt19937 random(1);
    const QString noise = "{}\\'*-u09f; ";
    for (int round = 0; round < 500; ++round) {
        QString damaged = kFormatted.left(6 + random() % kFormatted.size());
        for (int i = 0; i < 6; ++i)
            damaged.insert(6 + random() % (damaged.size() - 5), noise[random() % noise.size()]);
        QTextDocument document;
        ReadRtf(damaged, document);
        ASSERT_EQ(RtfToPlainText(WriteRtf(document)), RtfToPlainText(damaged)) << damaged.toStdString();
    }
}

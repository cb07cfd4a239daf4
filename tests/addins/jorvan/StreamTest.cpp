#include "AddIn/Framework/Stream.h"
#include "AddIn/Framework/AddIn.h"
#include "AddIn/Framework/Tester.h"
#include "Platform/Exception.h"
#include "tests/support/Test.h"

#include <QBuffer>
#include <QTemporaryDir>

namespace {

using namespace BTL;

class Streams : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return fDir.path() + '/' + name; }

    static void Put(const QString& file, const QByteArray& bytes) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    static QByteArray Read(const QString& file) {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(fehlt)");
    }

    QTemporaryDir fDir;
};

struct OpenCase {
    int Kind;
    bool Exists;
    /// What the file holds after "XY" was written, or empty when the stream cannot be opened.
    QByteArray Holds;
    bool WriteFails = false;
};

TEST_F(Streams, EachOpenKindPlacesTheTextAsItsNameSays) {
    const OpenCase cases[] = {
        {kOK_Create, true, "XY"},    {kOK_Create, false, "XY"},        {kOK_Append, true, "abcdefXY"},
        {kOK_Append, false, "XY"},   {kOK_Read, true, "abcdef", true}, {kOK_Read, false, ""},
        {kOK_Write, true, "XYcdef"}, {kOK_Write, false, ""},           {kOK_ReadWrite, true, "XYcdef"},
        {kOK_ReadWrite, false, ""},
    };
    int n = 0;
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.Kind << (c.Exists ? " existing" : " missing"));
        const QString file = Path(QString("f%1").arg(n++));
        if (c.Exists)
            Put(file, "abcdef");
        if (c.Holds.isEmpty()) {
            EXPECT_THROW(AW::CVclOutStream(file, c.Kind, kSK_DenyNone), EFileError);
            EXPECT_FALSE(QFile::exists(file));
            continue;
        }
        {
            AW::CVclOutStream stream(file, c.Kind, kSK_DenyNone);
            stream << "XY";
            EXPECT_EQ(stream.IsGood(), !c.WriteFails);
        }
        EXPECT_EQ(Read(file), c.Holds);
    }
    EXPECT_THROW(AW::CVclOutStream(Path("f0"), 5, kSK_DenyNone), EFileError);
}

TEST_F(Streams, AFileHeldExclusivelyOrAgainstWritersKeepsOthersOut) {
    struct Case {
        int Held, Asked;
        bool Opens;
    } const cases[] = {
        {kSK_DenyNone, kSK_DenyNone, true},    {kSK_DenyNone, kSK_Exclusive, true},
        {kSK_DenyWrite, kSK_DenyWrite, true},  {kSK_DenyWrite, kSK_Exclusive, false},
        {kSK_Exclusive, kSK_DenyWrite, false}, {kSK_Exclusive, kSK_Exclusive, false},
        {kSK_Exclusive, kSK_DenyNone, true},   {7, kSK_Exclusive, true},
    };
    const QString file = Path("geteilt");
    Put(file, "abc");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "held " << c.Held << ", asked " << c.Asked);
        AW::CVclOutStream held(file, kOK_Append, c.Held);
        if (c.Opens)
            EXPECT_NO_THROW(AW::CVclOutStream(file, kOK_Append, c.Asked));
        else
            EXPECT_THROW(AW::CVclOutStream(file, kOK_Append, c.Asked), EFileError);
    }
    // Closing gives the file free again.
    { AW::CVclOutStream held(file, kOK_Append, kSK_Exclusive); }
    EXPECT_NO_THROW(AW::CVclOutStream(file, kOK_Append, kSK_Exclusive));
}

TEST_F(Streams, OnADeviceModeTwoWritesFromTheBeginningAndModeOneFromWhereItStands) {
    for (const int mode : {1, 2}) {
        QByteArray bytes("abcdef");
        QBuffer device(&bytes);
        ASSERT_TRUE(device.open(QIODevice::ReadWrite));
        device.seek(3);
        {
            COutStream stream(device, mode);
            EXPECT_EQ(stream.StartPosition(), mode == 2 ? 0 : 3);
            stream << "XY";
        }
        EXPECT_TRUE(device.isOpen()) << "the caller's device stays open";
        EXPECT_EQ(bytes, mode == 2 ? "XYcdef" : "abcXYf");
    }
}

/// An add-in whose log lies where the test says; the host is not needed for this.
class LogAddIn : public AW::AAddIn {
public:
    explicit LogAddIn(QString file) : fFile(std::move(file)) {}
    QString GetLogFileName() override { return fFile; }
    QString GetAddInName() override { return "Protokoll"; }
    QString GetVersionText() override { return {}; }
    QString GetCopyrightText() override { return {}; }

private:
    QString fFile;
};

TEST_F(Streams, TheLogIsCreatedThenAppendedToAndStaysOpenToOthers) {
    const QString file = Path("AddIn.log");
    LogAddIn addIn(file);
    { AW::CLogStream() << "eins;"; }
    EXPECT_EQ(Read(file), "eins;");
    { AW::CLogStream() << "zwei;"; }
    EXPECT_EQ(Read(file), "eins;zwei;");

    AW::CLogStream& log = AW::GetLogStream();
    EXPECT_EQ(&log, &AW::GetLogStream());
    log << 42 << std::int64_t(1) << 2.5 << ";";
    AW::CLogStream other;
    other << "drei";
    EXPECT_EQ(Read(file), "eins;zwei;4212.5;drei");
}

/// Writes what the host asks for and tells what it found.
class MemoTester : public AW::ATester {
public:
    QString GetCaption() override { return "Memo"; }
    void GetMemo(int step, AW::CVclOutStream& stream) override { stream << "Schritt " << step << ": " << 0.25; }
    void DetectTester(AW::CTesterDetectionHandler& handler) override {
        handler.Detected("COM1", "sucht");
        handler.Found(nullptr);
        AW::CFoundTester found;
        found.Caption = "PX 2";
        handler.Found(&found);
        handler.Finished();
    }
};

TEST_F(Streams, TheTesterWritesItsMemoIntoTheHostsDeviceAndReportsOnlyWhatItFound) {
    KW::CFunctionExportMap map;
    AW::ATester::RegisterExportFunktions(map);
    MemoTester tester;

    QByteArray bytes("Kopf|");
    QBuffer device(&bytes);
    ASSERT_TRUE(device.open(QIODevice::ReadWrite));
    device.seek(5);
    const auto memo = reinterpret_cast<void (*)(AW::ATester*, int, QIODevice*)>(map.Find("AM_Tester", "GetMemo"));
    ASSERT_NE(memo, nullptr);
    memo(&tester, 3, &device);
    EXPECT_EQ(bytes, "Kopf|Schritt 3: 0.25");
    memo(&tester, 3, nullptr);

    QStringList heard;
    AW::CDetectionCallbacks callbacks;
    callbacks.Context = &heard;
    callbacks.Detected = [](void* c, const QString& a, const QString& b) {
        *static_cast<QStringList*>(c) << a + " " + b;
    };
    callbacks.Found = [](void* c, const AW::CFoundTester* item) {
        *static_cast<QStringList*>(c) << (item ? item->Caption : "(nichts)");
    };
    callbacks.Finished = [](void* c) { *static_cast<QStringList*>(c) << "fertig"; };
    const auto detect =
        reinterpret_cast<void (*)(AW::ATester*, const AW::CDetectionCallbacks*)>(map.Find("AM_Tester", "DetectTester"));
    ASSERT_NE(detect, nullptr);
    detect(&tester, &callbacks);
    EXPECT_EQ(heard, QStringList({"COM1 sucht", "PX 2", "fertig"}));
}

} // namespace

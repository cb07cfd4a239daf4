#include "AddIn/Framework/Tester.h"
#include "AddIn/Framework/Entry.h"
#include "tests/support/Test.h"

#include <QBuffer>

namespace {

const AW::CExportRegistration gTester(&AW::RegisterTesterExports);

/// Answers what it is asked, writes its memo, and reports one instrument with two items, the second empty.
class CTester : public AW::ATester {
public:
    bool HasWorkStepDialog(int step) override { return step == 3; }
    bool ExecuteWorkStepDialog(int step, int mode) override {
        Executed = {step, mode};
        return true;
    }
    bool GetMemo(int step, AW::CVclOutStream& stream) override {
        stream << "Schritt " << step;
        return true;
    }
    bool DetectTester(AW::ADetectionHandler& handler) override {
        int payload = 42;
        const Fn::AM_Tester::CDetectedItem item{&payload};
        handler.Detected(1, 2);
        handler.Found(&item);
        handler.Found(nullptr);
        handler.Finished();
        return true;
    }
    std::pair<int, int> Executed;
};

/// What the outside module finds in the add-in's export map under the function's name and signature.
template <class Signature>
Signature* Exported(const KW::GFunction<Signature>& function) {
    const KW::TAnyFunction found = AW::ExportedFunctions().Find(function.Class, function.Name);
    EXPECT_NE(found, nullptr) << function.Name;
    return reinterpret_cast<Signature*>(found);
}

TEST(TesterExports, AnOutsideModuleReachesTheTesterThroughTheAddInsExportMap) {
    CTester tester;
    EXPECT_TRUE(Exported(Fn::AM_Tester::HasWorkStepDialog)(&tester, 3));
    EXPECT_FALSE(Exported(Fn::AM_Tester::HasWorkStepDialog)(&tester, 4));
    EXPECT_TRUE(Exported(Fn::AM_Tester::ExecuteWorkStepDialog)(&tester, 5, 6));
    EXPECT_EQ(tester.Executed, std::make_pair(5, 6));
    // A tester that has no image answers false.
    QBuffer image;
    image.open(QIODevice::WriteOnly);
    EXPECT_FALSE(Exported(Fn::AM_Tester::GetImage)(&tester, 1, &image));
    // The exported framework functions are there as before.
    EXPECT_NE(AW::ExportedFunctions().Find("AAddIn", "Init"), nullptr);
}

TEST(TesterExports, TheMemoIsWrittenWhereTheCallersDeviceStands) {
    CTester tester;
    QBuffer memo;
    memo.open(QIODevice::ReadWrite);
    memo.write("Alt: ");
    EXPECT_TRUE(Exported(Fn::AM_Tester::GetMemo)(&tester, 7, &memo));
    EXPECT_EQ(memo.data(), "Alt: Schritt 7");

    // From the beginning in mode 2.
    AW::CVclOutStream(memo, 2) << "Neu";
    EXPECT_EQ(memo.data(), "Neu: Schritt 7");
}

TEST(TesterExports, ADetectionReachesTheCallersFunctionsAndSkipsAMissingItem) {
    struct CHeard {
        QStringList Calls;
    } heard;
    const Fn::AM_Tester::CDetectionCallbacks callbacks{
        .Detected = [](void* context, int a,
                       int b) { static_cast<CHeard*>(context)->Calls << QString("Detected %1 %2").arg(a).arg(b); },
        .Found =
            [](void* context, void* payload) {
                static_cast<CHeard*>(context)->Calls << QString("Found %1").arg(*static_cast<int*>(payload));
            },
        .Finished = [](void* context) { static_cast<CHeard*>(context)->Calls << "Finished"; },
        .Context = &heard};
    CTester tester;
    EXPECT_TRUE(Exported(Fn::AM_Tester::DetectTester)(&tester, &callbacks));
    EXPECT_EQ(heard.Calls, QStringList({"Detected 1 2", "Found 42", "Finished"}));
}

} // namespace

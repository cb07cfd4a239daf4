#include "tests/support/Test.h"

#include "Platform/Application.h"

namespace {

/// Lets each test begin without messages, and end without answers that nobody asked for.
class CDialogListener : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { ::Test::FinishDialogs(); }
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    // Static, so that it outlives the static objects that write their settings at the end.
    static const CInstallation installation;
    TApplication application(1, argv);
    Platform::SetInteractive(true);
    WatchDialogs();
    testing::UnitTest::GetInstance()->listeners().Append(new CDialogListener);
    return RUN_ALL_TESTS();
}

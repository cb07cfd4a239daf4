#include "BTL/Assert.h"
#include "BTL/AutoPtr.h"
#include "BTL/CVariant.h"
#include "BTL/Dates.h"
#include "BTL/SimpleVector.h"
#include "BTL/SystemError.h"
#include "Platform/Application.h"
#include "tests/support/Test.h"

namespace {

TEST(Assertion, GoesOnAfterNoAndRaisesAfterYes) {
    const auto here = std::source_location::current();
    const std::string text = "Ein interner Fehler ist aufgetreten.\nBitte wenden Sie sich an den Hersteller.\n\n" +
                             std::string(here.file_name()) + "\nLine " + std::to_string(here.line());
    const auto check = [&] { UTL::Assert(false, "", here); };
    AnswerNext(kMR_No);
    check();
    EXPECT_THAT(Messages(), ElementsAre(text + "\n\n Throw Assertion ?"));
    AnswerNext(kMR_Yes);
    EXPECT_THAT(check, testing::ThrowsMessage<UTL::XAssert>(text));

    Platform::SetInteractive(false);
    EXPECT_THROW(check(), UTL::XAssert);
    Platform::SetInteractive(true);
}

TEST(Assertion, NeverLetsABadIndexThrough) {
    const UTL::GSimpleVector<int> numbers{1, 2};
    const UTL::CVariant array(UTL::CVariants{1});
    const std::function<void()> accesses[] = {[&] { numbers[2]; }, [&] { array.GetItem(-1); },
                                              [] { BTL::GetDaysInMonth(2024, 0); }};
    for (const auto& access : accesses) {
        AnswerNext(kMR_No);
        EXPECT_THROW(access(), UTL::XAssert);
    }
    EXPECT_THAT(Messages().front(), HasSubstr("SimpleVector out of range. Index = 2, Size = 2"));
}

TEST(Assertion, InADestructorIsOnlyShown) {
    UTL::AAutoObj().Retain();
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("Unexpected AutoObj delete")));
}

TEST(SystemError, IsRaisedButOnlyShownDuringShutdown) {
    EXPECT_EQ(WIN::GetSystemMessage(987654), "The function 'FormatMessage' fails.");
    errno = 0;
    EXPECT_EQ(WIN::CheckLastError(), 0);
    errno = ENOSPC;
    EXPECT_THROW(WIN::CheckLastError(), WIN::XLastError);

    TApplication::Get()->Terminate();
    errno = ENOSPC;
    EXPECT_EQ(WIN::CheckLastError(), ENOSPC);
}

} // namespace

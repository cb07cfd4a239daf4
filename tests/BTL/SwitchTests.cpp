#include "BTL/StartOnce.h"
#include "BTL/Strings.h"
#include "BTL/Switches.h"
#include "tests/support/Test.h"

namespace {

TEST(Switches, LeaveValuesWhole) {
    QString line = BTL::DeleteSubStrings(R"(-File "Fire -Exit (1).xml" -CMD( -Exit ) -No 7 -Quiet)");
    EXPECT_EQ(BTL::GetCommandPosition(line, "-File"), 1);
    EXPECT_EQ(BTL::GetCommandPosition(line, "-Exit"), 0);
    EXPECT_EQ(BTL::CutCommandParameter(line, "-File"), "Fire -Exit (1).xml");
    EXPECT_TRUE(BTL::CutCommand(line, "-Quiet"));
    EXPECT_EQ(line.simplified(), "-CMD -No 7");
}

TEST(Switches, SelectTheStartOnceCommand) {
    const std::pair<const char*, int> cases[] = {
        {"", 0},
        {"-1 -CMD( -Initialize )", 1},
        {"-Initialize", 2},
        {" -IsReady ", 3},
        {"-1 -IsReady", 1},
        {"-IsReady -Exit", 0},
        {R"(-BranchNo "-1")", 0},
        {"-12", 0},
    };
    for (const auto& [line, command] : cases)
        EXPECT_EQ(BTL::GetStartOnceCommand(line), command) << line;
}

TEST(Switches, BracketsNestAndCanBeEscaped) {
    EXPECT_EQ(BTL::GetBracketedAfter("x List (a (b) c) (d)", "List", '(', ')'), "a (b) c");
    EXPECT_EQ(BTL::GetBracketedAfter("List(a*)**)", "List", '(', ')', '*'), "a)*");
    EXPECT_EQ(BTL::GetBracketedAfter("List(a(b)", "List", '(', ')'), "");
    EXPECT_EQ(BTL::GetBracketedAfter("List x (a)", "List", '(', ')'), "");
}

} // namespace

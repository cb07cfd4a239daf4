#include "Platform/CommandLine.h"
#include "tests/support/Test.h"

using namespace Platform;

namespace {

QString ValueOf(const QString& line, const QString& name, QChar open = u'"', QChar close = u'"') {
    const auto found = FindSwitch(line, name, open, close);
    return found ? found->Value : "missing";
}

TEST(CommandLine, IsRebuiltFromTheArguments) {
    const std::pair<QStringList, QString> cases[] = {
        {{"-DB", "/a b/VX.fdb", "-Quiet"}, R"(-DB "/a b/VX.fdb" -Quiet)"},
        {{"-DB", R"("x")"}, R"(-DB "x")"},
        {{R"(-DB "x" -Exit)"}, R"(-DB "x" -Exit)"},
        {{"/Automation", "-Embedding"}, "/Automation -Embedding"},
        {{"-Backup", "/tmp"}, R"(-Backup "/tmp")"},
        {{"-BranchNo", "-3"}, R"(-BranchNo "-3")"},
        {{"-1", "-CMD(", "-TerminateApp", ")", "-Exit"}, "-1 -CMD( -TerminateApp ) -Exit"},
        // An add-in's switch reaches it as it was typed.
        {{"-1", "-Tst.Text=42"}, "-1 -Tst.Text=42"},
        {{"-1", "-HideMainForm", "-Tst.Text=a,b;c"}, "-1 -HideMainForm -Tst.Text=a,b;c"},
        {{"-Tst.Text=a b"}, R"("-Tst.Text=a b")"},
        {{"-Tst.Text=Größe"}, "-Tst.Text=Größe"},
        {{"-Tst.Text=(1)"}, R"x("-Tst.Text=(1)")x"},
        {{"-Tst.Text=x)", "-Exit"}, "-Tst.Text=x) -Exit"},
        {{R"x(-Tst.Text="q")x"}, R"x("-Tst.Text=""q""")x"},
        {{"-file(/x/a.ini, S)", "-param(K,v)"}, "-file(/x/a.ini, S) -param(K,v)"},
    };
    for (const auto& [arguments, line] : cases) {
        EXPECT_EQ(JoinCommandLine(arguments), line);
        EXPECT_EQ(JoinCommandLine(SplitCommandLine(line)), line);
    }
}

TEST(CommandLine, APasswordMayLookLikeAnything) {
    for (const QString password : {"", "a b", "-Exit", R"(x" -Exit ")", R"("q")", "(", "a)(b", "(x)", "\""}) {
        const QString line = JoinCommandLine({"-Password", password, "-Quiet"});
        EXPECT_EQ(ValueOf(RemoveGroups(line), "-Password"), password);
        EXPECT_FALSE(FindSwitch(line, "-Exit"));
        EXPECT_TRUE(FindSwitch(line, "-Quiet"));
        EXPECT_EQ(HideSecrets(line), R"(-Password "***" -Quiet)");
        EXPECT_THAT(SplitCommandLine(line), ElementsAre("-Password", password, "-Quiet"));
    }
}

TEST(CommandLine, ASwitchIsAWholeWordOutsideValuesAndGroups) {
    EXPECT_EQ(ValueOf(R"cmd(-A "x -B y" -CMD( -B "1)" ) -BB 2 x-B)cmd", "-B"), "missing");
    EXPECT_EQ(ValueOf("-A bare -B", "-A"), "bare");
    EXPECT_EQ(ValueOf("-A -B x", "-A"), "");
    EXPECT_EQ(ValueOf("-paramCrypt(K,v)", "-param", u'(', u')'), "missing");
    EXPECT_EQ(ValueOf(R"(-file(/a (1)/b.ini, S) -param(K,5"))", "-file", u'(', u')'), "/a (1)/b.ini, S");
    EXPECT_EQ(ValueOf(R"(-param(K,5") -file(x"))", "-param", u'(', u')'), "K,5\"");
    EXPECT_EQ(RemoveGroups(R"cmd(-CMD( -Exit (x) ) -DB "a(1)")cmd"), R"cmd(-CMD -DB "a(1)")cmd");
}

TEST(CommandLine, SecretsAreHiddenInGroupsToo) {
    EXPECT_EQ(HideSecrets(R"(-CMD( -DBPassword "a" ) -paramCrypt(K,v) -password b(c -User u)"),
              R"(-CMD( -DBPassword "***" ) -paramCrypt(***) -password "***" -User u)");
}

TEST(CommandLine, SecretsFoundByFuzzingAreHidden) {
    const std::pair<const char*, const char*> cases[] = {
        // A value that ends in the name of a secret switch, and one with a quote that pairs with no other.
        {R"(".-r -Password " -password "=geheim" -Quiet)", R"(".-r -Password "***"***" -Quiet)"},
        {R"(-DB %" "rn" "#" -password "=geheim")", R"(-DB %" "rn" "#" -password "***")"},
    };
    for (const auto& [line, shown] : cases)
        EXPECT_EQ(HideSecrets(line), shown) << line;

    // An argument that may stand as it is, but whose quote would pair with one of a later argument, is quoted.
    const QStringList strays[] = {
        {R"(-a"b)", "-Password", "geheim"},
        {R"(-a"b)", "x", R"(-c")", "-Password", "geheim"},
        {"-CMD(", R"(x"y)", "-Password", "geheim", ")"},
        {R"(-DB "x" -a")", "-Password", "geheim"},
        // A switch with a blank of its own stands as it is, so that the line reads as "-PasswordX -Password ...".
        {"-PasswordX ", "-Password", "geheim"},
    };
    for (const QStringList& arguments : strays) {
        const QString line = JoinCommandLine(arguments);
        EXPECT_FALSE(HideSecrets(line).contains("geheim")) << line.toStdString();
        if (!arguments.contains("-CMD(")) {
            EXPECT_EQ(ValueOf(line, "-Password"), "geheim") << line.toStdString();
        }
    }
}

} // namespace

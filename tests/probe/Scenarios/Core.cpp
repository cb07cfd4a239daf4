#include "AddIn/Framework/Exception.h"
#include "AddIn/Framework/Proxy.h"
#include "tests/probe/Scenario.h"

using AW::AAddIn;

SCENARIO(DescribeHost) {
    AW::CAppVersionInfo info;
    CHECK(AAddIn::GetAppVersionInfo(info));
    CHECK(info.VersionNo >= 60 && info.AppKind == 2 && info.AppVersion != 0);
    CHECK_EQ(AAddIn::GetAppVersionNo(), "11F04");
    CHECK(!AW::FindHostFunction("CAddIn", "sendto"));
    run.Values["log"] = AAddIn::Get().GetLogFileName();
    run.Values["folder"] = AAddIn::GetAddInPath();
}

SCENARIO(SendTo) {
    Probe::CRun inner;
    run.Values["answer"] = AAddIn::SendTo(run.Values["target"].toString(), "DescribeHost", &inner);
    run.Values["log"] = inner.Values["log"];
}

SCENARIO(ThrowNoException) {
    throw 42;
}

SCENARIO(ReportLastError) {
    run.Values["shown"] = AAddIn::Get().ShowLastError();
    run.Values["thrown"] = Probe::Thrown<AW::CException>(AAddIn::ThrowLastError);
}

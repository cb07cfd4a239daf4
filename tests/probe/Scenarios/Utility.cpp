#include "AddIn/Framework/Utility/Cardo.h"
#include "AddIn/Framework/Utility/FileLogStream.h"
#include "AddIn/Framework/Utility/INFO_DLG.h"
#include "AddIn/Framework/Utility/Support.h"
#include "Platform/Files.h"
#include "tests/probe/Scenario.h"

using AWU::AAddIn;

namespace {

AWU::CCardo Load(const QString& content) {
    Platform::WriteTextFile(AAddIn::GetCardoName(), content);
    AWU::CCardo settings;
    settings.Load();
    return settings;
}

} // namespace

SCENARIO(FirstUse) {
    AAddIn::Get().AAddIn::Init();
}

SCENARIO(ReadSettings) {
    const AWU::CCardo defaults = Load("");
    CHECK(defaults.GetAddInActive() && defaults.GetShowFirstUseDialog() && defaults.GetSupportMode());
    CHECK_EQ(defaults.GetUsedPortText(), "");
    CHECK_EQ(defaults.GetDataFileMode(), AWU::kDFM_Via);

    CHECK_EQ(Load("[COMMUNICATION]\nUsed port=255").GetUsedPortText(), "COM 256");
    CHECK_EQ(Load("[COMMUNICATION]\nUsed port=256").GetUsedPort(), -1);
    CHECK_EQ(Load("[COMMUNICATION]\nMax. ports number=257").GetMaxPortsNumber(), 20);
    CHECK_EQ(Load("[IMPORT]\nData file mode=via Log").GetDataFileMode(), AWU::kDFM_Log);
    CHECK_EQ(Load("[IMPORT]\nData file mode=other").GetDataFileMode(), AWU::kDFM_None);

    const QString never = "[STANDARD]\nAddIn name=Probe\nShow first use dialog=Never\nVersion=";
    CHECK(Load(never + "1").GetShowFirstUseDialog());
    AWU::CCardo current = Load(never + AAddIn::Get().GetFileVersion());
    CHECK(!current.GetShowFirstUseDialog() && current.Save());
    CHECK(!current.SectionExists("IMPORT"));
}

SCENARIO(SaveSettings) {
    AWU::CCardo settings;
    settings.Load();
    settings.SetUsedPort(run.Values["port"].toInt());
    run.Values["saved"] = settings.Save();
    CHECK_EQ(settings.IsModified(), !run.Values["saved"].toBool());
}

SCENARIO(WriteLog) {
    AWU::CFileLogStream log;
    log.Write("a\r\n" + run.Values["text"].toString());
    log.WriteChars('x', 0);
    log.EndLine();
}

SCENARIO(ShowInfo) {
    Platform::Create<TINFO_DLG>()->Execute();
}

SCENARIO(BuildSupportPackage) {
    Probe::CAddIn::Get().SupportFiles = run.Values["files"].toStringList();
    AWU::BuildSupportPackage(AAddIn::Get());
}

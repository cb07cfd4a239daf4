#include "tests/probe/ProbeAddIn.h"

#include "Platform/Exception.h"
#include "Platform/Variant.h"
#include "tests/probe/Scenario.h"

namespace Probe {
namespace {

/// Outlasts the add-in object, so that a test sees its end after loading it again.
QStringList gEvents;

} // namespace

CAddIn::~CAddIn() {
    OnEvent = nullptr;
    fKept.clear();
    gEvents << "~CAddIn";
}

QStringList CAddIn::TakeEvents() {
    return std::exchange(gEvents, {});
}

void CAddIn::Note(const QString& event) {
    gEvents << event;
    if (!Find())
        return;
    if (qEnvironmentVariable("VX_PROBE_FAILS") == Get().GetShortName() + '.' + event.section(' ', 0, 0))
        throw Exception("Absicht");
    if (Get().OnEvent)
        Get().OnEvent(event);
}

void CAddIn::OnShowStartDialog(bool isReturning) {
    Note(QString("OnShowStartDialog %1").arg(isReturning));
}

void CAddIn::OnOpenDialog(KW::EDialog dialog) {
    Note(QString("OnOpenDialog %1").arg(dialog));
}

void CAddIn::OnCloseDialog(KW::EDialog dialog) {
    Note(QString("OnCloseDialog %1").arg(dialog));
}

void CAddIn::OnDialogEvent(KW::EDialog dialog, KW::ERecordDialogEvent event, std::int64_t id) {
    Note(QString("OnDialogEvent %1 %2 %3").arg(dialog).arg(event).arg(id));
}

void CTester::DetectTester(AW::CTesterDetectionHandler& handler) {
    CAddIn::Note("DetectTester");
    handler.Detected("Sonde", "Suche an COM1");
    const AW::CFoundTester first{"PX 1", "L1", "1.0", "COM1"}, second{"PX 2", "L2", "1.1", ""};
    const AW::CFoundTester device{.Caption = "Zähler", .VersionText = "2.0", .PortName = "USB", .IsDevice = true};
    handler.Found(&first);
    handler.Found(nullptr);
    handler.Found(&device);
    handler.Found(&second);
    handler.Finished();
}

void CTester::ExecuteOptionsDialog() {
    CAddIn::Note("Tester.ExecuteOptionsDialog");
}

void CTester::GetFunctions(QStringList& names, QStringList& descriptions) {
    names << "RPE"
          << "RISO"
          << "IL";
    descriptions << "Schutzleiterwiderstand"
                 << "Isolationswiderstand"
                 << "Ableitstrom";
}

void CTester::SetPCMode(bool pcMode) {
    CAddIn::Note(QString("SetPCMode %1").arg(pcMode));
}

void CTester::Measure(const QString& function) {
    CAddIn::Note("Measure " + function);
}

void CNamedModule::DetectTester(AW::CTesterDetectionHandler&) {
    CAddIn::Note("DetectTester " + fCaption);
}

bool CTester::GetTesterInfoEx(const AW::CFoundTester* instrument, AW::CTesterInfo& info) {
    if (!instrument)
        return false;
    info = {.Manufacturer = "Sonde",
            .Type = instrument->Caption,
            .SerialNo = "SN-" + instrument->PortName,
            .VersionText = instrument->VersionText};
    return true;
}

bool CNamedModule::GetTesterInfoEx(const AW::CFoundTester*, AW::CTesterInfo& info) {
    info = {.Manufacturer = "Sonde", .Type = fCaption, .SerialNo = "0042", .NextCalibration = QDate(2027, 3, 31)};
    return true;
}

namespace {
QString AddressOf(const void* pointer) {
    return QString::number(quintptr(pointer), 16);
}
} // namespace

int CNamedModule::Import(std::int64_t installation, TDataSet* dataSet1, TDataSet* dataSet2, bool option) {
    CAddIn::Note(QString("Import %1 %2 %3 %4 %5")
                     .arg(fCaption)
                     .arg(installation)
                     .arg(AddressOf(dataSet1), AddressOf(dataSet2))
                     .arg(option));
    return 1;
}

int CNamedModule::ImportSets(std::int64_t installation, const AW::CElecInstDataSets& dataSets) {
    QStringList addresses;
    for (const TDataSet* dataSet : dataSets.DataSets)
        addresses << AddressOf(dataSet);
    CAddIn::Note(QString("ImportSets %1 %2 %3").arg(fCaption).arg(installation).arg(addresses.join(',')));
    return 1;
}

void CAddIn::GetTesterModules(std::vector<AW::CTesterModule>& modules) {
    if (GetShortName() == "Probe") {
        modules.push_back({AW::kTK_SafetyTester, &fTester});
        return;
    }
    modules.insert(modules.end(), {{AW::kTK_PwrInstTester, &fInstallationB},
                                   {AW::kTK_MachineTester, &fMachine},
                                   {AW::kTK_PwrInstTester, &fInstallationA},
                                   {AW::kTK_MachineTester, &fMachineAsInstallation}});
}

int CAddIn::DoCommandLine(const QString& commandLine) {
    Note("DoCommandLine " + commandLine);
    // A word of the line, as a later instance hands it over ("-1 -Probe=5"); a quoted word is not the switch.
    for (const QString& word : commandLine.split(' ', Qt::SkipEmptyParts))
        if (word.section('=', 0, 0) == '-' + GetShortName())
            return word.section('=', 1).toInt();
    return 0;
}

int CAddIn::DoCommandLineEx(const QString& commandLine, Variant& result) {
    const QString prefix = '-' + GetShortName() + ".Ex=";
    if (!commandLine.startsWith(prefix))
        return 0;
    // "code:value"; an array of variants holds items "code/value", separated by semicolons.
    const auto typed = [](const QString& value, QChar separator) {
        return Variant(value.section(separator, 1)).As(EVarType(value.section(separator, 0, 0).toInt()));
    };
    const QString value = commandLine.mid(prefix.size());
    if (value.section(':', 0, 0).toInt() != kVar_Variants) {
        result = typed(value, u':');
        return 1;
    }
    std::vector<Variant> items;
    for (const QString& item : value.section(':', 1).split(u';'))
        items.push_back(typed(item, u'/'));
    result = Variant(std::move(items));
    return 1;
}

int CAddIn::DoXMLCommand(const QByteArray& xml, QByteArray& answer) {
    const QByteArray open = '<' + GetShortName().toUtf8() + '>', close = "</" + GetShortName().toUtf8() + '>';
    if (xml == "<" + GetShortName().toUtf8() + "/>")
        return 1;
    if (xml == "<" + GetShortName().toUtf8() + ".Exit/>")
        std::_Exit(3); // As if the program had crashed in the middle of a command.
    if (!xml.startsWith(open) || !xml.endsWith(close))
        return 0;
    answer = "<Answer>" + xml.mid(open.size(), xml.size() - open.size() - close.size()) + "</Answer>";
    return 1;
}

int CAddIn::OnReceiveFrom(const QString& sender, const QString& command, void* data) {
    if (!sender.isEmpty())
        Note(QString("OnReceiveFrom %1 %2").arg(sender, command));
    return data && RunScenario(command, *static_cast<CRun*>(data)) ? 1 : -1;
}

int CAddIn::OnReceiveFromModule(const QString& sender, const QString& command, const Variant& data, Variant& result) {
    result = QStringList{GetShortName(), sender, command, data.ToString()}.join(' ');
    return 1;
}

int CAddIn::OnReceiveFromPrintModule(const QString& name, const Variant& parameters, Variant& result) {
    if (name == GetShortName())
        result = name + ' ' + parameters.ToString();
    return 1;
}

} // namespace Probe

SCENARIO(TakeEvents) {
    run.Values["events"] = Probe::CAddIn::TakeEvents();
}

VX_ADDIN_ENTRY(Probe::CAddIn)

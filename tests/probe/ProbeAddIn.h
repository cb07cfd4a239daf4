#pragma once

#include "AddIn/Framework/Tester.h"
#include "AddIn/Framework/Utility/AddIn.h"

#include <typeindex>

namespace Probe {

/// A safety tester that finds two instruments and a device, and measures with the first: "RPE" has options, "RISO"
/// is not available. It notes what it is asked to do.
class CTester : public AW::ATester {
public:
    QString GetCaption() override { return "Sonden-Prüfgerät"; }
    void DetectTester(AW::CTesterDetectionHandler& handler) override;
    bool HasOptionsDialog() override { return true; }
    void ExecuteOptionsDialog() override;
    void GetFunctions(QStringList& names, QStringList& descriptions) override;
    bool IsFunctionAvailable(const QString& function) override { return function != "RISO"; }
    void Measure(const QString& function) override;
    bool HasOptionDialog(const QString& function) override { return function == "RPE"; }
    void SetPCMode(bool pcMode) override;
    /// Only of an instrument that it has found.
    bool GetTesterInfoEx(const AW::CFoundTester* instrument, AW::CTesterInfo& info) override;
};

/// A module that has little more than its name: an installation or a machine tester, which takes no part in the
/// detection. It tells of its instrument and takes every import, noting the datasets by their addresses.
class CNamedModule : public AW::ATester {
public:
    explicit CNamedModule(const QString& caption) : fCaption(caption) {}
    QString GetCaption() override { return fCaption; }
    void DetectTester(AW::CTesterDetectionHandler& handler) override;
    bool GetTesterInfoEx(const AW::CFoundTester* instrument, AW::CTesterInfo& info) override;
    int Import(std::int64_t installation, TDataSet* dataSet1, TDataSet* dataSet2, bool option) override;
    int ImportSets(std::int64_t installation, const AW::CElecInstDataSets& dataSets) override;

private:
    QString fCaption;
};

/// An add-in for tests. It runs scenarios, notes what the host tells it, and fails where it is asked to:
/// $VX_PROBE_FAILS = "Probe.Init" makes that add-in throw in that event.
class CAddIn : public AWU::AAddIn {
public:
    ~CAddIn() override;

    static CAddIn& Get() { return static_cast<CAddIn&>(AW::AAddIn::Get()); }

    /// The one `T` that lasts from scenario to scenario, until `Drop` or the add-in's end. The first call makes it.
    template <class T, class... Args>
    T& Keep(Args&&... args) {
        auto& kept = fKept[typeid(T)];
        if (!kept)
            kept = std::make_shared<T>(std::forward<Args>(args)...);
        return *static_cast<T*>(kept.get());
    }
    template <class T>
    void Drop() {
        fKept.erase(typeid(T));
    }

    /// What has happened since the last call, such as "OnOpenDialog 3".
    static QStringList TakeEvents();
    static void Note(const QString& event);
    /// Told of each event as it happens.
    std::function<void(const QString& event)> OnEvent;

    QStringList SupportFiles;
    void GetSupportFiles(QStringList& files) override { files << SupportFiles; }

    void Init() override { Note("Init"); }
    void AfterInit() override { Note("AfterInit"); }
    void BeforeDelete() override { Note("BeforeDelete"); }
    void OnOpenDB() override { Note("OnOpenDB"); }
    void OnCloseDB() override { Note("OnCloseDB"); }
    void OnShowStartDialog(bool isReturning) override;
    void OnOpenDialog(KW::EDialog dialog) override;
    void OnCloseDialog(KW::EDialog dialog) override;
    void OnDialogEvent(KW::EDialog dialog, KW::ERecordDialogEvent event, std::int64_t id) override;
    bool HasOptionsDialog() override { return GetShortName() == "Probe"; }
    void ExecuteOptionsDialog() override { Note("ExecuteOptionsDialog"); }
    /// "Probe" is a test instrument, "Probe2" is not.
    void GetTesterModules(std::vector<AW::CTesterModule>& modules) override;

    /// "-Probe=N", as a word of the line, is answered with N by the add-in of that name.
    int DoCommandLine(const QString& commandLine) override;
    /// "-Probe.Ex=TYPE:TEXT" answers 1 with the text as a variant of that type code; an array of variants (8204) takes
    /// its items as "TYPE/TEXT", separated by semicolons.
    int DoCommandLineEx(const QString& commandLine, Variant& result) override;
    /// "<Probe>TEXT</Probe>" answers 1 with "<Answer>TEXT</Answer>"; "<Probe/>" answers 1 with nothing; "<Probe.Exit/>"
    /// ends the program at once.
    int DoXMLCommand(const QByteArray& xml, QByteArray& answer) override;
    /// The command is a scenario's name, the data its `CRun`.
    int OnReceiveFrom(const QString& sender, const QString& command, void* data) override;
    int OnReceiveFromModule(const QString& sender, const QString& command, const Variant& data,
                            Variant& result) override;
    /// Knows the variable that is named like the add-in.
    int OnReceiveFromPrintModule(const QString& name, const Variant& parameters, Variant& result) override;

private:
    std::map<std::type_index, std::shared_ptr<void>> fKept;
    CTester fTester;
    /// Those of "Probe2": two installation testers and two machine testers, of which one has the caption of another.
    CNamedModule fInstallationB{"Anlagenprüfer B"}, fInstallationA{"Anlagenprüfer A"};
    CNamedModule fMachine{"Maschinenprüfer"}, fMachineAsInstallation{"Anlagenprüfer A"};
};

} // namespace Probe

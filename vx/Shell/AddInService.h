#pragma once

#include "Base/Services/AddInService.h"

namespace VX {

/// The way to the loaded add-ins: for the modules, and for the commands of other programs.
class CAddInService final : public AAddInService {
public:
    static void Register();

    // The commands of a second instance or a client. 0 means that nobody has handled the command.
    /// "-IsReady" answers whether the program has started, and "-CMD( -TerminateApp )" ends it.
    static int DoCommandLine(const QString& line);
    /// Whether the line asks the program to end ("-CMD( -TerminateApp )").
    static bool AsksToTerminate(const QString& line);
    static int DoCommandLine64(const QString& line, std::int64_t& value);
    static int DoCommandLineEx(const QString& line, Variant& value);
    /// The answer is UTF-8.
    static int DoXMLCommand(const QByteArray& command, QByteArray& answer);

    bool FromModuleSendTo(const QString& sender, const QString& target, const QString& message, const Variant& data,
                          Variant& result) override;
    bool HasOptionsDialog(KW::AModule* module) override;
    void ExecuteOptionsDialog(KW::AModule* module) override;
    bool GetTesterInfoEx(KW::ATester* tester, AW::CTesterInfo& info) override;
    VDE::CModules* NewVDEModules() override;
    void DeleteVDEModules(VDE::CModules* modules) override;
    void FillVDEModules(VDE::CModules* modules) override;
    void FillInstallationTesters(VDE::CModules* modules) override;
    void FillMachineTesters(VDE::CModules* modules) override;
    void GetVDEModuleCaptions(VDE::CModules* modules, QStringList& captions) override;
    KW::AModule* FindVDEModule(VDE::CModules* modules, const QString& caption) override;
    int ImportInstallation(KW::AModule* module, DB::TID installation, TDataSet* dataSet1, TDataSet* dataSet2,
                           bool option) override;
    int ImportInstallationSets(KW::AModule* module, DB::TID installation,
                               const AW::CElecInstDataSets& dataSets) override;
    bool GetInstallationTesterInfoEx(KW::AModule* module, AW::CTesterInfo& info) override;
    int ExecuteTableAddInDialog(int classNo, int mode, TDataSet* dataSet, DB::TID& id) override;
    int ExecuteRecordAddInDialog(int classNo, int mode, TDataSet* dataSet, TField* field) override;
    void OnPrepareDialog(KW::EDialog dialog) override;
    void OnOpenDialog(KW::EDialog dialog) override;
    void OnCloseDialog(KW::EDialog dialog) override;
    void OnDialogEvent(KW::EDialog dialog, ERecordEvent event, DB::TID id) override;
};

} // namespace VX

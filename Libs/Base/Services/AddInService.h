#pragma once

#include "Base/Services/FormService.h"
#include "Platform/Variant.h"

#include <QStringList>

class TDataSet;
class TField;

namespace AW {
struct CElecInstDataSets;
struct CTesterInfo;
} // namespace AW

namespace KW {
class AModule;
class ATester;
} // namespace KW

namespace VDE {
class CModules;
}

namespace VX {

/// How the modules reach the loaded add-ins. While none are loaded, every answer is 0 or false.
class AAddInService {
public:
    virtual ~AAddInService() = default;

    static void Init(AAddInService* service);
    /// Raises while none is registered.
    static AAddInService* GetService();

    /// True when an add-in has taken the message.
    virtual bool FromModuleSendTo(const QString& sender, const QString& target, const QString& message,
                                  const Variant& data, Variant& result) = 0;

    // The test-equipment modules that the add-ins bring; a null module gives the neutral answer.
    virtual bool HasOptionsDialog(KW::AModule* module) = 0;
    virtual void ExecuteOptionsDialog(KW::AModule* module) = 0;
    /// What a found instrument tells of itself; false when it cannot tell.
    virtual bool GetTesterInfoEx(KW::ATester* tester, AW::CTesterInfo& info) = 0;

    // The installation and machine testers of the loaded add-ins by their captions, as they were at the last fill.
    /// An empty directory, which the caller frees with `DeleteVDEModules`.
    virtual VDE::CModules* NewVDEModules() = 0;
    /// Null is ignored.
    virtual void DeleteVDEModules(VDE::CModules* modules) = 0;
    /// The installation testers, then the machine testers; a later module of a caption replaces an earlier one.
    virtual void FillVDEModules(VDE::CModules* modules) = 0;
    virtual void FillInstallationTesters(VDE::CModules* modules) = 0;
    virtual void FillMachineTesters(VDE::CModules* modules) = 0;
    /// In ascending order, in place of what the list held.
    virtual void GetVDEModuleCaptions(VDE::CModules* modules, QStringList& captions) = 0;
    /// Of exactly that caption, or null.
    virtual KW::AModule* FindVDEModule(VDE::CModules* modules, const QString& caption) = 0;
    // An installation tester reads its measurements into an installation: 1 done, 0 declined or not possible.
    virtual int ImportInstallation(KW::AModule* module, DB::TID installation, TDataSet* dataSet1, TDataSet* dataSet2,
                                   bool option) = 0;
    virtual int ImportInstallationSets(KW::AModule* module, DB::TID installation,
                                       const AW::CElecInstDataSets& dataSets) = 0;
    virtual bool GetInstallationTesterInfoEx(KW::AModule* module, AW::CTesterInfo& info) = 0;

    /// Offers the add-ins to show their own list or dialog of a record class.
    virtual int ExecuteTableAddInDialog(int classNo, int mode, TDataSet* dataSet, DB::TID& id) = 0;
    virtual int ExecuteRecordAddInDialog(int classNo, int mode, TDataSet* dataSet, TField* field) = 0;

    /// Before a dialog reads what it shows, so that what the add-ins give it then is read at once.
    virtual void OnPrepareDialog(KW::EDialog dialog) = 0;
    virtual void OnOpenDialog(KW::EDialog dialog) = 0;
    virtual void OnCloseDialog(KW::EDialog dialog) = 0;
    virtual void OnDialogEvent(KW::EDialog dialog, ERecordEvent event, DB::TID id) = 0;

private:
    static AAddInService* smService;
};

} // namespace VX

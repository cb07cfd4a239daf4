#pragma once

#include "AddIn/Interface/Function.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

class QIODevice;
class QWidget;
class TDataSet;

namespace AW {

class AAddIn;
/// An add-in's module of test equipment; opaque to the host.
class ATester;

/// The kinds of module that an add-in may bring. Only the first, the second and the last take part in the detection.
enum ETesterKind : std::int32_t {
    kTK_SafetyTester = 0,
    kTK_FunctionTester = 1,
    kTK_MachineTester = 2,
    kTK_PwrInstTester = 3,
    kTK_DeviceModule = 4,
};

/// One module, as the add-in lists it.
struct CTesterModule {
    ETesterKind Kind = kTK_SafetyTester;
    ATester* Tester = nullptr;
};

/// An instrument or a device that a module has found.
struct CFoundTester {
    QString Caption;
    /// Empty for a device.
    QString LineName;
    QString VersionText;
    QString PortName;
    /// A device, which has no multimeter.
    bool IsDevice = false;
};

/// What an instrument tells of itself, as a report records the test equipment with which it was made.
struct CTesterInfo {
    QString Manufacturer;
    QString Type;
    QString SerialNo;
    QString VersionText;
    QDate LastCalibration;
    QDate NextCalibration;
};

/// The datasets of an installation into which an installation tester reads its measurements, by the data-set numbers
/// of the installation-tree dialog; null where the installation has none.
struct CElecInstDataSets {
    std::vector<TDataSet*> DataSets;
};

/// Through what a module reports on its detection; the context is the host's.
struct CDetectionCallbacks {
    void* Context = nullptr;
    /// Progress: where the module looks, and what it sees.
    void (*Detected)(void* context, const QString& source, const QString& message) = nullptr;
    void (*Found)(void* context, const CFoundTester* item) = nullptr;
    void (*Finished)(void* context) = nullptr;
};

} // namespace AW

/// What the host asks of a test-equipment module of an add-in; the module is the first argument.
namespace Fn::AM_Tester {

#define VX_FUNCTION(Result, Name, ...)                                                                                 \
    inline constexpr KW::GFunction<Result(AW::ATester* __VA_OPT__(, ) __VA_ARGS__)> Name {                             \
        "AM_Tester", #Name                                                                                             \
    }

VX_FUNCTION(QString, GetCaption);
VX_FUNCTION(bool, HasWorkStepDialog, int step);
VX_FUNCTION(bool, ExecuteWorkStepDialog, int step, int mode);
/// Writes into the stream.
VX_FUNCTION(void, GetMemo, int step, QIODevice* stream);
VX_FUNCTION(void, GetImage, int step, QIODevice* stream);
/// Reports each instrument that it finds through the callbacks.
VX_FUNCTION(void, DetectTester, const AW::CDetectionCallbacks* callbacks);
VX_FUNCTION(bool, HasOptionsDialog);
VX_FUNCTION(void, ExecuteOptionsDialog);
VX_FUNCTION(bool, HasHelp);
VX_FUNCTION(void, ExecuteHelp, QWidget* parent);
// The single measurements outside a test sequence, by name.
VX_FUNCTION(void, GetFunctions, QStringList& names, QStringList& descriptions);
VX_FUNCTION(bool, IsFunctionAvailable, const QString& function);
VX_FUNCTION(void, Measure, const QString& function);
VX_FUNCTION(bool, HasOptionDialog, const QString& function);
VX_FUNCTION(void, ExecuteOptionDialog, const QString& function);
/// Whether the instrument is worked from the program: after the user has looked at the modules of the loaded add-ins,
/// and not after a detection, which leaves the instruments to themselves.
VX_FUNCTION(void, SetPCMode, bool pcMode);
/// Of an instrument that the detection has found, or of the module's own instrument for null; false when it cannot
/// tell.
VX_FUNCTION(bool, GetTesterInfoEx, const AW::CFoundTester* instrument, AW::CTesterInfo* info);
// An installation tester reads its measurements into an installation. Each answers 1 done, 0 declined.
VX_FUNCTION(int, Import, std::int64_t installation, TDataSet* dataSet1, TDataSet* dataSet2, bool option);
VX_FUNCTION(int, ImportSets, std::int64_t installation, const AW::CElecInstDataSets* dataSets);

#undef VX_FUNCTION

} // namespace Fn::AM_Tester

/// The modules of an add-in.
namespace Fn::AAddIn {
inline constexpr KW::GFunction<void(AW::AAddIn*, std::vector<AW::CTesterModule>& modules)> GetTesterModules{
    "AAddIn", "GetTesterModules"};
}

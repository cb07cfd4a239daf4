#pragma once

#include "AddIn/Interface/Errors.h"
#include "AddIn/Interface/Events.h"
#include "AddIn/Interface/Handshake.h"
#include "AddIn/Interface/Numbers.h"
#include "Platform/MessageBox.h"

class QWidget;
class TDataSet;
class TField;
class TForm;
class Variant;
struct QMetaObject;

namespace VXRO {
enum EClass : int;
}

namespace AW {

/// Which host an add-in runs in. The add-ins read the first four words; the rest is the host's.
struct CAppVersionInfo {
    int RecordVersion = 3;
    /// Add-ins refuse a host below the lowest that they support, such as 50 or 60.
    int VersionNo = 0;
    /// The kind of program; 2 is the main program.
    int AppKind = 0;
    /// Not 0 once the host has filled the record.
    int AppVersion = 0;
    int Reserved[2] = {};
    bool Flags[17] = {};
    int Reserved2 = 0;
};
static_assert(sizeof(CAppVersionInfo) == 12 * sizeof(int), "twelve words");

} // namespace AW

/// The bases of all pairs. Their "DelLink" and "DelObject" end a half of any class.
namespace Fn::ALink {
inline constexpr KW::CLinkClass kClass{"ALink", "AProxy"};
}

/// What the host calls on the add-in object.
namespace Fn::AAddIn {

#define VX_FUNCTION(Result, Name, ...)                                                                                 \
    inline constexpr KW::GFunction<Result(AW::AAddIn* __VA_OPT__(, ) __VA_ARGS__)> Name {                              \
        "AAddIn", #Name                                                                                                \
    }

VX_FUNCTION(void, Init);
VX_FUNCTION(void, AfterInit);
VX_FUNCTION(void, BeforeDelete);
/// Destroys the add-in object. The library can then be connected again.
VX_FUNCTION(void, DelObject);
VX_FUNCTION(QString, GetAddInName);
VX_FUNCTION(QString, GetGroupName);
VX_FUNCTION(QString, GetCaption);
VX_FUNCTION(std::int64_t, GetVersionNo);
VX_FUNCTION(QString, GetVersionText);
VX_FUNCTION(QString, GetCopyrightText);
VX_FUNCTION(int, DoCommandLine, const QString& commandLine);
VX_FUNCTION(std::int64_t, DoCommandLine64, const QString& commandLine, std::int64_t& result);
VX_FUNCTION(int, DoCommandLineEx, const QString& commandLine, Variant& result);
VX_FUNCTION(int, DoJSONCommand, const QByteArray& json, QByteArray& answer);
VX_FUNCTION(int, DoXMLCommand, const QByteArray& xml, QByteArray& answer);
VX_FUNCTION(bool, HasHelp);
VX_FUNCTION(void, ExecuteHelp, QWidget* parent);
VX_FUNCTION(bool, HasOptionsDialog);
VX_FUNCTION(void, ExecuteOptionsDialog);
VX_FUNCTION(bool, HasTesterDetection);
VX_FUNCTION(int, ExecuteTableAddInDialog, VXRO::EClass, KW::ETableAddInDialogMode, TDataSet*, std::int64_t& id);
VX_FUNCTION(int, ExecuteRecordAddInDialog, VXRO::EClass, KW::ERecordAddInDialogMode, TDataSet*, TField*);
VX_FUNCTION(void, OnOpenDB);
VX_FUNCTION(void, OnCloseDB);
VX_FUNCTION(void, OnShowStartDialog, bool isReturning);
/// A list is about to read its rows to be shown; what it is given now, an order say, it reads them with at once.
VX_FUNCTION(void, OnPrepareDialog, KW::EDialog);
VX_FUNCTION(void, OnOpenDialog, KW::EDialog);
VX_FUNCTION(void, OnCloseDialog, KW::EDialog);
VX_FUNCTION(void, OnDialogEvent, KW::EDialog, KW::ERecordDialogEvent, std::int64_t id);
VX_FUNCTION(int, OnReceiveFrom, const QString& sender, const QString& command, void* data);
VX_FUNCTION(int, OnReceiveFromModule, const QString& sender, const QString& command, const Variant&, Variant& result);
VX_FUNCTION(int, OnReceiveFromPrintModule, const QString& name, const Variant& parameters, Variant& result);

#undef VX_FUNCTION

} // namespace Fn::AAddIn

/// What the add-in object asks of the host. None of them changes the stored error.
namespace Fn::CAddIn {

#define VX_FUNCTION(Result, Name, ...)                                                                                 \
    inline constexpr KW::GFunction<Result(KW::CAddIn* __VA_OPT__(, ) __VA_ARGS__)> Name {                              \
        "CAddIn", #Name                                                                                                \
    }

VX_FUNCTION(bool, GetAppVersionInfo, AW::CAppVersionInfo& info);
VX_FUNCTION(QString, GetAppVersionNo);
VX_FUNCTION(QString, GetAppTitle);
VX_FUNCTION(QString, GetTesterName);
VX_FUNCTION(TForm*, GetFormOf, KW::EDialog);
VX_FUNCTION(QString, GetAddInFileName);
VX_FUNCTION(QString, GetAddInFileNameWithoutExt);
VX_FUNCTION(QString, GetAddInPath);
VX_FUNCTION(QString, GetLogPath);
VX_FUNCTION(EModalResult, MessageBox2, const QString& text, const QString& caption, unsigned style);
VX_FUNCTION(void, IB_ErrorMessageDlg, const QString& message, int errorCode);
VX_FUNCTION(AW::EError, GetLastError);
VX_FUNCTION(QString, GetLastErrorMessage);
VX_FUNCTION(int, GetLastIB_ErrCode);
VX_FUNCTION(int, SendTo, const QString& target, const QString& command, void* data);
VX_FUNCTION(void, RegisterFormClass, const QMetaObject* formClass);

#undef VX_FUNCTION

} // namespace Fn::CAddIn

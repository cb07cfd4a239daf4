#include "AddIn/Framework/AddIn.h"

#include "AddIn/Framework/Exception.h"
#include "AddIn/Framework/FormCreator.h"
#include "AddIn/Framework/Proxy.h"
#include "BTL/Assert.h"
#include "Platform/Application.h"
#include "Platform/SharedLibrary.h"

#include <QFileInfo>

namespace AW {
namespace {

AAddIn* gAddIn = nullptr;

template <const auto& Function, class... Args>
auto Ask(Args&&... args) {
    return HostFunction<Function>()(HostRecord().Handle, std::forward<Args>(args)...);
}

/// Answers `fallback` when the host lacks the function.
template <const auto& Function, class Result, class... Args>
Result AskOr(Result fallback, Args&&... args) {
    const auto function = OptionalHostFunction<Function>();
    return function ? function(HostRecord().Handle, std::forward<Args>(args)...) : fallback;
}

} // namespace

AAddIn::AAddIn() {
    gAddIn = this;
}

AAddIn::~AAddIn() {
    if (gAddIn == this)
        gAddIn = nullptr;
}

AAddIn& AAddIn::Get() {
    UTL::Require(gAddIn != nullptr, "There is no add-in object");
    return *gAddIn;
}

AAddIn* AAddIn::Find() {
    return gAddIn;
}

void AAddIn::RegisterExportFunktions(KW::CFunctionExportMap& map) {
    namespace F = Fn::AAddIn;
    using KW::Unguarded;
    AddDelObject(map, Fn::ALink::kClass);
    map.Add(F::Init, Unguarded<&AAddIn::DoInit>);
    map.Add(F::DelObject, &DisconnectFromHost);
    map.Add(F::DoJSONCommand, [](AAddIn*, const QByteArray&, QByteArray&) { return 0; });
    map.Add(F::AfterInit, Unguarded<&AAddIn::AfterInit>);
    map.Add(F::BeforeDelete, Unguarded<&AAddIn::BeforeDelete>);
    map.Add(F::GetAddInName, Unguarded<&AAddIn::GetAddInName>);
    map.Add(F::GetGroupName, Unguarded<&AAddIn::GetGroupName>);
    map.Add(F::GetCaption, Unguarded<&AAddIn::GetCaption>);
    map.Add(F::GetVersionNo, Unguarded<&AAddIn::GetVersionNo>);
    map.Add(F::GetVersionText, Unguarded<&AAddIn::GetVersionText>);
    map.Add(F::GetCopyrightText, Unguarded<&AAddIn::GetCopyrightText>);
    map.Add(F::DoCommandLine, Unguarded<&AAddIn::DoCommandLine>);
    map.Add(F::DoCommandLine64, Unguarded<&AAddIn::DoCommandLine64>);
    map.Add(F::DoCommandLineEx, Unguarded<&AAddIn::DoCommandLineEx>);
    map.Add(F::DoXMLCommand, Unguarded<&AAddIn::DoXMLCommand>);
    map.Add(F::HasHelp, Unguarded<&AAddIn::HasHelp>);
    map.Add(F::ExecuteHelp, Unguarded<&AAddIn::ExecuteHelp>);
    map.Add(F::HasOptionsDialog, Unguarded<&AAddIn::HasOptionsDialog>);
    map.Add(F::ExecuteOptionsDialog, Unguarded<&AAddIn::ExecuteOptionsDialog>);
    map.Add(F::HasTesterDetection, Unguarded<&AAddIn::HasTesterDetection>);
    map.Add(F::ExecuteTableAddInDialog, Unguarded<&AAddIn::ExecuteTableAddInDialog>);
    map.Add(F::ExecuteRecordAddInDialog, Unguarded<&AAddIn::ExecuteRecordAddInDialog>);
    map.Add(F::OnOpenDB, Unguarded<&AAddIn::OnOpenDB>);
    map.Add(F::OnCloseDB, Unguarded<&AAddIn::OnCloseDB>);
    map.Add(F::OnShowStartDialog, Unguarded<&AAddIn::OnShowStartDialog>);
    map.Add(F::OnPrepareDialog, Unguarded<&AAddIn::OnPrepareDialog>);
    map.Add(F::OnOpenDialog, Unguarded<&AAddIn::OnOpenDialog>);
    map.Add(F::OnCloseDialog, Unguarded<&AAddIn::OnCloseDialog>);
    map.Add(F::OnDialogEvent, Unguarded<&AAddIn::OnDialogEvent>);
    map.Add(F::OnReceiveFrom, Unguarded<&AAddIn::OnReceiveFrom>);
    map.Add(F::OnReceiveFromModule, Unguarded<&AAddIn::OnReceiveFromModule>);
    map.Add(F::OnReceiveFromPrintModule, Unguarded<&AAddIn::OnReceiveFromPrintModule>);
}

void AAddIn::DoInit() {
    Init();
    for (const AWE::AAddInAuto_FormCreator* creator : AWE::AAddInAuto_FormCreator::All())
        RegisterFormClass(creator->FormClass());
}

QString AAddIn::GetCaption() {
    return TApplication::Get()->Title;
}

std::int64_t AAddIn::DoCommandLine64(const QString& commandLine, std::int64_t& result) {
    result = DoCommandLine(commandLine);
    return result;
}

QString AAddIn::GetLogFileName() {
    if (fLogFileName.isEmpty())
        fLogFileName = GetLogPath() + GetAddInFileNameWithoutExt() + GetLogFileNameSuffix() + ".log";
    return fLogFileName;
}

EModalResult AAddIn::MessageBox(const QString& text, unsigned style) {
    return MessageBox2(text, GetCaption(), style);
}

EError AAddIn::ShowLastError() {
    const EError error = GetLastError();
    if (error == kERR_None)
        return error;
    if (const int code = GetLastIB_ErrCode())
        IB_ErrorMessageDlg(GetLastErrorMessage(), code);
    else
        MessageBox(GetLastErrorMessage());
    return error;
}

void AAddIn::ThrowLastError() {
    if (const EError error = GetLastError())
        throw CException(GetLastErrorMessage(), error);
}

bool AAddIn::GetAppVersionInfo(CAppVersionInfo& info) {
    return Ask<Fn::CAddIn::GetAppVersionInfo>(info);
}

QString AAddIn::GetAppVersionNo() {
    return Ask<Fn::CAddIn::GetAppVersionNo>();
}

QString AAddIn::GetAppTitle() {
    return Ask<Fn::CAddIn::GetAppTitle>();
}

QString AAddIn::GetTesterName() {
    return Ask<Fn::CAddIn::GetTesterName>();
}

TForm* AAddIn::GetFormOf(KW::EDialog dialog) {
    return AskOr<Fn::CAddIn::GetFormOf>(static_cast<TForm*>(nullptr), dialog);
}

// A host that does not know the library's file answers "0", a name without a folder or an extension.
QString AAddIn::GetAddInFileName() {
    return AskOr<Fn::CAddIn::GetAddInFileName>(QString("0"));
}

QString AAddIn::GetAddInFileNameWithoutExt() {
    return AskOr<Fn::CAddIn::GetAddInFileNameWithoutExt>(QString("0"));
}

QString AAddIn::GetAddInPath() {
    if (IsLinked())
        return Ask<Fn::CAddIn::GetAddInPath>();
    // Before the host is known: the folder of this library.
    const QString file = Platform::ModuleFileOf(&gAddIn);
    return file.isEmpty() ? QString() : QFileInfo(file).absolutePath() + '/';
}

QString AAddIn::GetLogPath() {
    return Ask<Fn::CAddIn::GetLogPath>();
}

EModalResult AAddIn::MessageBox2(const QString& text, const QString& caption, unsigned style) {
    return Ask<Fn::CAddIn::MessageBox2>(text, caption, style);
}

void AAddIn::IB_ErrorMessageDlg(const QString& message, int errorCode) {
    Ask<Fn::CAddIn::IB_ErrorMessageDlg>(message, errorCode);
}

EError AAddIn::GetLastError() {
    return Ask<Fn::CAddIn::GetLastError>();
}

QString AAddIn::GetLastErrorMessage() {
    return Ask<Fn::CAddIn::GetLastErrorMessage>();
}

int AAddIn::GetLastIB_ErrCode() {
    return Ask<Fn::CAddIn::GetLastIB_ErrCode>();
}

int AAddIn::SendTo(const QString& target, const QString& command, void* data) {
    return AskOr<Fn::CAddIn::SendTo>(0, target, command, data);
}

void AAddIn::RegisterFormClass(const QMetaObject* formClass) {
    // A host that does not take form classes does without them.
    if (const auto function = OptionalHostFunction<Fn::CAddIn::RegisterFormClass>())
        function(HostRecord().Handle, formClass);
}

} // namespace AW

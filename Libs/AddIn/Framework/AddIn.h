#pragma once

#include "AddIn/Framework/Entry.h"
#include "AddIn/Interface/Functions/AddIn.h"
#include "AddIn/Interface/Functions/Tester.h"

namespace AW {

/// The base of an add-in's one object: what the host calls, and what the add-in asks of the host.
/// Most add-ins derive from `AWU::AAddIn`, which answers the first part from their version record.
class AAddIn {
public:
    AAddIn();
    AAddIn(const AAddIn&) = delete;
    /// Runs right after `BeforeDelete`, while the host lives.
    virtual ~AAddIn();

    /// This library's add-in object; `Get` raises where `Find` answers null.
    static AAddIn& Get();
    static AAddIn* Find();
    static void RegisterExportFunktions(KW::CFunctionExportMap& map);

    /// An exception here unloads the add-in, without `BeforeDelete`.
    virtual void Init() {}
    /// Every add-in has had its `Init`.
    virtual void AfterInit() {}
    virtual void BeforeDelete() {}

    /// "Vendor::Name", by which messages find it.
    virtual QString GetAddInName() = 0;
    virtual QString GetGroupName() { return {}; }
    virtual QString GetCaption();
    virtual std::int64_t GetVersionNo() { return 0; }
    virtual QString GetVersionText() = 0;
    virtual QString GetCopyrightText() = 0;

    // An answer of 0 leaves the command to the other add-ins.
    virtual int DoCommandLine(const QString& /*commandLine*/) { return 0; }
    virtual std::int64_t DoCommandLine64(const QString& commandLine, std::int64_t& result);
    virtual int DoCommandLineEx(const QString& /*commandLine*/, Variant& /*result*/) { return 0; }
    virtual int DoXMLCommand(const QByteArray& /*xml*/, QByteArray& /*answer*/) { return 0; }

    virtual bool HasHelp() { return false; }
    virtual void ExecuteHelp(QWidget* /*parent*/) {}
    virtual bool HasOptionsDialog() { return false; }
    virtual void ExecuteOptionsDialog() {}
    virtual bool HasTesterDetection() { return true; }
    /// The modules of test equipment that it brings, which it keeps alive; none by default.
    virtual void GetTesterModules(std::vector<CTesterModule>& /*modules*/) {}
    virtual int ExecuteTableAddInDialog(VXRO::EClass, KW::ETableAddInDialogMode, TDataSet*, std::int64_t& /*id*/) {
        return 0;
    }
    virtual int ExecuteRecordAddInDialog(VXRO::EClass, KW::ERecordAddInDialogMode, TDataSet*, TField*) { return 0; }

    virtual void OnOpenDB() {}
    virtual void OnCloseDB() {}
    /// `isReturning`: a list has closed while the main window stays hidden.
    virtual void OnShowStartDialog(bool /*isReturning*/) {}
    /// Before a dialog of the host reads what it shows; `OnOpenDialog` follows once it is shown.
    virtual void OnPrepareDialog(KW::EDialog) {}
    virtual void OnOpenDialog(KW::EDialog) {}
    virtual void OnCloseDialog(KW::EDialog) {}
    virtual void OnDialogEvent(KW::EDialog, KW::ERecordDialogEvent, std::int64_t /*id*/) {}

    virtual QString GetLogFileName();
    virtual QString GetLogFileNameSuffix() { return {}; }

    virtual int OnReceiveFrom(const QString& /*sender*/, const QString& /*command*/, void* /*data*/) { return 0; }
    virtual int OnReceiveFromModule(const QString& /*sender*/, const QString& /*command*/, const Variant& /*data*/,
                                    Variant& /*result*/) {
        return 0;
    }
    /// A report asks for a variable that it does not know; `parameters` is the key of the row being printed.
    virtual int OnReceiveFromPrintModule(const QString& /*name*/, const Variant& /*parameters*/, Variant& /*result*/) {
        return 0;
    }

    static bool GetAppVersionInfo(CAppVersionInfo& info);
    /// A code such as "11F04".
    static QString GetAppVersionNo();
    static QString GetAppTitle();
    /// The person who tests.
    static QString GetTesterName();
    /// Null when the number has no form.
    static TForm* GetFormOf(KW::EDialog dialog);
    static QString GetAddInFileName();
    /// Without the folder too.
    static QString GetAddInFileNameWithoutExt();
    /// The folder that holds this add-in's "Docs" and "Data". Ends with "/", as the log path does.
    static QString GetAddInPath();
    static QString GetLogPath();
    /// The receiver's answer; 0 when it is not loaded.
    static int SendTo(const QString& target, const QString& command, void* data);
    static void RegisterFormClass(const QMetaObject* formClass);

    /// Under the add-in's caption.
    EModalResult MessageBox(const QString& text, unsigned style = kMB_Ok);
    static EModalResult MessageBox2(const QString& text, const QString& caption, unsigned style);
    static void IB_ErrorMessageDlg(const QString& message, int errorCode);

    static EError GetLastError();
    static QString GetLastErrorMessage();
    static int GetLastIB_ErrCode();
    /// Shows the host's stored error, if there is one.
    EError ShowLastError();
    /// Raises it as `CException`, if there is one.
    static void ThrowLastError();

private:
    void DoInit();

    QString fLogFileName;
};

} // namespace AW

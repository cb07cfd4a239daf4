#pragma once

#include "AddIn/Host/Tester.h"
#include "AddIn/Interface/FunctionExportMap.h"
#include "AddIn/Interface/Functions/AddIn.h"
#include "Platform/Exception.h"

#include <unordered_map>

namespace KW {

/// A loaded add-in of any kind, as the host sees it: its file, its stored error and its links.
/// A kind overrides the operations that it has; `AW::AAddIn` says what they mean.
class CAddIn {
public:
    explicit CAddIn(const QString& fileName) : fFileName(fileName) {}
    CAddIn(const CAddIn&) = delete;
    virtual ~CAddIn();

    static void RegisterExportFunktions(CFunctionExportMap& map);

    const QString& GetAddInFileName() const { return fFileName; }
    /// Without the folder too.
    QString GetAddInFileNameWithoutExt() const;
    /// Where its "Docs" and "Data" lie: the folder named like the library, or else the library's own. Ends with "/".
    QString GetAddInPath() const;

    /// "Vendor::Name", by which messages find it.
    virtual QString GetAddInName() const = 0;
    virtual QString GetCaption() const = 0;
    virtual QString GetVersionText() const = 0;
    virtual QString GetCopyrightText() const = 0;
    virtual QString GetGroupName() const { return {}; }
    virtual std::int64_t GetVersionNo() const { return 0; }

    virtual void Init() {}
    virtual void AfterInit() {}
    virtual void BeforeDelete() {}

    virtual int DoCommandLine(const QString&) { return 0; }
    virtual std::int64_t DoCommandLine64(const QString&, std::int64_t& /*result*/) { return 0; }
    virtual int DoCommandLineEx(const QString&, Variant& /*result*/) { return 0; }
    virtual int DoXMLCommand(const QByteArray&, QByteArray& /*answer*/) { return 0; }

    virtual bool HasHelp() const { return false; }
    virtual void ExecuteHelp(QWidget* /*parent*/) {}
    virtual bool HasOptionsDialog() const { return false; }
    virtual void ExecuteOptionsDialog() {}
    virtual bool HasTesterDetection() const { return false; }
    virtual void GetTesterModules(std::vector<AW::CTesterModule>& /*modules*/) {}
    /// Its modules of test equipment, asked for once, and what they have found.
    CAddInData& GetData();
    virtual int ExecuteTableAddInDialog(VXRO::EClass, ETableAddInDialogMode, TDataSet*, std::int64_t&) { return 0; }
    virtual int ExecuteRecordAddInDialog(VXRO::EClass, ERecordAddInDialogMode, TDataSet*, TField*) { return 0; }

    virtual void OnOpenDB() {}
    virtual void OnCloseDB() {}
    virtual void OnShowStartDialog(bool /*isReturning*/) {}
    virtual void OnPrepareDialog(EDialog) {}
    virtual void OnOpenDialog(EDialog) {}
    virtual void OnCloseDialog(EDialog) {}
    virtual void OnDialogEvent(EDialog, ERecordDialogEvent, std::int64_t /*id*/) {}

    virtual int OnReceiveFrom(const QString& /*sender*/, const QString& /*command*/, void* /*data*/) { return 0; }
    virtual int OnReceiveFromModule(const QString&, const QString&, const Variant&, Variant& /*result*/) { return 0; }
    virtual int OnReceiveFromPrintModule(const QString& /*name*/, const Variant&, Variant& /*result*/) { return 0; }

    /// Runs code of the add-in. Whatever that throws leaves as a `std::exception`, which the host's handlers know.
    template <class Work>
    decltype(auto) Enter(Work&& work) const {
        try {
            return work();
        } catch (const std::exception&) {
            throw;
        } catch (...) {
            throw Exception(QString("Unbekannter Fehler im AddIn \"%1\".").arg(GetAddInFileNameWithoutExt()));
        }
    }

    void ClearError() {
        if (fError != AW::kERR_None)
            SetError(AW::kERR_None, {});
    }
    void SetError(AW::EError code, const QString& message);
    void SetError(const std::exception& error);
    /// Also keeps the database's own error code.
    void SetDbError(const std::exception& error);
    AW::EError GetLastError() const { return fError; }
    QString GetLastErrorMessage() const { return fErrorMessage; }
    int GetLastIB_ErrCode() const { return fDbErrorCode; }

    /// The add-in's function of that name, or null.
    virtual TAnyFunction GetAW_FPtr(const char* /*className*/, const char* /*functionName*/) const { return nullptr; }
    std::size_t LinkCount() const { return fLinks.size(); }

protected:
    /// Ends the links that are left, the youngest first. A link may free others as it goes.
    void FreeLinks();

private:
    friend class ALink;

    virtual AW::TProxyFactory FindProxyFactory(const CLinkClass&) const { return nullptr; }
    virtual void DeletePartner(AW::AProxy*) {}
    void Adopt(ALink* link) { fLinks.emplace(link, ++fLinksMade); }
    void Forget(ALink* link) { fLinks.erase(link); }

    QString fFileName;
    AW::EError fError = AW::kERR_None;
    QString fErrorMessage;
    int fDbErrorCode = 0;
    /// Each with its place in the order of their making.
    std::unordered_map<ALink*, std::uint64_t> fLinks;
    std::uint64_t fLinksMade = 0;
    std::unique_ptr<CAddInData> fData;
};

} // namespace KW

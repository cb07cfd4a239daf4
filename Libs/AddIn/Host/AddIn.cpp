#include "AddIn/Host/AddIn.h"

#include "AddIn/Host/AddInManager.h"
#include "AddIn/Host/Link.h"
#include "AddIn/Host/Service.h"
#include "AddIn/Host/Tester.h"
#include "BTL/ApplicationIni.h"
#include "BTL/Folders.h"
#include "BTL/FormCreator.h"
#include "Base/Forms/Base_Form.h"
#include "Base/Options/Options.h"
#include "DB/Database.h"
#include "DB/Dialogs.h"

#include <QFileInfo>

namespace KW {
namespace {

bool GetAppVersionInfo(CAddIn*, AW::CAppVersionInfo& info) {
    info.VersionNo = 110;
    info.AppKind = 2;
    info.AppVersion = 11;
    return true;
}

void IB_ErrorMessageDlg(CAddIn*, const QString& message, int errorCode) {
    DB::DB_ErrorMessageDlg(Exception(message), QString("Datenbankfehler %1:").arg(errorCode));
}

int SendTo(CAddIn* sender, const QString& target, const QString& command, void* data) {
    const auto& manager = CAddInManager::Manager;
    return manager ? manager->getLoadedAddIns().SendTo(sender->GetAddInName(), target, command, data) : 0;
}

} // namespace

CAddIn::~CAddIn() {
    FreeLinks();
    // Whoever lists what the add-in's modules have found lets go of it first.
    if (fData && CDetectionHandler::GetHandler().OnForget)
        CDetectionHandler::GetHandler().OnForget();
}

CAddInData& CAddIn::GetData() {
    if (!fData)
        fData = std::make_unique<CAddInData>(*this);
    return *fData;
}

void CAddIn::RegisterExportFunktions(CFunctionExportMap& map) {
    namespace F = Fn::CAddIn;
    AddDelLink(map, Fn::ALink::kClass);
    map.Add(F::GetAppVersionInfo, &GetAppVersionInfo);
    map.Add(F::GetAppVersionNo, [](CAddIn*) { return QString("11F04"); });
    map.Add(F::GetAppTitle, [](CAddIn*) { return BTL::CApplicationIni::Get().getTitle(); });
    map.Add(F::GetTesterName, [](CAddIn*) { return VX::COptions::Values.getTesterName(); });
    map.Add(F::GetFormOf, [](CAddIn*, EDialog dialog) -> TForm* { return AService::GetService()->GetDLG(dialog); });
    map.Add(F::GetAddInFileName, Unguarded<&CAddIn::GetAddInFileName>);
    map.Add(F::GetAddInFileNameWithoutExt, Unguarded<&CAddIn::GetAddInFileNameWithoutExt>);
    map.Add(F::GetAddInPath, Unguarded<&CAddIn::GetAddInPath>);
    map.Add(F::GetLogPath, [](CAddIn*) { return BTL::GetLogPath(); });
    map.Add(F::MessageBox2, [](CAddIn*, const QString& text, const QString& caption, unsigned style) {
        return Platform::MessageBox(text, caption, style);
    });
    map.Add(F::IB_ErrorMessageDlg, &IB_ErrorMessageDlg);
    map.Add(F::GetLastError, Unguarded<&CAddIn::GetLastError>);
    map.Add(F::GetLastErrorMessage, Unguarded<&CAddIn::GetLastErrorMessage>);
    map.Add(F::GetLastIB_ErrCode, Unguarded<&CAddIn::GetLastIB_ErrCode>);
    map.Add(F::SendTo, &SendTo);
    map.Add(F::RegisterFormClass, [](CAddIn*, const QMetaObject* formClass) { BTL::RegisterFormClass(formClass); });
}

QString CAddIn::GetAddInFileNameWithoutExt() const {
    return QFileInfo(fFileName).completeBaseName();
}

QString CAddIn::GetAddInPath() const {
    const QString folder = BTL::ExtractFilePath(fFileName);
    const QString own = folder + GetAddInFileNameWithoutExt() + '/';
    return QFileInfo(own).isDir() ? own : folder;
}

void CAddIn::SetError(AW::EError code, const QString& message) {
    fError = code;
    fErrorMessage = message;
    fDbErrorCode = 0;
}

void CAddIn::SetError(const std::exception& error) {
    SetError(AW::kERR_Exception, Platform::MessageOf(error));
}

void CAddIn::SetDbError(const std::exception& error) {
    SetError(AW::kERR_Database, Platform::MessageOf(error));
    if (const auto* databaseError = dynamic_cast<const DB::XDatabase*>(&error))
        fDbErrorCode = databaseError->Code();
}

void CAddIn::FreeLinks() {
    while (!fLinks.empty()) {
        std::vector<std::pair<ALink*, std::uint64_t>> links(fLinks.begin(), fLinks.end());
        std::ranges::sort(links, [](const auto& left, const auto& right) { return left.second > right.second; });
        for (const auto& [link, place] : links) {
            const auto found = fLinks.find(link);
            if (found != fLinks.end() && found->second == place)
                delete link;
        }
    }
}

} // namespace KW

#include "AddIn/Framework/Utility/AddIn.h"

#include "AddIn/Framework/Utility/Cardo.h"
#include "AddIn/Framework/Utility/ReadMe.h"
#include "BTL/Assert.h"
#include "BTL/Folders.h"
#include "BTL/Translation.h"
#include "Platform/SharedLibrary.h"

#include <QFileInfo>

namespace AWU {
namespace {

const char kVendor[] = "TRAVOLK";

} // namespace

AAddIn::AAddIn() {
    BTL::ReadVersionInfo(Platform::ModuleFileOf(kVendor), fVersionInfo);
}

AAddIn& AAddIn::Get() {
    UTL::Require(Find() != nullptr, "The add-in object is no AWU::AAddIn");
    return *Find();
}

AAddIn* AAddIn::Find() {
    return dynamic_cast<AAddIn*>(AW::AAddIn::Find());
}

void AAddIn::Init() {
    {
        CCardo settings(true, GetCardoName());
        settings.Load();
        if (settings.GetShowFirstUseDialog()) {
            settings.SetShowFirstUseDialog(false);
            if (!Platform::Create<TDLG_FirstUseInfo>()->Execute())
                settings.SetShowFirstUseDialog(true);
            settings.Save();
        }
    }
    OnAfterInit();
}

QString AAddIn::GetAddInName() {
    return QString("%1::%2").arg(kVendor, GetShortName()).replace(' ', '_');
}

QString AAddIn::GetPlainAddInName() {
    const QString name = GetAddInName();
    return name.contains("::") ? name.section("::", 1) : name;
}

QString AAddIn::GetCaption() {
    return GetCompanyName() + " - " + GetShortName();
}

std::int64_t AAddIn::GetVersionNo() {
    return GetFileVersion().toLongLong();
}

QString AAddIn::GetVersionText() {
    return "Version " + GetFileVersion();
}

QString AAddIn::GetCopyrightText() {
    return fVersionInfo.LegalCopyright;
}

QString AAddIn::GetShortName() {
    const QString product = GetProductName();
    const qsizetype open = product.indexOf('[');
    const qsizetype close = product.indexOf(']');
    if (open >= 0 && close > open + 1)
        return product.mid(open + 1, close - open - 1).trimmed();
    const qsizetype semicolon = product.indexOf(';');
    return (semicolon > 0 ? product.left(semicolon) : product).trimmed();
}

QString AAddIn::GetAddInTitle() {
    return GetShortName() + " - AddIn";
}

QString AAddIn::GetProductTitle() {
    const QString product = GetProductName();
    return product.mid(product.indexOf(']') + 1).trimmed();
}

QDate AAddIn::GetFileDate() const {
    const QDate date = QDate::fromString(fVersionInfo.Dateidatum, "d.M.yyyy");
    if (!date.isValid())
        throw EConvertError(QString("\"%1\" ist kein gültiges Datum.").arg(fVersionInfo.Dateidatum));
    return date;
}

const AW::CAppVersionInfo& AAddIn::GetAppVersionInfoCached() {
    if (fAppVersionInfo.AppVersion == 0)
        GetAppVersionInfo(fAppVersionInfo);
    return fAppVersionInfo;
}

bool AAddIn::IsHostApp5() {
    return GetAppVersionInfoCached().AppKind == 5;
}

QString AAddIn::GetLanguageCode() {
    if (GetAppVersionNo() <= "11F03")
        return "ger";
    const BTL::AIni ini(BTL::GetUserIniPath() + "Language.ini", "MAIN");
    return BTL::GetLanguageA3Acronym(BTL::GetLanguage(ini.ReadString("Language", "German")));
}

QString AAddIn::FindHelp() {
    for (const QString& file : {GetHelpFileName(), GetManualFileName(), GetHintsFileName(), GetReadMeFileName()})
        if (QFileInfo::exists(file))
            return file;
    return {};
}

bool AAddIn::HasHelp() {
    return !FindHelp().isEmpty();
}

void AAddIn::ExecuteHelp(QWidget*) {
    if (const QString file = FindHelp(); !file.isEmpty())
        Platform::Create<TDLG_ReadMe>()->Execute(file);
}

QString AAddIn::GetAddInBaseName(bool keepDot) {
    // Up to the first place where the extension stands, with its dot; a name without extension gives none.
    const QFileInfo file(GetAddInFileName());
    const QString name = file.fileName();
    if (file.suffix().isEmpty())
        return {};
    const QString base = name.left(name.indexOf('.' + file.suffix()) + 1);
    return keepDot ? base : base.chopped(1);
}

QString AAddIn::GetCardoName() {
    return BTL::GetUserIniPath() + GetAddInBaseName(true) + "ini";
}

QString AAddIn::GetOwnLogFileName() {
    return BTL::GetLogPath() + GetAddInBaseName(true) + "log";
}

QString AAddIn::GetDataFileName() {
    return BTL::GetTempPathW() + GetAddInBaseName(true) + "dat";
}

QString AAddIn::GetDocsPath(bool withSeparator) {
    return GetAddInPath() + (withSeparator ? "Docs/" : "Docs");
}

QString AAddIn::GetHelpFileName() {
    return GetDocsPath(true) + GetAddInBaseName(false) + '_' + GetLanguageCode() + ".chm";
}

QString AAddIn::GetManualFileName() {
    return GetDocsPath(true) + "Manual_" + GetLanguageCode() + ".pdf";
}

QString AAddIn::GetHintsFileName() {
    return GetDocsPath(true) + "Hints_" + GetLanguageCode() + ".rtf";
}

QString AAddIn::GetReadMeFileName() {
    return GetDocsPath(true) + "Readme_ger.rtf";
}

QPixmap AAddIn::LoadPicture(const QString& name) {
    // Qt tries the extensions of the formats that it knows.
    return QPixmap::fromImage(QImage(GetAddInPath() + "Data/" + name));
}

} // namespace AWU

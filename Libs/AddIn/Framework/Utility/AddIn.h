#pragma once

#include "AddIn/Framework/AddIn.h"
#include "BTL/VersionInfo.h"

#include <QDate>
#include <QIcon>

namespace AWU {

/// The usual base of an add-in: it takes its names from its library's version record, knows its files, and shows
/// its read-me at the first use.
class AAddIn : public AW::AAddIn {
public:
    AAddIn();

    /// This library's add-in object; `Get` raises where `Find` answers null.
    static AAddIn& Get();
    static AAddIn* Find();

    /// Shows the first-use dialog unless it is switched off, and ends with `OnAfterInit`.
    void Init() override;
    QString GetAddInName() override;
    QString GetCaption() override;
    std::int64_t GetVersionNo() override;
    QString GetVersionText() override;
    QString GetCopyrightText() override;
    bool HasHelp() override;
    /// Shows the first that exists of help file, manual, hints and read-me.
    void ExecuteHelp(QWidget* parent) override;

    /// Of the product name: what stands in its brackets, else before its ";", else all of it.
    virtual QString GetShortName();
    virtual QString GetAddInTitle();
    /// What follows the brackets.
    virtual QString GetProductTitle();
    virtual void OnAfterInit() {}
    /// Adds the add-in's own files to those of the support package.
    virtual void GetSupportFiles(QStringList& /*files*/) {}

    QString GetCompanyName() const { return fVersionInfo.CompanyName; }
    QString GetProductName() const { return fVersionInfo.ProductName; }
    QString GetFileVersion() const { return fVersionInfo.FileVersion; }
    /// Raises `EConvertError` when the record holds no date.
    QDate GetFileDate() const;
    /// Without the vendor.
    QString GetPlainAddInName();

    const AW::CAppVersionInfo& GetAppVersionInfoCached();
    bool IsHostApp5();
    /// Such as "ger".
    static QString GetLanguageCode();

    static QString GetAddInBaseName(bool keepDot);
    static QString GetCardoName();
    static QString GetOwnLogFileName();
    static QString GetDataFileName();
    static QString GetDocsPath(bool withSeparator);
    static QString GetHelpFileName();
    static QString GetManualFileName();
    static QString GetHintsFileName();
    static QString GetReadMeFileName();

    /// The picture of that name, without extension, in the add-in's folder "Data"; null when there is none.
    static QPixmap LoadPicture(const QString& name);
    static QIcon LoadAddInIcon() { return LoadPicture("ADDINICON"); }

private:
    static QString FindHelp();

    AW::CAppVersionInfo fAppVersionInfo;
    BTL::CVersionInfo fVersionInfo;
};

} // namespace AWU

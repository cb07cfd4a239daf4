#pragma once

#include <QString>

namespace BTL {

/// What the installation says about the product: section [Application] of ProgramData/Product/Application.ini.
class CApplicationIni {
public:
    /// The record of this installation, read at the first call.
    static const CApplicationIni& Get();
    void Read();

    const QString& getAppName() const { return AppName; }
    /// The title, else the name.
    QString getTitle() const;
    // Full paths; empty when the file is not named.
    QString getHelpFileEx() const;
    QString getIB_ErrorHelpFile() const;
    QString getDefaultDBFileEx() const;

    /// Gives the application object its title, help file and icon.
    void AssignToCurrApplication() const;
    /// Starts `ExternalAppExe` with its parameters, in its folder.
    void OpenExternalApp() const;

    QString KernelName;
    int VendorNo = 0;
    QString Vendor;
    QString VendorEx;
    QString VendorURL;
    int AppVersion = 0;
    int AppNo = 0;
    QString AppName;
    QString AppName_VerNo;
    QString AppFileName;
    QString AppAttributes;
    int MainFormOnTaskBar = -1;
    QString Title;
    QString HelpFile;
    QString IB_ErrorHelpFile = "IB_Error.chm";
    QString IconFile;
    QString DefaultDBFile;
    QString UserDataPath;
    /// An `EShellFolder`, written in hexadecimal.
    int UserDataLocation = 0;
    QString UserDataSubPath;
    QString HomePageURL;
    QString NewsURL;
    QString ForumURL;
    QString SupportURL;
    QString Extra;
    QString ExtraURL;
    QString AutoURL;
    QString ChangeInfoURL;
    /// A program in the program folder that an installation may add.
    QString RemoteControlExe = "RemoteSupport";
    QString RemoteControlCaption = "TeamViewer";
    QString ExternalAppInstallPath;
    QString ExternalAppExe;
    QString ExternalAppParams;
    QString ExternalAppCaption;
};

} // namespace BTL

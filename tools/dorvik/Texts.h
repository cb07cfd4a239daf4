#pragma once

#include "BTL/Translation.h"

namespace DVK {

enum EIDS {
    kIDS_Title = 110000000,
    kIDS_SwitchBackup = 110000010,
    kIDS_SwitchRestore = 110000020,
    kIDS_SwitchDatabase = 110000030,
    kIDS_SwitchProtocol = 110000040,
    kIDS_SwitchUser = 110000050,
    kIDS_SwitchPassword = 110000060,
    kIDS_SwitchAppendDate = 110000070,
    kIDS_SwitchQuiet = 110000100,
    kIDS_ProtocolLocal = 110301132,
    kIDS_ProtocolTCP = 110301145,
    kIDS_Connect = 110301150,
    kIDS_ConnectHint = 110301151,
    kIDS_Disconnect = 110301152,
    kIDS_DisconnectHint = 110301153,
    kIDS_Attached = 110301160,
    kIDS_NotAttached = 110301170,
    kIDS_Starting = 111001100,
    kIDS_BackupDone = 111001101,
    kIDS_BackupFailed = 111001110,
    kIDS_RestoreDone = 111001120,
    kIDS_GbakHasRun = 111001121,
    kIDS_RestoreFailed = 111001130,
    kIDS_WaitForRestore = 111001140,
    kIDS_GbakStarts = 111001141,
    kIDS_WaitForBackup = 111001150,
    kIDS_DatabaseDialog = 120000000,
    kIDS_BackupDialog = 120000010,
    kIDS_DatabaseFilter = 120100010,
    kIDS_DatabaseExtension = 120100020,
    kIDS_BackupFilter = 120100030,
    kIDS_BackupExtension = 120100040,
    kIDS_BeforeMissingTool = 120100110,
    kIDS_AfterMissingTool = 120100120,
    kIDS_InstallTools = 120100130,
    kIDS_InfoCaption = 160000000,
    kIDS_MailSubject = 160000010,
    kIDS_WebHint = 160000021,
    kIDS_MailHint = 160000031,
    kIDS_NoVersion = 160000041,
};

/// The backup program's translation file.
class Ci18n : public BTL::Gi18nCardo<EIDS> {
public:
    Ci18n() : Gi18nCardo("DVK") {}
};

inline QString Text(EIDS id) {
    return Ci18n().GetText(id);
}

} // namespace DVK

#pragma once

#include "BTL/Translation.h"

namespace AWU {

enum EIDS {
    kIDS_FileMissing = 100001001,
    kIDS_Ok = 600000003,
    kIDS_DontShowAgain = 600000004,
    kIDS_SettingsNotSaved = 600007304,
    kIDS_WaitSeconds = 600009001,
    kIDS_MeasureSeconds = 600009002,
    kIDS_InfoIncomplete = 600010002,
    kIDS_InfoCaption = 600010003,
    kIDS_WebHint = 600010005,
    kIDS_MailHint = 600010006,
    kIDS_InfoAbout = 600010007,
    kIDS_RequestSubject = 600010008,
    kIDS_AddInFor = 600010009,
    kIDS_SupportSubject = 600010010,
    kIDS_SupportBody = 600010011,
    kIDS_SupportFileMade = 600010012,
    kIDS_SupportFileFailed = 600010013,
};

/// The framework's own texts.
class Ci18n : public BTL::Gi18nCardo<EIDS> {
public:
    Ci18n() : Gi18nCardo("AWU") {}
};

} // namespace AWU

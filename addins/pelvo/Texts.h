#pragma once

#include "BTL/Translation.h"

namespace Instr {

enum EIDS {
    kIDS_MenuCaption = 100000001,
    kIDS_AllCustomers = 100000010,
    kIDS_ChooseDocument = 100000100,
    kIDS_SelectAll = 100000500,
    kIDS_UnselectAll = 100000501,
    kIDS_NoEmployee = 100001000,
    kIDS_NoKind = 100001001,
    kIDS_ReallyCancel = 100001010,
    kIDS_ReallySave = 100001011,
    kIDS_HostTooOld = 100001050,
    kIDS_OpenOutOfMemory = 100001100,
    kIDS_FileNotFound = 100001101,
    kIDS_OpenFailed = 100001115,
    kIDS_NotSaved = 100001150,
};

/// The add-in's texts, from "Data/IDS/AddIn_Pelvo_German.ids" in its folder. Without the file each use of a text
/// reads an empty one; the first use says once that the file is missing.
class Ci18n : public BTL::Gi18nCardo<EIDS> {
public:
    Ci18n();
};

/// A text that a user sees; "Missing String" where the file lacks it.
QString Text(EIDS id);

} // namespace Instr

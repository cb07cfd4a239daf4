#pragma once

#include "BTL/Translation.h"

namespace Quenta {

/// The numbers of the add-in's texts in its translation file.
enum EIDS : int {
    kIDS_Settings = 1,
    kIDS_Info = 2,
    kIDS_Help = 3,
    kIDS_Manual = 4,
    kIDS_SettingsCaption = 6,
    kIDS_RelabelNow = 7,
    kIDS_ErrorWithoutText = 8,
    kIDS_ConfirmBulkChange = 9,
    kIDS_RightsHead = 10,
    kIDS_NoUpdateRight = 11,
    kIDS_NoVisibleRight = 13,
    kIDS_RightsTail = 14,
    kIDS_ReportsLeft = 15,
    kIDS_ChangeTestKind = 16,
    kIDS_TestKindTooLong = 17,
    kIDS_NoTestingRight = 19,
    kIDS_BulkChangeCancelled = 20,
    kIDS_ProgressLine = 21,
    kIDS_AnotherPass = 22,
    kIDS_AnotherPassHint = 23,
};

/// The add-in's translation file, "Data/IDS/AddIn_Quenta_German.ids" in its own folder.
class Ci18n_IDSFile : public BTL::AIDSIni {
public:
    /// The file below this folder; with `load` its presence is checked at once.
    void SetPath(const QString& folder, bool load);
    /// Shows a message and answers false when the file is missing.
    bool Load();
    /// "Missing String" for a number that the file lacks.
    QString GetText(EIDS id) const;
};

/// The one translation file of the add-in; it is pointed at its folder when the add-in starts.
Ci18n_IDSFile& Texts();
inline QString Text(EIDS id) {
    return Texts().GetText(id);
}

} // namespace Quenta

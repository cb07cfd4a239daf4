#pragma once

#include "BTL/Ini.h"
#include "BTL/Translation.h"

namespace KL {

/// The add-in's settings in "AddIn_Kelmi.ini" of the user's ini folder, section [Options]. Every getter reads the
/// file, every setter writes it at once; what is missing reads as its default.
class CCardo : public BTL::AIni {
public:
    CCardo();

    bool GetShowFirstUseHint() const;
    void SetShowFirstUseHint(bool show);
    /// Whether the add-in hangs its menus into the lists.
    bool GetActive() const;
    void SetActive(bool active);
    QString GetReadMeFile() const;
    /// Days back of "tested recently".
    int GetDevFilter01_Days() const;
    void SetDevFilter01_Days(int days);
    /// Days ahead of "due soon".
    int GetDevFilter02_Days() const;
    void SetDevFilter02_Days(int days);
    /// Every device filter also leaves out the retired devices.
    bool GetFilterOutSortet() const;
    void SetFilterOutSortet(bool filterOut);
    /// Days ahead of the installation-report filter.
    int GetInstRepFilter01_Days() const;
    void SetInstRepFilter01_Days(int days);

private:
    bool ReadFlag(const QString& key, bool defaultValue) const;
    void WriteFlag(const QString& key, bool value);
};

/// The one settings object, made at the first use.
CCardo& Settings();
/// Drops it, when the command receiver ends.
void ReleaseSettings();

enum EIDS {
    kIDS_Keyword = 200000001,
    /// The first of the list names of the command line; they run up to 200000031.
    kIDS_FirstListName = 200000002,
    kIDS_Menu = 400001000,
    kIDS_TestedRecently = 400001001,
    kIDS_DueSoon = 400001002,
    kIDS_Overdue = 400001003,
    kIDS_DeviceTree = 400001004,
    kIDS_Parameters = 400001099,
    kIDS_InstRepDueSoon = 400002001,
};

/// The add-in's texts, from "Data/IDS/KL_German.ids" in its folder. A missing text is empty.
class Ci18n : public BTL::Gi18nCardo<EIDS> {
public:
    Ci18n();
};

/// A text that a user sees, with its placeholder filled; "Missing String" where the file lacks it.
QString Caption(EIDS id);
QString Caption(EIDS id, int number);

} // namespace KL

#pragma once

#include "DB/LoginData.h"

namespace VX {

/// Which data database the program opens, in the section [DB-InterBase] of VX.ini.
class CDBOptions {
public:
    static CDBOptions Values;

    /// An installation that names no database gets its default one.
    void Load();
    void Save() const;

    /// Lets the user choose the database if the last attempt has failed or the options ask for it at every start, and
    /// saves the choice. False when the user has cancelled.
    bool ExecuteLogin(bool retry);
    /// Whether the first `ExecuteLogin` of a start lets the user choose; else the database is known before.
    bool AsksAtStart() const;
    /// Lets the user choose the database for the next start; false when cancelled.
    bool Execute();

    DB::CDbLoginData LoginData;
    /// Whether VX.ini named a database when it was loaded; else `LoginData` is the default one.
    bool IsNamed = false;
    /// Separated by commas.
    QString RecentPaths;
    /// 0 is the central database.
    int BranchNo = 0;
    bool LoginOnProgramStart = false;
};

} // namespace VX

#pragma once

#include "Platform/Exception.h"

#include <cstdint>

class TDataSet;

namespace UR {

enum ETablePrivilege : int {
    kTP_Visible = 0,
    kTP_Insert = 1,
    kTP_Update = 2,
    kTP_Delete = 3,
    kTP_Owner = 4,
    kTP_Import = 5,
    kTP_Export = 6,
};

/// What a `...RefusalDialog` does about a missing right.
enum ERefusalDlgType : int { kRD_Message = 0, kRD_Exception = 1, kRD_Silent = 2 };

class AUserRights;

/// An action that the current user may not take. The message names the right and says whom to ask.
class XPrivilege : public Exception {
public:
    using Exception::Exception;

    int HelpContext = 0;
};

/// A user of the admin database.
struct CUrUser {
    std::int64_t ID = -1;
    std::int64_t GroupID = -1;
    QString UserName;
    QString FirstName;
    QString LastName;
    QString EmployeeNo;
    int UserNo = 0;

    /// "First Last", or else the user name.
    QString getFullName() const;

    /// The administrator until somebody has logged in.
    static const CUrUser& CurUser();
};

} // namespace UR

/// The rights of the current user. Each `Has...` only answers; each `Check...` raises `UR::XPrivilege`; each
/// `...RefusalDialog` tells the user and answers false.
namespace VX {

/// A table's right also holds for the tables that it owns. With a dataset, the question is about its current row.
bool HasPrivilege(int classNo, UR::ETablePrivilege privilege, TDataSet* dataSet = nullptr);
void CheckPrivilege(int classNo, UR::ETablePrivilege privilege, TDataSet* dataSet = nullptr);
bool RefusalDialog(int classNo, UR::ETablePrivilege privilege, TDataSet* dataSet = nullptr,
                   UR::ERefusalDlgType type = UR::kRD_Message);

enum ETestingPrivilege : int { kTSP_UseTesters = 0, kTSP_SetTester = 5, kTSP_ReworkReports = 6 };
bool HasTestingPrivilege(int privilege);
void CheckTestingPrivilege(int privilege);

enum EOptionsPrivilege : int { kOP_NumberGenerators = 0 };
bool OptionsRefusalDialog(int privilege, UR::ERefusalDlgType type = UR::kRD_Message);

enum EDialogPrivilege : int { kDLP_Open = 1, kDLP_AllFields = 2 };
void CheckDialogPrivilege(int privilege);

enum EScriptPrivilege : int { kSCP_Edit = 0 };
void CheckScriptPrivilege(int privilege);

/// A right by the names of its module and class, as add-ins ask: ("GLOBAL", "TESTING", 6). False for an unknown one.
bool HasPrivilege(const QString& moduleName, const QString& className, int privilege);

} // namespace VX

namespace DB {

enum EDbPrivilege : int { kDBP_SetBranchNo = 1, kDBP_ManageUsers = 2 };
bool DbRefusalDialog(int privilege, UR::ERefusalDlgType type = UR::kRD_Message);
void CheckDbPrivilege(const UR::AUserRights& rights, int privilege);

enum ERpliPrivilege : int { kRPP_SetStatus = 1, kRPP_SeeLog = 2 };
bool HasRpliPrivilege(int privilege);

} // namespace DB

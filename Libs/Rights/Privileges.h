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

    static const CUrUser& CurUser();
};

} // namespace UR

/// The rights of the current user. Each `Has...` only answers; each `Check...` raises `UR::XPrivilege`.
namespace VX {

/// A table's right also holds for the tables that it owns. With a dataset, the question is about its current row.
bool HasPrivilege(int classNo, UR::ETablePrivilege privilege, TDataSet* dataSet = nullptr);
void CheckPrivilege(int classNo, UR::ETablePrivilege privilege, TDataSet* dataSet = nullptr);

} // namespace VX

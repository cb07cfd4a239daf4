#pragma once

#include "Platform/Exception.h"

class TUDAC_Database;

namespace UDAC {

/// Lets the user complete the connection's login data, until they connect or the user cancels. After true the
/// connection holds them and is open. The database itself can only be changed with `mayChooseDatabase`.
bool OpenLoginDialog(TUDAC_Database& connection, bool mayChooseDatabase, int helpContext = 0);

} // namespace UDAC

namespace DB {

/// Shows an error below a text that says what has failed, which may be empty. `EAbort` is not shown.
void DB_ErrorMessageDlg(const std::exception& error, const QString& text = {});

} // namespace DB

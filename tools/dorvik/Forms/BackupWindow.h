#pragma once

#include "tools/dorvik/Database.h"

class TProgressDLG;

namespace DVK {

/// For the length of a scope, a progress window follows the backups of a client: a busy bar, the step or the table
/// that the service is at, and, for a local database, "Abbrechen". The window keeps the user away from the others,
/// so that nothing else reaches the client meanwhile.
class CBackupWindow {
public:
    /// The window must be prepared; it is started here.
    CBackupWindow(TProgressDLG& window, CDatabase& client);
    CBackupWindow(const CBackupWindow&) = delete;
    ~CBackupWindow();

    /// The line that the window shows of a line of the service's output.
    static QString StepOf(const QString& line);

private:
    TProgressDLG& fWindow;
    CDatabase& fClient;
};

} // namespace DVK

#pragma once

#include <Qt>

namespace BTL {

/// Shows a cursor for a scope. Does nothing on another thread, while suppressed, or when that cursor already shows.
class AHourGlassCursor {
public:
    AHourGlassCursor(Qt::CursorShape cursor, bool enable);
    AHourGlassCursor(const AHourGlassCursor&) = delete;
    ~AHourGlassCursor();

    // A progress window suppresses the scopes while it is shown, since the user may still cancel.
    static void BeginSuppress();
    static void EndSuppress();

private:
    bool fChanged = false;
};

/// The user has to wait.
class CHourGlassCursor : public AHourGlassCursor {
public:
    explicit CHourGlassCursor(bool enable = true) : AHourGlassCursor(Qt::WaitCursor, enable) {}
};

/// The desktop has no cursor of its own for waiting on a database.
using CHourGlassCursorSQLWait = CHourGlassCursor;

/// Work goes on, but the user may still click.
class CHourGlassCursorAppStart : public AHourGlassCursor {
public:
    explicit CHourGlassCursorAppStart(bool enable = true) : AHourGlassCursor(Qt::BusyCursor, enable) {}
};

} // namespace BTL

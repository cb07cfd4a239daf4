#pragma once

#include "DB/Database.h"

#include <chrono>
#include <exception>
#include <functional>
#include <memory>

class QThread;

namespace DB {

/// The user has stopped long work with "Abbrechen"; what it would have changed is as it was.
class XCancelled : public EAbort {};

/// How long work runs before a window tells that it runs and offers "Abbrechen".
extern std::chrono::milliseconds gLongWorkDelay;

/// Work on a connection of its own to the database of `database`, on a thread of its own, that runs beside this
/// thread from the start until `Wait`, so that this thread can read meanwhile on its own connection.
///
/// `work` may use nothing but the connection that it is given, which sees what is committed. Inside a transaction of
/// `database`, which may hold rows that nobody else sees yet, `work` runs on `database` itself, at once.
class CWorkBeside {
public:
    CWorkBeside(TUDAC_Database& database, std::function<void(TUDAC_Database&)> work);
    CWorkBeside(const CWorkBeside&) = delete;
    /// Has the engine stop the statement that runs, unless the work has ended, and waits for it to end.
    ~CWorkBeside();

    /// Waits for the work to end. Once this has waited `gLongWorkDelay`, a window shows `text` with a busy bar and
    /// "Abbrechen", and this thread handles events; the window keeps the user away from the others. "Abbrechen" has
    /// the engine stop the statement that runs, and this raises `XCancelled` once the work has ended. Any other
    /// failure of the work is raised here.
    void Wait(const QString& text);

private:
    struct CState;
    std::unique_ptr<CState> fState;
};

/// Runs `work` as `CWorkBeside` does, and waits for it.
void RunCancellable(TUDAC_Database& database, const QString& text, const std::function<void(TUDAC_Database&)>& work);

/// Runs `work` with `connection`, one of this thread's, on a thread of its own while this thread goes on: unlike
/// `CWorkBeside`, which makes a connection of its own there, the work then leaves the connection to this thread.
/// Meanwhile the connection belongs to that thread, so that what this thread's connections do (a change of the metadata
/// releases the statements of all of them) does not reach into its statements; once `work` has ended it belongs to this
/// thread again. The connection must have no owner, and nothing else may use it until `Wait` has returned.
class CWorkWithConnection {
public:
    CWorkWithConnection(TUDAC_Database& connection, std::function<void()> work);
    CWorkWithConnection(const CWorkWithConnection&) = delete;
    /// Waits for the work; a failure of it goes unheard.
    ~CWorkWithConnection();

    /// Until the work has ended and the connection is back.
    void Wait();
    /// Waits, and raises what the work has raised.
    void Finish();

private:
    std::exception_ptr fFailure;
    std::unique_ptr<QThread> fThread;
};

} // namespace DB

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

/// Runs `work` on a connection of its own to the database of `database`, on a thread of its own, and waits for it.
/// Once that has taken `gLongWorkDelay`, a window shows `text` with a busy bar and "Abbrechen", and this thread
/// handles events; the window keeps the user away from the others. "Abbrechen" has the engine stop the statement
/// that runs, and this raises `XCancelled` once `work` has ended. Any other failure of `work` is raised here.
///
/// `work` may use nothing but the connection that it is given, which sees what is committed. Inside a transaction of
/// `database`, which may hold rows that nobody else sees yet, `work` runs on `database` itself, here and at once.
void RunCancellable(TUDAC_Database& database, const QString& text, const std::function<void(TUDAC_Database&)>& work);

/// Runs `work` with `connection` on a thread of its own while this thread goes on. Meanwhile the connection belongs to
/// that thread, so that what this thread's connections do (a change of the metadata releases the statements of all of
/// them) does not reach into its statements; once `work` has ended it belongs to this thread again. The connection
/// must have no owner, and nothing else may use it until `Wait` has returned.
class CWorkAside {
public:
    CWorkAside(TUDAC_Database& connection, std::function<void()> work);
    CWorkAside(const CWorkAside&) = delete;
    /// Waits for the work; a failure of it goes unheard.
    ~CWorkAside();

    /// Until the work has ended and the connection is back.
    void Wait();
    /// Waits, and raises what the work has raised.
    void Finish();

private:
    std::exception_ptr fFailure;
    std::unique_ptr<QThread> fThread;
};

} // namespace DB

#pragma once

#include "DB/Database.h"

#include <chrono>
#include <functional>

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

} // namespace DB

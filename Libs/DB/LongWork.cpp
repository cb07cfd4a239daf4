#include "DB/LongWork.h"

#include "BTL/Controls/ProgressDialog.h"
#include "BTL/Cursor.h"
#include "DB/Engine/Status.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QThread>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace DB {

using namespace std::chrono_literals;

std::chrono::milliseconds gLongWorkDelay = 1000ms;

struct CWorkBeside::CState {
    std::thread Worker;
    std::exception_ptr Failure;
    std::mutex Mutex;
    std::condition_variable Ended;
    bool Done = false;
    bool Stopping = false;
    /// While the work runs on it. It is made on the work's thread, so that what it changes counts there.
    TUDAC_Database* Connection = nullptr;

    /// Whether the work has ended within `time`.
    bool WaitFor(std::chrono::milliseconds time) {
        std::unique_lock lock(Mutex);
        return Ended.wait_for(lock, time, [this] { return Done; });
    }
    /// Lets `Stop` reach the connection while the work runs on it; false where the work is to stop before it begins.
    bool Publish(TUDAC_Database* connection) {
        const std::lock_guard lock(Mutex);
        if (connection && Stopping)
            return false;
        Connection = connection;
        return true;
    }
    /// The work either sees that it is to stop before it begins, or its statement is stopped.
    void Stop() {
        const std::lock_guard lock(Mutex);
        Stopping = true;
        if (Connection)
            Connection->CancelOperation();
    }
};

CWorkBeside::CWorkBeside(TUDAC_Database& database, std::function<void(TUDAC_Database&)> work)
    : fState(std::make_unique<CState>()) {
    CState& state = *fState;
    if (database.InTransaction()) {
        try {
            work(database);
        } catch (...) {
            state.Failure = std::current_exception();
        }
        state.Done = true;
        return;
    }
    // The connection is made there, and the engine is not to be set up beside this thread (see `CWorkWithConnection`).
    Master();
    state.Worker = std::thread([&state, login = database.Login, work = std::move(work)] {
        try {
            TUDAC_Database connection;
            connection.Login = login;
            connection.Connect();
            if (state.Publish(&connection)) {
                const auto unpublish = qScopeGuard([&state] { state.Publish(nullptr); });
                work(connection);
            }
        } catch (...) {
            state.Failure = std::current_exception();
        }
        const std::lock_guard lock(state.Mutex);
        state.Done = true;
        state.Ended.notify_all();
    });
}

CWorkBeside::~CWorkBeside() {
    CState& state = *fState;
    if (!state.Worker.joinable())
        return;
    // Between two statements there is nothing to stop.
    for (state.Stop(); !state.WaitFor(20ms);)
        state.Stop();
    state.Worker.join();
}

void CWorkBeside::Wait(const QString& text) {
    CState& state = *fState;
    bool cancelled = false;
    if (state.Worker.joinable()) {
        const BTL::CHourGlassCursor wait;
        QElapsedTimer clock;
        clock.start();
        QElapsedTimer stopping;
        std::optional<BTL::CProgressDialog> window;
        while (!state.WaitFor(0ms)) {
            if (!window && clock.elapsed() >= gLongWorkDelay.count()) {
                window.emplace();
                window->Form().setWindowModality(Qt::ApplicationModal);
                window->Prepare(0, false, true, "Bitte warten", text);
                window->Form().SetProgressBar(true); // A bar without a maximum shows that work goes on.
                window->Start();
            }
            if (window && !cancelled && window->getUserCancel()) {
                cancelled = true;
                window->setText1("Wird abgebrochen ...");
                stopping.start();
                state.Stop();
            } else if (cancelled && stopping.elapsed() >= 200) {
                // Between two statements there was nothing to stop.
                stopping.start();
                state.Stop();
            }
            state.WaitFor(window ? 15ms : 5ms);
        }
        state.Worker.join();
    }
    if (cancelled)
        throw XCancelled();
    if (state.Failure)
        std::rethrow_exception(std::exchange(state.Failure, nullptr));
}

void RunCancellable(TUDAC_Database& database, const QString& text, const std::function<void(TUDAC_Database&)>& work) {
    CWorkBeside(database, work).Wait(text);
}

CWorkWithConnection::CWorkWithConnection(TUDAC_Database& connection, std::function<void()> work)
    : fThread(QThread::create([this, &connection, work = std::move(work), home = QThread::currentThread()] {
          try {
              work();
          } catch (...) {
              fFailure = std::current_exception();
          }
          connection.moveToThread(home);
      })) {
    // Setting up the engine writes the process's environment, which this thread reads meanwhile, as every font that
    // it loads does.
    Master();
    connection.moveToThread(fThread.get());
    fThread->start();
}

CWorkWithConnection::~CWorkWithConnection() {
    Wait();
}

void CWorkWithConnection::Wait() {
    fThread->wait();
}

void CWorkWithConnection::Finish() {
    Wait();
    if (fFailure)
        std::rethrow_exception(fFailure);
}

} // namespace DB

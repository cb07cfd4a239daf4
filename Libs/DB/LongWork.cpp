#include "DB/LongWork.h"

#include "BTL/Controls/ProgressDialog.h"
#include "BTL/Cursor.h"
#include "DB/Engine/Status.h"

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <optional>
#include <thread>

namespace DB {

using namespace std::chrono_literals;

std::chrono::milliseconds gLongWorkDelay = 1000ms;

void RunCancellable(TUDAC_Database& database, const QString& text, const std::function<void(TUDAC_Database&)>& work) {
    if (database.InTransaction())
        return work(database);

    TUDAC_Database connection;
    connection.Login = database.Login;
    connection.Connect();

    std::atomic<bool> done = false;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work(connection);
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
    });

    bool cancelled = false;
    {
        const BTL::CHourGlassCursor wait;
        QElapsedTimer clock;
        clock.start();
        QElapsedTimer stopping;
        std::optional<BTL::CProgressDialog> window;
        while (!done) {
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
                connection.CancelOperation();
            } else if (cancelled && stopping.elapsed() >= 200) {
                // Between two statements there was nothing to stop.
                stopping.start();
                connection.CancelOperation();
            }
            QThread::msleep(window ? 15 : 5);
        }
    }
    worker.join();

    if (cancelled)
        throw XCancelled();
    if (failure)
        std::rethrow_exception(failure);
}

CWorkAside::CWorkAside(TUDAC_Database& connection, std::function<void()> work)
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

CWorkAside::~CWorkAside() {
    Wait();
}

void CWorkAside::Wait() {
    fThread->wait();
}

void CWorkAside::Finish() {
    Wait();
    if (fFailure)
        std::rethrow_exception(fFailure);
}

} // namespace DB

#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

/// The permanent connection: a thread of its own that logs in to VX once and holds its connection, so that VX stays
/// while the caller's own connections come and go.
namespace VXC {

class CVX_Server;

class TVX_Thread {
public:
    TVX_Thread(const char* userName, const char* password, bool showMainForm);
    ~TVX_Thread();

    void Start();
    /// Waits, without a time limit, until the thread has released its connection and ended.
    void Stop();

private:
    void Execute();

    const std::string fUserName;
    const std::string fPassword;
    const bool fShowMainForm;
    std::unique_ptr<CVX_Server> fServer;
    std::mutex fLock;
    std::condition_variable fStopped;
    bool fStop = false;
    std::thread fThread;
};

/// 2 when the thread runs already, else 1.
int StartPermanentVX(const char* userName, const char* password, int showMainForm);
/// 0 when no thread runs, else 1.
int ReleasePermanentVX();

} // namespace VXC

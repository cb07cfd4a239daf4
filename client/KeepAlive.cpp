#include "client/KeepAlive.h"

#include "client/Server.h"

#include <utility>

namespace VXC {
namespace {

/// A thread that nobody released keeps running to the process's end; the library stays loaded for it.
TVX_Thread* gKeepAlive = nullptr;
std::mutex gSlotLock;

} // namespace

TVX_Thread::TVX_Thread(const char* userName, const char* password, bool showMainForm)
    : fUserName(userName ? userName : ""), fPassword(password ? password : ""), fShowMainForm(showMainForm) {}

TVX_Thread::~TVX_Thread() = default;

void TVX_Thread::Start() {
    if (!fThread.joinable())
        fThread = std::thread([this] { Execute(); });
}

void TVX_Thread::Stop() {
    {
        const std::lock_guard lock(fLock);
        fStop = true;
    }
    fStopped.notify_all();
    if (fThread.joinable())
        fThread.join();
}

void TVX_Thread::Execute() {
    fServer = std::make_unique<CVX_Server>(2);
    // A failed login is in the log; the thread holds its object all the same.
    fServer->StartVX(fUserName.c_str(), fPassword.c_str(), fShowMainForm ? 1 : 0);
    std::unique_lock lock(fLock);
    fStopped.wait(lock, [this] { return fStop; });
    fServer.reset();
}

int StartPermanentVX(const char* userName, const char* password, int showMainForm) {
    const std::lock_guard lock(gSlotLock);
    if (gKeepAlive)
        return 2;
    gKeepAlive = new TVX_Thread(userName, password, showMainForm != 0);
    gKeepAlive->Start();
    return 1;
}

int ReleasePermanentVX() {
    TVX_Thread* thread = nullptr;
    {
        const std::lock_guard lock(gSlotLock);
        thread = std::exchange(gKeepAlive, nullptr);
    }
    if (!thread)
        return 0;
    thread->Stop();
    delete thread;
    return 1;
}

} // namespace VXC

#pragma once

#include "client/VX_Client.h"

#include <cstdint>
#include <string>
#include <thread>

struct sd_bus;
struct sd_bus_message;

/// The connections of the library to VX's automation object on the session bus, and the rules by which a call finds
/// the connection of its thread.
namespace VXC {

/// One connection to VX. It connects at its first call; from then on VX counts it as a caller until it is released.
/// A connection is used by one thread at a time.
class CVX_Server {
public:
    /// The COM mode is recorded: -1 none, 2 apartment, else the flags of a free-threaded one.
    explicit CVX_Server(int comMode);
    virtual ~CVX_Server();
    CVX_Server(const CVX_Server&) = delete;

    void SetCoInitMode(int mode) { fComMode = mode; }
    int ComMode() const { return fComMode; }
    std::thread::id Owner() const { return fOwner; }

    /// Logs why the bus could not be reached.
    void LogComError(int error);
    /// Connects to the session bus, or logs why that failed.
    void CreateComObject();

    // -1 without a connection or when the call fails; else VX's answer.
    int StartVX(const char* userName, const char* password, int showMainForm);
    int IsVXReady();
    int DoCommandLine(const char* commandLine);
    int DoCommandLine64(const char* commandLine, std::int64_t* result);
    /// The caller's variant receives a copy of its own.
    int DoCommandLineEx(const char* commandLine, VX_VARIANT* result);
    /// With a text pointer, the kept XML answer takes VX's answer, and the pointer its characters.
    int DoXMLCommand2(const char* xmlCommand, const char** xmlResult);
    /// Leaves the bus; the next call connects again.
    int Release();

private:
    /// Calls the method with the texts as its arguments (and a number behind them for StartVX); null on failure.
    sd_bus_message* Call(const char* method, const char* signature, const char* first = nullptr,
                         const char* second = nullptr, int number = 0);

    sd_bus* fBus = nullptr;
    VX_VARIANT fResult{};
    int fComMode;
    std::thread::id fOwner;
};

/// The connection of the thread that loaded the library.
class CVX_MainServer : public CVX_Server {
public:
    using CVX_Server::CVX_Server;
};

CVX_Server& GetDefaultServer();
/// The calling thread's connection: the default one on the loading thread, else the one that START_VX took for it.
CVX_Server* FindThreadServer();
/// For START_VX: null when a start holds the slot already.
CVX_Server* AcquireThreadServer();
/// For a START_VX that has failed: empties the slot again. The default object keeps its connection, so that VX, which
/// ends with its last caller, stays for the retry.
void GiveBackThreadServer(CVX_Server* server);
/// For RELEASE_VX: -1 when the calling thread holds no start; else 1.
int ReleaseThreadServer();

/// A connection made by NEW_VX or NEW_VX_2, or the default one; null for an unknown handle.
CVX_Server* FromHandle(VX_HANDLE handle);
VX_HANDLE MakeHandle(int comMode);
/// -1 for an unknown handle.
int ReleaseHandle(VX_HANDLE handle);

/// Runs the call on the thread's connection, or on one made for this call alone; `own` tells which it was.
template <class Work>
int WithThreadServer(Work&& work, bool* own = nullptr) {
    CVX_Server* server = FindThreadServer();
    if (own)
        *own = server != nullptr;
    if (server)
        return work(*server);
    CVX_Server temporary(2);
    return work(temporary);
}

/// The answer of the last XML call that asked for one, on any thread.
const std::string& KeptXMLAnswer();

} // namespace VXC

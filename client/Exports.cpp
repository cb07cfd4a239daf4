// The exports for native and .NET callers. Each logs its call and its result, and lets no exception out.

#include "client/Exports.h"

#include "client/KeepAlive.h"
#include "client/Log.h"
#include "client/Process.h"
#include "client/Server.h"
#include "client/Text.h"

#include <cstring>
#include <mutex>
#include <optional>
#include <utility>

using namespace VXC;

extern "C" {
const VX_GUID LIBID_VX = {0x771822EF, 0x2EF9, 0x464C, {0x90, 0xE2, 0x48, 0x62, 0x6F, 0x53, 0xF1, 0x35}};
const VX_GUID IID_IVX_Main = {0xD676B71E, 0x0ACF, 0x427A, {0xA4, 0x0E, 0x23, 0xCC, 0xDE, 0xCD, 0xFA, 0x29}};
const VX_GUID CLSID_VX_Main = {0x82031DB1, 0x8955, 0x4731, {0x9A, 0xF6, 0x08, 0x12, 0x1F, 0x23, 0x31, 0xAB}};
}

namespace {

/// What the .NET exports hand out: the kept XML answer as UTF-16, made by the last of their calls that reached VX.
std::u16string gKeptUtf16Answer;
bool gHasDotNetAnswer = false;
std::mutex gDotNetLock;

int StartFrom(const char* label, const char* userName, const char* password, int showMainForm, int permanent) {
    CLog log(label);
    log << "UserName:";
    log.Text(userName) << " Password:";
    log.Password(password) << " ShowMainForm:" << showMainForm << " PermanentVX:" << permanent;
    return Guarded(log, -1, [&] {
        if (permanent != 0)
            StartPermanentVX(userName, password, showMainForm);
        CVX_Server* server = AcquireThreadServer();
        if (!server)
            return -1;
        const int result = server->StartVX(userName, password, showMainForm);
        // Only a start that got in holds the slot: a caller who retypes a wrong password must get in.
        if (result == -1)
            GiveBackThreadServer(server);
        return result;
    });
}

int IsThreadVXReady() {
    return WithThreadServer([](CVX_Server& server) { return server.IsVXReady(); });
}

int Simple(const char* label, int (*work)()) {
    CLog log(label);
    return Guarded(log, -1, work);
}

int StartProgram(const char* label, const char* programFile, const std::string& commandLine, bool wait) {
    CLog log(label);
    log.Text(programFile);
    return Guarded(log, -1, [&] { return SendCommandLineTo(Text(programFile), commandLine, wait); });
}

/// The command line of START_APP; empty when a text holds a quotation mark, which would end its value early.
std::optional<std::string> StartCommandLine(const char* userName, const char* password, int showMainForm) {
    std::string line = "-1";
    for (const auto& [name, value] : {std::pair{"-Username", userName}, std::pair{"-Password", password}}) {
        if (!value)
            continue;
        if (std::strchr(value, '"'))
            return std::nullopt;
        line += std::string(" ") + name + " \"" + value + "\" ";
    }
    if (showMainForm == 0)
        line += " -HideMainForm ";
    return line;
}

int StartApp(const std::string& programFile, const std::string& commandLine, CLog& log) {
    const int result = Guarded(log, -1, [&] { return SendCommandLineTo(programFile, commandLine, false); });
    RememberedProgramFile() = programFile;
    return result;
}

int XMLCommand(const char* xmlCommand, const char** xmlResult) {
    bool own = false;
    const int result = WithThreadServer(
        [&](CVX_Server& server) {
            CLog(own ? "DO_XML_COMMAND (SV*):" : "DO_XML_COMMAND (SV.):").CommandLine(xmlCommand);
            return server.DoXMLCommand2(xmlCommand, xmlResult);
        },
        &own);
    return result;
}

VX_HANDLE NewServer(CLog& log, int comMode) {
    VX_HANDLE handle = nullptr;
    try {
        handle = MakeHandle(comMode);
    } catch (const std::exception& error) {
        log.Failure(error.what());
    }
    log.Result(reinterpret_cast<std::intptr_t>(handle));
    return handle;
}

/// Runs an XML call; the caller's text pointer takes the answer only when the call gives one, and keeps what it held
/// when VX cannot be reached. The answer is logged behind the command.
template <class Work>
int AnswerXML(CLog& log, const char** xmlResult, Work&& work) {
    const char* answer = nullptr;
    const int result = work(xmlResult ? &answer : nullptr);
    if (answer) {
        *xmlResult = answer;
        log << " -> " << answer;
    }
    return result;
}

} // namespace

namespace VXC {

int Guarded(CLog& log, int failure, const std::function<int()>& work) noexcept {
    int result = failure;
    try {
        result = work();
    } catch (const std::exception& error) {
        log.Failure(error.what());
    } catch (...) {
        log.Failure("Unbekannter Fehler");
    }
    log.Result(result);
    return result;
}

} // namespace VXC

extern "C" {

VX_HANDLE GET_MAIN_VX(void) {
    CLog log("GET_MAIN_VX");
    VX_HANDLE handle = &GetDefaultServer();
    log.Result(reinterpret_cast<std::intptr_t>(handle));
    return handle;
}

VX_HANDLE NEW_VX(void) {
    CLog log("NEW_VX");
    return NewServer(log, 2);
}

VX_HANDLE NEW_VX_2(int comMode) {
    CLog log("NEW_VX_2");
    log << comMode;
    return NewServer(log, comMode);
}

int START_VX_2(VX_HANDLE handle, const char* userName, const char* password, int showMainForm, int permanent) {
    CLog log("START_VX_2");
    log << "Handle:" << handle << " UserName:";
    log.Text(userName) << " Password:";
    log.Password(password) << " ShowMainForm:" << showMainForm << " PermanentVX:" << permanent;
    return Guarded(log, -1, [&] {
        if (permanent != 0)
            StartPermanentVX(userName, password, showMainForm);
        CVX_Server* server = FromHandle(handle);
        return server ? server->StartVX(userName, password, showMainForm) : -1;
    });
}

int RELEASE_VX_2(VX_HANDLE handle) {
    CLog log("RELEASE_VX_2");
    log << "Handle:" << handle;
    return Guarded(log, -1, [&] { return ReleaseHandle(handle); });
}

int IS_VX_READY_2(VX_HANDLE handle) {
    CLog log("IS_VX_READY_2");
    log << "Handle:" << handle;
    return Guarded(log, -1, [&] {
        CVX_Server* server = FromHandle(handle);
        return server ? server->IsVXReady() : -1;
    });
}

int DO_COMMAND_LINE_2(VX_HANDLE handle, const char* commandLine) {
    CLog log("DO_COMMAND_LINE_2");
    log << "Handle:" << handle << "CommandLine";
    log.CommandLine(commandLine);
    return Guarded(log, -1, [&] {
        CVX_Server* server = FromHandle(handle);
        return server ? server->DoCommandLine(commandLine) : -1;
    });
}

int DO_COMMAND_LINE_64_2(VX_HANDLE handle, const char* commandLine, int64_t* result) {
    CLog log("DO_COMMAND_LINE_64_2");
    log << "Handle:" << handle << "CommandLine";
    log.CommandLine(commandLine);
    return Guarded(log, -1, [&] {
        CVX_Server* server = FromHandle(handle);
        return server ? server->DoCommandLine64(commandLine, result) : -1;
    });
}

int DO_COMMAND_LINE_EX_2(VX_HANDLE handle, const char* commandLine, VX_VARIANT* result) {
    CLog log("DO_COMMAND_LINE_EX_2");
    log << "Handle:" << handle << "CommandLine";
    log.CommandLine(commandLine);
    return Guarded(log, -1, [&] {
        CVX_Server* server = FromHandle(handle);
        return server ? server->DoCommandLineEx(commandLine, result) : -1;
    });
}

int DO_XML_COMMAND_2(VX_HANDLE handle, const char* xmlCommand, const char** xmlResult) {
    CLog log("DO_XML_COMMAND_2");
    log << "Handle:" << handle << "XML_Command";
    log.Text(xmlCommand);
    return Guarded(log, -1, [&] {
        CVX_Server* server = FromHandle(handle);
        return server ? AnswerXML(log, xmlResult,
                                  [&](const char** answer) { return server->DoXMLCommand2(xmlCommand, answer); })
                      : -1;
    });
}

int REGSERVER(const char* programFile) {
    return StartProgram("REGSERVER", programFile, "/regserver", true);
}

int INITIALIZE(const char* programFile) {
    return StartProgram("INITIALIZE", programFile, "-Initialize", true);
}

int START_VX_DEFAULT(void) {
    return START_VX("", "", -1, 0);
}

int START_VX(const char* userName, const char* password, int showMainForm, int permanent) {
    return StartFrom("START_VX:", userName, password, showMainForm, permanent);
}

int RELEASE_VX(void) {
    return Simple("RELEASE_VX", ReleaseThreadServer);
}

int RELEASE_PERMANENT_VX(void) {
    return Simple("RELEASE_PERMANENT_VX", ReleasePermanentVX);
}

int IS_VX_READY(void) {
    return Simple("IS_VX_READY", IsThreadVXReady);
}

int START(const char* programFile, const char* userName, const char* password, int showMainForm) {
    CLog log("START");
    log << " ApplicationFile: ";
    log.Text(programFile) << " UserName: ";
    log.Text(userName) << " Password: ";
    log.Password(password) << " ShowMainForm: " << showMainForm;
    return Guarded(log, -1, [&] { return START_APP(programFile, userName, password, showMainForm); });
}

int START_APP(const char* programFile, const char* userName, const char* password, int showMainForm) {
    CLog log("START_APP");
    log << "ApplicationFile:";
    log.Text(programFile) << " UserName:";
    log.Text(userName) << " Password:";
    log.Password(password) << " ShowMainForm:" << showMainForm;
    const auto line = StartCommandLine(userName, password, showMainForm);
    if (!line) {
        log.Failure("Benutzername und Kennwort dürfen kein Anführungszeichen enthalten.").Result(-1);
        return -1;
    }
    const int result = StartApp(Text(programFile), *line, log);
    return result;
}

int START_APPA(const char* programFile, const char* commandLine) {
    CLog log("START_APPA");
    log << "ApplicationFile:";
    log.Text(programFile) << " CommandLine:";
    log.CommandLine(commandLine);
    return StartApp(Text(programFile), Text(commandLine), log);
}

int START_APPW(const char16_t* programFile, const char16_t* commandLine) {
    const std::string file = programFile ? ToUtf8(programFile) : "";
    const std::string line = commandLine ? ToUtf8(commandLine) : "";
    CLog log("START_APPW");
    log << "ApplicationFile:";
    log.Text(programFile ? file.c_str() : nullptr) << " CommandLine:";
    log.CommandLine(commandLine ? line.c_str() : nullptr);
    return StartApp(file, line, log);
}

int TERMINATE_APP(void) {
    CLog log("TERMINATE_APP");
    return Guarded(log, -1, [] {
        std::string file = std::exchange(RememberedProgramFile(), {});
        return file.empty() ? -2 : SendCommandLineTo(file, "-1 -CMD( -TerminateApp )", false);
    });
}

int IS_APP_RUNNING(void) {
    return Simple("IS_APP_RUNNING", [] { return int(IsAppRunning()); });
}

int IS_APP_READY(void) {
    const std::string file = RememberedProgramFile();
    const bool running = !file.empty() && IS_APP_RUNNING() == 1;
    std::string failure;
    int result = 0;
    try {
        if (running)
            result = SendCommandLineTo(file, "-IsReady", true);
    } catch (const std::exception& error) {
        failure = error.what();
        result = -1;
    }
    CLog log("IS_APP_READY");
    if (!failure.empty())
        log.Failure(failure);
    log.Result(result);
    return result;
}

int DO_COMMAND_LINE(const char* commandLine) {
    CLog log("DO_COMMAND_LINE:");
    log.CommandLine(commandLine);
    return Guarded(log, -1, [&] {
        return WithThreadServer([&](CVX_Server& server) { return server.DoCommandLine(commandLine); });
    });
}

int DO_COMMAND_LINE_64(const char* commandLine, int64_t* result) {
    CLog log("DO_COMMAND_LINE_64:");
    log.CommandLine(commandLine);
    return Guarded(log, -1, [&] {
        return WithThreadServer([&](CVX_Server& server) { return server.DoCommandLine64(commandLine, result); });
    });
}

int DO_COMMAND_LINE_EX(const char* commandLine, VX_VARIANT* result) {
    CLog log("DO_COMMAND_LINE_EX");
    log.CommandLine(commandLine);
    return Guarded(log, -1, [&] {
        return WithThreadServer([&](CVX_Server& server) { return server.DoCommandLineEx(commandLine, result); });
    });
}

int DO_XML_COMMAND_NR(const char* xmlCommand) {
    return DO_XML_COMMAND(xmlCommand, nullptr);
}

int DO_XML_COMMAND(const char* xmlCommand, const char** xmlResult) {
    CLog log;
    return Guarded(log, -1, [&] {
        return AnswerXML(log, xmlResult, [&](const char** answer) { return XMLCommand(xmlCommand, answer); });
    });
}

int _START_VX_CS(const char* userName, const char* password, int showMainForm, int permanent) {
    return StartFrom("START_VX_CS: ", userName, password, showMainForm, permanent);
}

int _RELEASE_VX_CS(void) {
    return Simple("RELEASE_VX_CS", ReleaseThreadServer);
}

int _RELEASE_PERMANENT_VX_CS(void) {
    return Simple("RELEASE_PERMANENT_VX_CS", ReleasePermanentVX);
}

int _IS_VX_READY_CS(void) {
    return Simple("IS_VX_READY_CS", IsThreadVXReady);
}

int _DO_XML_COMMAND_CS(const char* xmlCommand, const char16_t** xmlResult) {
    const std::string command = Text(xmlCommand);
    try {
        bool own = false;
        const char* answer = nullptr;
        const int result = WithThreadServer(
            [&](CVX_Server& server) {
                CLog(own ? "DO_XML_COMMAND_CS (*):" : "DO_XML_COMMAND_CS (.):") << command;
                return server.DoXMLCommand2(command.c_str(), &answer);
            },
            &own);
        CLog().Result(result);
        const std::lock_guard lock(gDotNetLock);
        gHasDotNetAnswer = gHasDotNetAnswer || answer;
        if (gHasDotNetAnswer) {
            gKeptUtf16Answer = ToUtf16(KeptXMLAnswer());
            if (xmlResult)
                *xmlResult = gKeptUtf16Answer.c_str();
            CLog() << " -> " << ToUtf8(gKeptUtf16Answer);
            CLog(", Size: ") << std::int64_t(gKeptUtf16Answer.size());
        }
        return result;
    } catch (const std::exception& error) {
        CLog().Failure(error.what()).Result(-1);
        return -1;
    }
}

int _DO_XML_COMMAND1_CS(const char* xmlCommand, int* length) {
    const char16_t* answer = nullptr;
    const int result = _DO_XML_COMMAND_CS(xmlCommand, &answer);
    if (length) {
        const std::lock_guard lock(gDotNetLock);
        *length = answer ? int(gKeptUtf16Answer.size()) : 0;
    }
    return result;
}

int _GET_XML_RESULT_CS(char16_t** buffer) {
    // The answer whose length the caller was told, even if a native XML call has come between.
    const std::lock_guard lock(gDotNetLock);
    if (!gHasDotNetAnswer || !buffer || !*buffer)
        return 0;
    std::memcpy(*buffer, gKeptUtf16Answer.c_str(), (gKeptUtf16Answer.size() + 1) * sizeof(char16_t));
    return int(gKeptUtf16Answer.size());
}

} // extern "C"

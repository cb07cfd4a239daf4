#include "client/Server.h"

#include "client/Log.h"

#include <systemd/sd-bus.h>

#include <cstring>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace VXC {
namespace {

constexpr char kService[] = "org.praximo.VX";
constexpr char kObject[] = "/VX_Main";
constexpr char kInterface[] = "org.praximo.IVX_Main";
/// The answer of a program that ends: the same call, sent again, reaches the one that serves the name now.
constexpr char kErrorEnding[] = "org.praximo.VX.Error.Ending";
constexpr int kEndingRetries = 3;

/// Guards the start slot, the handles and the kept XML answer; never held during a call to VX.
std::mutex gStateLock;
CVX_MainServer gDefaultServer(-1);
CVX_Server* gStartSlot = nullptr;
std::set<CVX_Server*> gHandles;
std::string gKeptXMLAnswer;

/// Reads an answer "(qv)" into a variant; false when it has another form.
bool ReadVariant(sd_bus_message* message, VX_VARIANT& value);

char* CopyText(const char* text) {
    const size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(size));
    if (copy)
        std::memcpy(copy, text, size);
    return copy;
}

/// The value inside the variant, which its type code says how to take.
bool ReadValue(sd_bus_message* message, char type, VX_VARIANT& value) {
    switch (type) {
    case 's': {
        const char* text = nullptr;
        if (sd_bus_message_read_basic(message, 's', &text) < 0)
            return false;
        if (value.vt == VX_VT_BSTR)
            value.bstrVal = CopyText(text);
        return true;
    }
    case 'b': {
        int flag = 0;
        if (sd_bus_message_read_basic(message, 'b', &flag) < 0)
            return false;
        value.boolVal = flag ? -1 : 0;
        return true;
    }
    case 'y':
        return sd_bus_message_read_basic(message, 'y', &value.bVal) >= 0;
    case 'n': {
        std::int16_t number = 0;
        if (sd_bus_message_read_basic(message, 'n', &number) < 0)
            return false;
        if (value.vt == VX_VT_I1)
            value.cVal = std::int8_t(number);
        else
            value.iVal = number;
        return true;
    }
    case 'q':
        return sd_bus_message_read_basic(message, 'q', &value.uiVal) >= 0;
    case 'i':
        return sd_bus_message_read_basic(message, 'i', &value.lVal) >= 0;
    case 'u':
        return sd_bus_message_read_basic(message, 'u', &value.ulVal) >= 0;
    case 'x':
        return sd_bus_message_read_basic(message, 'x', &value.llVal) >= 0;
    case 't':
        return sd_bus_message_read_basic(message, 't', &value.ullVal) >= 0;
    case 'd': {
        double number = 0;
        if (sd_bus_message_read_basic(message, 'd', &number) < 0)
            return false;
        if (value.vt == VX_VT_R4)
            value.fltVal = float(number);
        else
            value.dblVal = number;
        return true;
    }
    default:
        return sd_bus_message_skip(message, nullptr) >= 0;
    }
}

bool ReadArray(sd_bus_message* message, const char* contents, VX_VARIANT& value) {
    if (std::strcmp(contents, "ay") == 0) {
        const void* bytes = nullptr;
        size_t size = 0;
        if (sd_bus_message_read_array(message, 'y', &bytes, &size) < 0)
            return false;
        value.parray.data = std::malloc(size ? size : 1);
        if (value.parray.data && size)
            std::memcpy(value.parray.data, bytes, size);
        value.parray.count = value.parray.data ? size : 0;
        return true;
    }
    if (sd_bus_message_enter_container(message, 'a', "v") < 0)
        return false;
    std::vector<VX_VARIANT> items;
    while (sd_bus_message_enter_container(message, 'v', "(qv)") > 0) {
        VX_VARIANT item{};
        const bool read = ReadVariant(message, item);
        items.push_back(item);
        if (!read || sd_bus_message_exit_container(message) < 0)
            break;
    }
    sd_bus_message_exit_container(message);
    value.parray.data = std::malloc(items.empty() ? 1 : items.size() * sizeof(VX_VARIANT));
    if (value.parray.data && !items.empty())
        std::memcpy(value.parray.data, items.data(), items.size() * sizeof(VX_VARIANT));
    value.parray.count = value.parray.data ? items.size() : 0;
    return true;
}

bool ReadVariant(sd_bus_message* message, VX_VARIANT& value) {
    value = {};
    std::uint16_t type = 0;
    if (sd_bus_message_enter_container(message, 'r', "qv") < 0 || sd_bus_message_read_basic(message, 'q', &type) < 0)
        return false;
    char kind = 0;
    const char* contents = nullptr;
    if (sd_bus_message_peek_type(message, &kind, &contents) < 0 || kind != 'v' ||
        sd_bus_message_enter_container(message, 'v', contents) < 0)
        return false;
    value.vt = type;
    const bool read = contents[0] == 'a' ? ReadArray(message, contents, value) : ReadValue(message, contents[0], value);
    sd_bus_message_exit_container(message);
    sd_bus_message_exit_container(message);
    return read;
}

/// A copy of its own, as the caller receives it.
VX_VARIANT CopyVariant(const VX_VARIANT& value) {
    VX_VARIANT copy = value;
    if (value.vt == VX_VT_BSTR && value.bstrVal) {
        copy.bstrVal = CopyText(value.bstrVal);
    } else if (value.vt == (VX_VT_ARRAY | VX_VT_UI1)) {
        copy.parray.data = std::malloc(value.parray.count ? value.parray.count : 1);
        if (copy.parray.data)
            std::memcpy(copy.parray.data, value.parray.data, value.parray.count);
    } else if (value.vt == (VX_VT_ARRAY | VX_VT_VARIANT)) {
        auto* items =
            static_cast<VX_VARIANT*>(std::malloc((value.parray.count ? value.parray.count : 1) * sizeof(VX_VARIANT)));
        for (size_t index = 0; items && index < value.parray.count; ++index)
            items[index] = CopyVariant(static_cast<const VX_VARIANT*>(value.parray.data)[index]);
        copy.parray.data = items;
    }
    return copy;
}

bool IsThreadOf(const CVX_Server* server) {
    return server && server->Owner() == std::this_thread::get_id();
}

} // namespace

CVX_Server::CVX_Server(int comMode) : fComMode(comMode), fOwner(std::this_thread::get_id()) {
    SetCoInitMode(comMode);
}

CVX_Server::~CVX_Server() {
    Release();
    VX_VariantClear(&fResult);
    if (fComMode != -1 && fOwner != std::this_thread::get_id())
        CLog().Failure("Unexpected CoUninitialize. Invalid thread.");
}

void CVX_Server::LogComError(int error) {
    std::string text = error ? std::strerror(error < 0 ? -error : error) : "";
    if (text.empty())
        text = "Don't no why COM server object is not installed!";
    CLog().Failure(text);
}

void CVX_Server::CreateComObject() {
    const int result = sd_bus_open_user(&fBus);
    if (result >= 0)
        return;
    fBus = nullptr;
    LogComError(result);
    CLog().Failure("Could not create COM server object!");
}

int CVX_Server::Release() {
    if (fBus)
        fBus = sd_bus_flush_close_unref(fBus);
    return 1;
}

sd_bus_message* CVX_Server::Call(const char* method, const char* signature, const char* first, const char* second,
                                 int number) {
    if (!fBus)
        CreateComObject();
    if (!fBus)
        return nullptr;
    const auto compose = [&](sd_bus_message*& message) {
        int result = sd_bus_message_new_method_call(fBus, &message, kService, kObject, kInterface, method);
        if (result >= 0 && std::strcmp(signature, "ssi") == 0)
            result = sd_bus_message_append(message, "ssi", first, second, number);
        else if (result >= 0 && std::strcmp(signature, "s") == 0)
            result = sd_bus_message_append(message, "s", first);
        return result;
    };
    sd_bus_message* call = nullptr;
    sd_bus_message* reply = nullptr;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    int result = compose(call);
    // Without a time limit: VX may be waiting for its user. When VX ends meanwhile, the bus answers with an error.
    for (int attempt = 0; result >= 0; ++attempt) {
        result = sd_bus_call(fBus, call, UINT64_MAX, &error, &reply);
        if (result >= 0 || attempt == kEndingRetries || !sd_bus_error_has_name(&error, kErrorEnding))
            break;
        sd_bus_error_free(&error);
        // A sent message is sealed: the call goes again as a new one.
        call = sd_bus_message_unref(call);
        result = compose(call);
    }
    sd_bus_message_unref(call);
    if (result < 0) {
        CLog().Failure(error.message ? std::string(error.name) + ": " + error.message
                                     : std::string(std::strerror(-result)));
        reply = sd_bus_message_unref(reply);
    }
    sd_bus_error_free(&error);
    return reply;
}

/// The int that begins every answer; -1 without an answer.
static int ReadResult(sd_bus_message* reply) {
    std::int32_t result = -1;
    if (!reply || sd_bus_message_read_basic(reply, 'i', &result) < 0)
        return -1;
    return result;
}

int CVX_Server::StartVX(const char* userName, const char* password, int showMainForm) {
    sd_bus_message* reply = Call("StartVX", "ssi", userName ? userName : "", password ? password : "", showMainForm);
    const int result = ReadResult(reply);
    sd_bus_message_unref(reply);
    return result;
}

int CVX_Server::IsVXReady() {
    sd_bus_message* reply = Call("IsVXReady", "");
    const int result = ReadResult(reply);
    sd_bus_message_unref(reply);
    return result;
}

int CVX_Server::DoCommandLine(const char* commandLine) {
    sd_bus_message* reply = Call("DoCommandLine", "s", commandLine ? commandLine : "");
    const int result = ReadResult(reply);
    sd_bus_message_unref(reply);
    return result;
}

int CVX_Server::DoCommandLine64(const char* commandLine, std::int64_t* value) {
    sd_bus_message* reply = Call("DoCommandLine64", "s", commandLine ? commandLine : "");
    int result = ReadResult(reply);
    std::int64_t answer = 0;
    if (reply) {
        if (sd_bus_message_read_basic(reply, 'x', &answer) < 0)
            result = -1;
        else if (value)
            *value = answer;
    }
    sd_bus_message_unref(reply);
    return result;
}

int CVX_Server::DoCommandLineEx(const char* commandLine, VX_VARIANT* value) {
    sd_bus_message* reply = Call("DoCommandLineEx", "s", commandLine ? commandLine : "");
    int result = ReadResult(reply);
    if (reply) {
        VX_VariantClear(&fResult);
        if (!ReadVariant(reply, fResult))
            result = -1;
        else if (value) {
            VX_VariantClear(value);
            *value = CopyVariant(fResult);
        }
    }
    sd_bus_message_unref(reply);
    return result;
}

int CVX_Server::DoXMLCommand2(const char* xmlCommand, const char** xmlResult) {
    sd_bus_message* reply = Call("DoXMLCommand2", "s", xmlCommand ? xmlCommand : "");
    int result = ReadResult(reply);
    if (reply) {
        VX_VariantClear(&fResult);
        if (!ReadVariant(reply, fResult))
            result = -1;
        if (xmlResult) {
            const std::lock_guard lock(gStateLock);
            const bool isText = (fResult.vt == VX_VT_BSTR || fResult.vt == 256) && fResult.bstrVal;
            gKeptXMLAnswer = isText ? fResult.bstrVal : "";
            *xmlResult = gKeptXMLAnswer.c_str();
        }
    }
    sd_bus_message_unref(reply);
    return result;
}

CVX_Server& GetDefaultServer() {
    return gDefaultServer;
}

CVX_Server* FindThreadServer() {
    if (IsThreadOf(&gDefaultServer))
        return &gDefaultServer;
    const std::lock_guard lock(gStateLock);
    return IsThreadOf(gStartSlot) ? gStartSlot : nullptr;
}

CVX_Server* AcquireThreadServer() {
    const std::lock_guard lock(gStateLock);
    if (gStartSlot)
        return nullptr;
    if (IsThreadOf(&gDefaultServer)) {
        gDefaultServer.SetCoInitMode(2);
        gStartSlot = &gDefaultServer;
    } else {
        gStartSlot = new CVX_Server(2);
    }
    return gStartSlot;
}

void GiveBackThreadServer(CVX_Server* server) {
    {
        const std::lock_guard lock(gStateLock);
        if (gStartSlot != server)
            return;
        gStartSlot = nullptr;
    }
    if (server != &gDefaultServer)
        delete server;
}

int ReleaseThreadServer() {
    CVX_Server* server = nullptr;
    {
        const std::lock_guard lock(gStateLock);
        if (!IsThreadOf(gStartSlot))
            return -1;
        server = std::exchange(gStartSlot, nullptr);
    }
    const int result = server->Release();
    if (server != &gDefaultServer)
        delete server;
    return result;
}

CVX_Server* FromHandle(VX_HANDLE handle) {
    auto* server = static_cast<CVX_Server*>(handle);
    if (server == &gDefaultServer)
        return server;
    const std::lock_guard lock(gStateLock);
    return gHandles.contains(server) ? server : nullptr;
}

VX_HANDLE MakeHandle(int comMode) {
    auto* server = new CVX_Server(comMode);
    const std::lock_guard lock(gStateLock);
    gHandles.insert(server);
    return server;
}

int ReleaseHandle(VX_HANDLE handle) {
    auto* server = static_cast<CVX_Server*>(handle);
    if (!server)
        return 1;
    if (server == &gDefaultServer)
        return server->Release();
    {
        const std::lock_guard lock(gStateLock);
        if (!gHandles.erase(server))
            return -1;
    }
    delete server;
    return 1;
}

const std::string& KeptXMLAnswer() {
    return gKeptXMLAnswer;
}

} // namespace VXC

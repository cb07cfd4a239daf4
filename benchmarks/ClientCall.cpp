#include "benchmarks/support/Benchmark.h"
#include "client/VX_Client.h"
#include "tests/client/Bus.h"
#include "tests/support/Database.h"
#include "tests/support/Installation.h"

#include <systemd/sd-bus.h>

#include <stdexcept>

namespace {

constexpr int kCalls = 200;

/// The least that a call to VX costs: a ping that the bus library of VX answers by itself.
void PingVX(sd_bus* bus) {
    for (int call = 0; call < kCalls; ++call) {
        sd_bus_error error = SD_BUS_ERROR_NULL;
        sd_bus_message* reply = nullptr;
        const int result = sd_bus_call_method(bus, "org.praximo.VX", "/VX_Main", "org.freedesktop.DBus.Peer", "Ping",
                                              &error, &reply, "");
        sd_bus_message_unref(reply);
        sd_bus_error_free(&error);
        if (result < 0)
            throw std::runtime_error("VX does not answer the ping");
    }
}

void AskWhetherVXIsReady() {
    for (int call = 0; call < kCalls; ++call)
        if (DO_COMMAND_LINE("-IsReady") != 1)
            throw std::runtime_error("VX is not ready");
}

const Bench::CBenchmark kClientCall("client-call", 2.0, [] {
    Test::InstallDatabases();
    Test::LeaveOutAddIns();
    Test::CSessionBus session;
    if (REGSERVER(Test::InstallationPath("Bin/VX").toUtf8()) != 0 || IS_VX_READY() != 1)
        throw std::runtime_error("VX does not start on the bus");
    sd_bus* bus = nullptr;
    if (sd_bus_open_user(&bus) < 0)
        throw std::runtime_error("no bus");
    const Bench::CResult result{.Ours = Bench::Milliseconds(AskWhetherVXIsReady),
                                .Floor = Bench::Milliseconds([&] { PingVX(bus); })};
    sd_bus_flush_close_unref(bus);
    return result;
});

} // namespace

// The development backend for manual play: the tests' stateful backend on 127.0.0.1, until
// Ctrl-C, with the server configuration "NetworkConfig" and the coupon "WELCOME01" (50 gems).
// Point the game at it with the address it prints:
//
//     velmora_dev_server --port 8765 &
//     tools/play.sh --backend http://127.0.0.1:8765/api --script -
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "support/LoopbackServer.hpp"
#include "support/StatefulBackend.hpp"

namespace {

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int)
{
    g_stop = 1;
}

} // namespace

int main(int argc, char** argv)
{
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || value < 0 || value > 65535) {
                std::fputs("--port needs a number from 0 to 65535\n", stderr);
                return 2;
            }
            port = static_cast<int>(value);
        } else if (arg == "--help" || arg == "-h") {
            std::puts("usage: velmora_dev_server [--port N]\n"
                      "  Serves the development backend on 127.0.0.1 (port N, default: any free port) until Ctrl-C.");
            return 0;
        } else {
            std::fprintf(stderr, "unknown option: %s\n", arg.c_str());
            return 2;
        }
    }
    Testing::LoopbackServer server(port);
    if (server.Port() == 0) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    Testing::StatefulBackend backend(server);
    // Something to fetch and redeem in manual play.
    backend.SetConfig("NetworkConfig", R"({"MaxNumberOfFriends":25})");
    backend.SetCoupon("WELCOME01", R"({"3":50})");
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("Serving the development backend at %s\n", backend.BaseUrl().c_str());
    std::fflush(stdout);
    while (!g_stop)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::printf("Served %zu requests\n", server.RequestCount());
    return 0;
}

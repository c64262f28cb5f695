#pragma once
// A bare TCP listener on 127.0.0.1 that keeps the head of each HTTP request exactly as it came
// (request line and header lines in order) and answers 200 "ok": for checking what goes on the
// wire where cpp-httplib would reorder or drop it (header order, empty headers).
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Testing {

class RawCaptureServer {
public:
    RawCaptureServer();
    ~RawCaptureServer();
    RawCaptureServer(const RawCaptureServer&) = delete;
    RawCaptureServer& operator=(const RawCaptureServer&) = delete;

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }
    // The header lines of each request so far (without the request line), in order.
    std::vector<std::vector<std::string>> HeaderLines() const;

private:
    void Serve();

    int _listener = -1;
    int _port = 0;
    mutable std::mutex _mutex;
    std::vector<std::vector<std::string>> _heads;
    std::thread _thread;
};

} // namespace Testing

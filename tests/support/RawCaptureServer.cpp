/*
 * Accepts loopback connections one at a time on a background thread and keeps the header lines of
 * each request. The constructor opens the listener and starts the thread, which runs Serve until
 * the destructor shuts the listener down. Serve appends to _heads and HeaderLines copies it, both
 * under _mutex.
 */
#include "support/RawCaptureServer.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sstream>

namespace Testing {

RawCaptureServer::RawCaptureServer()
{
    _listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname reads it back for BaseUrl.
    address.sin_port = 0;
    ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::listen(_listener, 8);
    socklen_t length = sizeof(address);
    ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    _thread = std::thread([this] { Serve(); });
}

RawCaptureServer::~RawCaptureServer()
{
    ::shutdown(_listener, SHUT_RDWR);
    ::close(_listener);
    // Serve uses _mutex and _heads, so the thread has to end before the members go.
    _thread.join();
}

std::vector<std::vector<std::string>> RawCaptureServer::HeaderLines() const
{
    std::lock_guard lock(_mutex);
    return _heads;
}

void RawCaptureServer::Serve()
{
    for (;;) {
        pollfd waiting{_listener, POLLIN, 0};
        if (::poll(&waiting, 1, 100) < 0 || (waiting.revents & (POLLERR | POLLNVAL | POLLHUP)))
            return;
        if (!(waiting.revents & POLLIN))
            continue;
        const int connection = ::accept(_listener, nullptr, nullptr);
        if (connection < 0)
            return;
        std::string head;
        char buffer[4096];
        // A head may arrive in pieces. Two seconds of silence or a closed connection ends the
        // wait, and what came so far is still recorded.
        while (head.find("\r\n\r\n") == std::string::npos) {
            pollfd readable{connection, POLLIN, 0};
            if (::poll(&readable, 1, 2000) <= 0)
                break;
            const ssize_t got = ::recv(connection, buffer, sizeof(buffer), 0);
            if (got <= 0)
                break;
            head.append(buffer, static_cast<std::size_t>(got));
        }
        std::vector<std::string> lines;
        std::istringstream stream(head.substr(0, head.find("\r\n\r\n")));
        std::string line;
        std::getline(stream, line); // the request line
        while (std::getline(stream, line)) {
            // getline splits at the line feed, which leaves the carriage return behind.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
        {
            std::lock_guard lock(_mutex);
            _heads.push_back(std::move(lines));
        }
        static constexpr char ANSWER[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        ::send(connection, ANSWER, sizeof(ANSWER) - 1, MSG_NOSIGNAL);
        ::close(connection);
    }
}

} // namespace Testing

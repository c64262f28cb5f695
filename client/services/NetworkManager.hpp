#pragma once
// The client's transport of backend requests over the HTTP client: each request becomes one
// exchange (GET with its query, or POST with its url-encoded form), its answer is read as the
// envelope on the main thread, feeds the server clock, shows a server alert or completes the
// request. Delayed sends wait in a list that Loop releases by server time while the game plays.
//
// Wire rules: query and form values are percent-encoded (RFC 3986 unreserved characters kept,
// UTF-8 as %XX, a space as %20); names go as they are. A parameter name given twice, or a header
// value with CR, LF or NUL, fails the request unsent (its callback gets none).
//
// Log lines: the method, path, status and byte count of each exchange; a development build adds
// the bodies cut at 4 KB, with the "save" and statistics fields replaced by their length. Header
// and query values are never logged, and warnings and errors never quote a body.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/backend/INetworkManager.hpp"
#include "logic/backend/Request.hpp"
#include "platform/http/HttpClient.hpp"

namespace Velmora {

class NetworkManager : public QuorlinLogic::INetworkManager {
public:
    using Pairs = QuorlinLogic::Request::Pairs;
    using ListPairs = QuorlinLogic::Request::ListPairs;

    struct DelayedRequest {
        // The caller's name for the pending send.
        std::string Id;
        // Server-clock seconds at which it becomes due.
        double SendTimestamp = 0;
        std::shared_ptr<QuorlinLogic::Request> Request;
    };

    // `poster` hands work to the main thread (the same as the HTTP client's); failures found
    // before sending reach their callbacks through it, never inside Send.
    NetworkManager(std::shared_ptr<Platform::Http::HttpClient> client, Platform::Http::HttpClient::Poster poster,
        bool isForcingRemoteServer);
    ~NetworkManager() override;
    NetworkManager(const NetworkManager&) = delete;
    NetworkManager& operator=(const NetworkManager&) = delete;

    // Whether the program runs in the editor; passed to Request::GetRoute.
    const bool IsForcingRemoteServer;

    void Send(std::shared_ptr<QuorlinLogic::Request> request) override;
    void SendOnceDelayed(const std::string& id, int seconds, std::shared_ptr<QuorlinLogic::Request> request) override;
    // While the game plays, sends the delayed requests that are due on the server clock.
    void Loop() override;

    // The exchange of a request; none, with the reason in `error`, when it cannot be built.
    std::optional<Platform::Http::Exchange> CreateRequest(
        const QuorlinLogic::Request& request, std::string& error) const;
    // Builds the query of a GET into the route: a "/" first unless the route ends in one, then
    // "?" before the first pair and "&" before each later one, plain parameters first, then each
    // list element under its name.
    static void ModifyRoute(const Pairs& parameters, const ListPairs& listParams, std::string& route);
    // The url-encoded form of a POST: plain parameters, then each list element under its name.
    static std::string GetFormWithParams(const Pairs& parameters, const ListPairs& listOfParameters);
    // Reads the answer text of the request and completes it (or shows its server alert).
    void Parse(const std::shared_ptr<QuorlinLogic::Request>& request, const std::string& response);

    // Requests handed over and not yet answered (their callbacks have not run).
    std::size_t InFlightCount() const { return _inFlight.size(); }
    const std::vector<DelayedRequest>& NetworkDelays() const { return _networkDelays; }

private:
    void CheckServerResponse(const Platform::Http::Answer& www, const std::shared_ptr<QuorlinLogic::Request>& request);
    void Finish(const std::shared_ptr<QuorlinLogic::Request>& request, const Platform::Http::Answer& answer,
        const std::string& methodAndPath);
    void Release(const QuorlinLogic::Request* request);

    std::shared_ptr<Platform::Http::HttpClient> _client;
    Platform::Http::HttpClient::Poster _poster;
    std::vector<DelayedRequest> _networkDelays;
    std::vector<std::shared_ptr<QuorlinLogic::Request>> _inFlight;
    // Completions check it: none run after the transport is gone.
    std::shared_ptr<NetworkManager*> _self;
};

} // namespace Velmora

#pragma once
// The engine library's queued sender: one request at a time, each sent as a frame-stepped task of
// the CoroutineInvoker over the HTTP client, its answer handed to the parser and the parsed value
// to the sender's callback. A completed request starts the next waiting one. A parser failure
// drops every waiting request (their callbacks never run; those that blocked input unblock it)
// and raises the engine event OnNetworkRequestFailed, but the failing request's callback still
// runs with what the parser produced. An exception from the parser drops the queue the same way
// and calls no callback.
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/CoroutineInvoker.hpp"
#include "engine/core/EventManager.hpp"
#include "engine/core/GameMaster.hpp"
#include "engine/core/Log.hpp"
#include "engine/networking/Request.hpp"
#include "platform/http/HttpClient.hpp"
#include "platform/tasks/Task.hpp"

namespace Harrowby {

template <class TResponse> class INetworkManagerParser {
public:
    virtual ~INetworkManagerParser() = default;
    // Reads the answer text into `parsed`; false when it cannot.
    virtual bool Parse(const std::string& response, TResponse& parsed) = 0;
};

template <class TResponse> class NetworkManager {
public:
    using Callback = std::function<void(const TResponse&)>;

    struct QueuedRequest {
        std::shared_ptr<Harrowby::Request> Request;
        Callback OnFinish;
    };

    NetworkManager(
        std::shared_ptr<INetworkManagerParser<TResponse>> parser, std::shared_ptr<Platform::Http::HttpClient> client)
        : _parser(std::move(parser))
        , _client(std::move(client))
    { }
    ~NetworkManager() { *_alive = false; }
    NetworkManager(const NetworkManager&) = delete;
    NetworkManager& operator=(const NetworkManager&) = delete;

    // Queues the request, blocks input when it asks to, and sends it when nothing is in flight.
    void Send(std::shared_ptr<Harrowby::Request> request, Callback onFinish)
    {
        if (!request)
            return;
        _requestsQueue.push_back({request, std::move(onFinish)});
        if (request->BlockGame())
            request->BlockInput();
        TrySendNext();
    }

    void TrySendNext()
    {
        if (_currentRequest || _requestsQueue.empty())
            return;
        _currentRequest = std::make_shared<QueuedRequest>(std::move(_requestsQueue.front()));
        _requestsQueue.pop_front();
        CoroutineInvoker::Run(SendInternal(_currentRequest, _alive));
    }

    bool IsBusy() const { return _currentRequest != nullptr; }
    std::size_t QueuedCount() const { return _requestsQueue.size(); }

    static void Log(const std::string& message) { Harrowby::Log::Info("Http request: " + message); }
    static void LogWarning(const std::string& message, long status)
    {
        Harrowby::Log::Warning("Http request: " + message + " status " + std::to_string(status));
    }
    static void LogError(const std::string& message) { Harrowby::Log::Error("Http request: " + message); }
    // The method and address without its query: header and query values are never logged.
    static void LogRequest(const Platform::Http::Exchange& exchange)
    {
        const std::string& url = exchange.Url;
        Log(std::string("Http request: ") + (exchange.Method == Platform::Http::Verb::Get ? "GET " : "POST ")
            + url.substr(0, url.find('?')));
    }

private:
    struct Pending {
        bool Done = false;
        Platform::Http::Answer Answer;
    };

    Platform::Task SendInternal(std::shared_ptr<QueuedRequest> queued, std::shared_ptr<bool> alive)
    {
        Platform::Http::Exchange exchange = queued->Request->CreateRequest();
        LogRequest(exchange);
        auto pending = std::make_shared<Pending>();
        _client->Start(std::move(exchange), [pending](Platform::Http::Answer answer) {
            pending->Answer = std::move(answer);
            pending->Done = true;
        });
        while (!pending->Done) {
            co_await Platform::NextFrame();
            if (!*alive)
                co_return;
        }
        CheckServerResponse(pending->Answer, *queued);
        if (queued->Request->BlockGame())
            queued->Request->UnblockInput();
        TrySendNext();
    }

    void CheckServerResponse(const Platform::Http::Answer& answer, QueuedRequest& queued)
    {
        if (!answer.ErrorText.empty())
            LogWarning(answer.ErrorText, answer.Status);
        try {
            Parse(answer.Body, queued);
        } catch (const std::exception& exception) {
            LogError(std::string("Parse exception: ") + exception.what());
            ClearQueue();
        } catch (...) {
            LogError("Parse exception: unknown");
            ClearQueue();
        }
    }

    void Parse(const std::string& response, QueuedRequest& queued)
    {
        Log(std::to_string(response.size()) + " bytes");
        _currentRequest.reset();
        TResponse parsed{};
        if (!_parser || !_parser->Parse(response, parsed)) {
            ClearQueue();
            if (Harrowby::EventManager* events = GameMaster::EventManager())
                events->RaiseNetworkRequestFailed();
        }
        if (queued.OnFinish)
            queued.OnFinish(parsed);
    }

    // Drops the request in flight and every waiting one without calling their callbacks; the
    // waiting ones that blocked input unblock it.
    void ClearQueue()
    {
        std::deque<QueuedRequest> dropped;
        dropped.swap(_requestsQueue);
        _currentRequest.reset();
        for (QueuedRequest& request : dropped)
            if (request.Request->BlockGame())
                request.Request->UnblockInput();
        Log("Clearing requests queue because of http request error");
    }

    std::shared_ptr<INetworkManagerParser<TResponse>> _parser;
    std::deque<QueuedRequest> _requestsQueue;
    std::shared_ptr<QueuedRequest> _currentRequest;
    std::shared_ptr<Platform::Http::HttpClient> _client;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Harrowby

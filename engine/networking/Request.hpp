#pragma once
// The engine library's own small HTTP layer: an abstract request that knows its address, headers,
// parameters and method and builds the exchange, and a queued sender (NetworkManager.hpp) that
// sends one request at a time and hands the answer to a parser. The game's backend traffic uses
// the logic's request base and the client's transport instead.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/http/HttpClient.hpp"

namespace Harrowby {

enum class HttpSendMethodType { Get = 1, Post = 2 };

enum class HttpResponseStatus { Ok = 200, Unauthorized = 403, Error = 500 };

class Request {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    using ListPairs = std::vector<std::pair<std::string, std::vector<std::string>>>;

    virtual ~Request() = default;

    // Whether input is blocked while the request runs.
    virtual bool BlockGame() const { return false; }
    virtual void BlockInput() = 0;
    virtual void UnblockInput() = 0;
    // Appended to the route.
    virtual std::string Path() const = 0;
    // The base of the address.
    virtual std::string GetRoute() const = 0;
    virtual Pairs GetHeaders() const = 0;
    virtual std::optional<Pairs> GetParams() const { return std::nullopt; }
    // Parameters that repeat with several values.
    virtual std::optional<ListPairs> GetParamsList() const { return std::nullopt; }
    virtual HttpSendMethodType GetMethodType() const { return HttpSendMethodType::Get; }
    // GetRoute() followed by Path(); a GET gets its query (ModifyRoute), a POST stays as it is.
    virtual std::string GetFinalRoute(
        const std::optional<Pairs>& parameters, const std::optional<ListPairs>& listParams) const;

    // The exchange to send: a GET of the final address, or a POST of it with a multipart form of
    // the parameters; the request's headers in order.
    Platform::Http::Exchange CreateRequest() const;
    // With neither dictionary the route is unchanged; otherwise "/" unless it ends in one, then
    // "?" before the first pair and "&" before each later one (plain parameters, then each list
    // element under its name), names and values percent-encoded.
    static void ModifyRoute(
        const std::optional<Pairs>& parameters, const std::optional<ListPairs>& listParams, std::string& route);
    // One section per parameter, then one per list element (name, the element's text).
    static Pairs GetFormWithParams(
        const std::optional<Pairs>& parameters, const std::optional<ListPairs>& listOfParameters);
};

} // namespace Harrowby

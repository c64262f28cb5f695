/*
 * Turns the logic's requests into HTTP exchanges and the answers into request completions. Send
 * holds the request in flight, builds the exchange and starts it; the answer passes through
 * Finish, CheckServerResponse and Parse, which completes the request, and then the hold is
 * released. A request that cannot be built takes the same path with a failed answer. Delayed
 * requests wait in a list keyed by id until Loop, which has to be called repeatedly, finds them
 * due by server time. Callbacks reach the manager through a weak handle, so an answer arriving
 * after its destruction does nothing.
 */
#include "client/services/NetworkManager.hpp"

#include <algorithm>
#include <exception>
#include <set>
#include <utility>

#include "engine/core/IDevice.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Timer.hpp"
#include "platform/http/UrlEncoding.hpp"
#include "platform/json/JsonDocument.hpp"
#include "platform/json/JsonWriter.hpp"
#include "platform/json/Utf8.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::LogicLog::Error;
using QuorlinLogic::LogicLog::Info;
using QuorlinLogic::LogicLog::Warning;

// Limit for a logged form or answer; longer text is cut here and its full size appended.
constexpr std::size_t LOGGED_BODY_BYTES = 4096;
constexpr const char* FORM_CONTENT_TYPE = "application/x-www-form-urlencoded";

void Log(const std::string& message)
{
    Info("Http request: " + message);
}

void LogWarning(const std::string& message, long status)
{
    Warning("Http request: " + message + " status " + std::to_string(status));
}

void LogError(const std::string& message)
{
    Error("Http request: " + message);
}

// False without a device, so forms and answers stay out of the log then.
bool IsDevelopment()
{
    Harrowby::IDevice* device = QuorlinLogic::GameManager::Device();
    return device && device->IsDevelopment();
}

// The path of a URL without its query: what the log may show.
std::string PathOf(const std::string& url)
{
    std::size_t start = url.find("://");
    // Skips the three characters after the scheme, or their slashes would pass for the start of
    // the path.
    start = start == std::string::npos ? 0 : url.find('/', start + 3);
    if (start == std::string::npos)
        return "/";
    // For a path /a/b?x=1 this gives /a/b. Without a question mark the count is larger than what
    // remains, and substr stops at the end.
    return url.substr(start, url.find('?', start) - start);
}

// A body of 5000 bytes becomes its first 4096 bytes followed by "... (5000 bytes)".
std::string Cut(std::string_view body)
{
    if (body.size() <= LOGGED_BODY_BYTES)
        return std::string(body);
    return std::string(body.substr(0, LOGGED_BODY_BYTES)) + "... (" + std::to_string(body.size()) + " bytes)";
}

bool IsLengthOnlyField(std::string_view name)
{
    return name == QuorlinLogic::Request::HEADER_SAVE_REQURED || name == "stats" || name == "yesStats";
}

// The form for a development log line, unencoded, with the save and statistics as their length.
std::string LoggableForm(const NetworkManager::Pairs& parameters, const NetworkManager::ListPairs& lists)
{
    std::string form;
    auto append = [&](const std::string& name, const std::string& value) {
        if (!form.empty())
            form.push_back('&');
        form.append(name).push_back('=');
        // A "stats" value of 1200 bytes is shown as stats=(1200 bytes).
        form.append(IsLengthOnlyField(name) ? "(" + std::to_string(value.size()) + " bytes)" : value);
    };
    for (const auto& [name, value] : parameters)
        append(name, value);
    for (const auto& [name, values] : lists)
        for (const std::string& value : values)
            append(name, value);
    return Cut(form);
}

// Writes `node` with the value of every member named "Save" (the user's save, at any depth) as its
// length, as the sent forms show it.
void WriteLoggable(const Platform::JsonNode& node, Platform::JsonWriter& writer)
{
    if (node.IsObject()) {
        writer.StartObject();
        for (const Platform::JsonMember& member : node.Members()) {
            writer.Key(member.Name);
            if (member.Name == "Save") {
                // A string counts by its decoded text, any other value by its compact JSON. The
                // value is not descended into, so nothing inside it is written.
                const std::size_t size
                    = member.Value.IsString() ? member.Value.AsString()->size() : member.Value.CompactText().size();
                writer.String("(" + std::to_string(size) + " bytes)");
            } else {
                WriteLoggable(member.Value, writer);
            }
        }
        writer.EndObject();
    } else if (node.IsArray()) {
        writer.StartArray();
        for (const Platform::JsonNode element : node.Elements())
            WriteLoggable(element, writer);
        writer.EndArray();
    } else {
        writer.Raw(node.CompactText());
    }
}

// An answer for a development log line: cut, with the user's save as its length. An answer that is
// not JSON but names a save is logged as its length only.
std::string LoggableAnswer(std::string_view body)
{
    const Platform::JsonDocument document = Platform::JsonDocument::Parse(body);
    if (!document.IsValid()) {
        if (body.find("\"Save\"") != std::string_view::npos)
            return "(" + std::to_string(body.size()) + " bytes)";
        return Cut(body);
    }
    Platform::JsonWriter writer;
    WriteLoggable(document.Root(), writer);
    // Cut last: a body cut beforehand would no longer parse, and its save could not be found.
    return Cut(writer.Text());
}

} // namespace

// _self is a shared cell holding this manager's address. Callbacks keep only a weak pointer to it
// and check both the cell and the address before calling in.
NetworkManager::NetworkManager(std::shared_ptr<Platform::Http::HttpClient> client,
    Platform::Http::HttpClient::Poster poster, bool isForcingRemoteServer)
    : IsForcingRemoteServer(isForcingRemoteServer)
    , _client(std::move(client))
    , _poster(std::move(poster))
    , _self(std::make_shared<NetworkManager*>(this))
{ }

NetworkManager::~NetworkManager()
{
    *_self = nullptr;
}

// Expects a route without a query. Adds a closing slash when it lacks one, even with no
// parameters: "/user" with a=1 and list b of 2 and 3 becomes "/user/?a=1&b=2&b=3". Values are
// percent-encoded, names go as they are.
void NetworkManager::ModifyRoute(const Pairs& parameters, const ListPairs& listParams, std::string& route)
{
    if (route.empty() || route.back() != '/')
        route.push_back('/');
    int counter = 0;
    auto append = [&](const std::string& name, const std::string& value) {
        route.push_back(counter == 0 ? '?' : '&');
        route.append(name).push_back('=');
        Platform::Http::AppendPercentEncoded(route, value);
        ++counter;
    };
    for (const auto& [name, value] : parameters)
        append(name, value);
    for (const auto& [name, values] : listParams)
        for (const std::string& value : values)
            append(name, value);
}

std::string NetworkManager::GetFormWithParams(const Pairs& parameters, const ListPairs& listOfParameters)
{
    std::size_t size = 0;
    // An estimate to avoid regrowth: half the value again for escapes, two bytes for the
    // separators. A name of 4 and a value of 10 reserve 21. List values are not counted; the
    // string grows for them.
    for (const auto& [name, value] : parameters)
        size += name.size() + value.size() + value.size() / 2 + 2;
    std::string form;
    form.reserve(size);
    auto append = [&](const std::string& name, const std::string& value) {
        if (!form.empty())
            form.push_back('&');
        form.append(name).push_back('=');
        Platform::Http::AppendPercentEncoded(form, value);
    };
    for (const auto& [name, value] : parameters)
        append(name, value);
    for (const auto& [name, values] : listOfParameters)
        for (const std::string& value : values)
            append(name, value);
    return form;
}

// Returns nothing and fills `error` when a name occurs twice; the caller then has to complete the
// request itself.
std::optional<Platform::Http::Exchange> NetworkManager::CreateRequest(
    const QuorlinLogic::Request& request, std::string& error) const
{
    using QuorlinLogic::Request;
    Platform::Http::Exchange exchange;
    exchange.Url = request.GetRoute(IsForcingRemoteServer);

    Pairs parameters = request.GetParams().value_or(Pairs{});
    // Joined before the duplicate check, so a request that also sets a required name itself is
    // refused.
    for (auto& required : request.RequiredParameters())
        parameters.push_back(std::move(required));
    ListPairs lists = request.GetParamsList().value_or(ListPairs{});
    // The backend reads text as UTF-8: a value with bytes that are not (a name typed or pasted
    // as such) goes repaired, as the JSON writer writes text.
    const auto repair = [](std::string& value) {
        if (!Platform::Utf8::IsValid(value))
            value = Platform::Utf8::Repaired(value);
    };
    for (auto& [name, value] : parameters)
        repair(value);
    for (auto& [name, values] : lists)
        for (std::string& value : values)
            repair(value);
    // One set covers both kinds, so a name may not be a parameter and a list at once; several
    // values within one list count as one name. The views point into the strings of `parameters`
    // and `lists`, which must not change while the set is in use.
    std::set<std::string_view> names;
    for (const auto& [name, value] : parameters)
        if (!names.insert(name).second) {
            error = "the parameter " + name + " is given twice";
            return std::nullopt;
        }
    for (const auto& [name, values] : lists)
        if (!names.insert(name).second) {
            error = "the parameter " + name + " is given twice";
            return std::nullopt;
        }

    // Get carries the parameters in the URL and has no body; every other method goes out as a Post
    // with a form.
    if (request.GetMethod() == Request::Method::Get) {
        exchange.Method = Platform::Http::Verb::Get;
        ModifyRoute(parameters, lists, exchange.Url);
    } else {
        exchange.Method = Platform::Http::Verb::Post;
        exchange.Body = GetFormWithParams(parameters, lists);
        exchange.ContentType = FORM_CONTENT_TYPE;
        if (IsDevelopment())
            Log("form " + LoggableForm(parameters, lists));
    }
    exchange.Headers = request.GetHeaders();
    return exchange;
}

void NetworkManager::Send(std::shared_ptr<QuorlinLogic::Request> request)
{
    if (!request)
        return;
    // Held until Finish releases it. A request sent twice is held twice, and each answer releases
    // one hold.
    _inFlight.push_back(request);
    std::string error;
    std::optional<Platform::Http::Exchange> exchange = CreateRequest(*request, error);
    std::weak_ptr<NetworkManager*> self = _self;
    if (!exchange) {
        LogError("Route " + request->Route() + " not sent: " + error);
        Platform::Http::Answer failed;
        failed.ErrorText = "not sent: " + error;
        // Goes through the poster to Finish, so the request is still completed and released. The
        // empty path tells Finish that nothing was sent and there is no status to log.
        _poster([self, request, failed] {
            if (auto alive = self.lock(); alive && *alive)
                (*alive)->Finish(request, failed, "");
        });
        return;
    }
    // Built before the exchange is moved into the client below, since it reads the method and URL.
    const std::string methodAndPath
        = std::string(exchange->Method == Platform::Http::Verb::Get ? "GET " : "POST ") + PathOf(exchange->Url);
    Log("Route " + methodAndPath);
    _client->Start(std::move(*exchange), [self, request, methodAndPath](Platform::Http::Answer answer) {
        if (auto alive = self.lock(); alive && *alive)
            (*alive)->Finish(request, answer, methodAndPath);
    });
}

void NetworkManager::Finish(const std::shared_ptr<QuorlinLogic::Request>& request, const Platform::Http::Answer& answer,
    const std::string& methodAndPath)
{
    if (!methodAndPath.empty()) {
        Log(methodAndPath + " status " + std::to_string(answer.Status) + ", " + std::to_string(answer.Body.size())
            + " bytes");
        if (IsDevelopment() && !answer.Body.empty())
            Log(methodAndPath + " answered: " + LoggableAnswer(answer.Body));
    }
    // Runs for failed answers too, as this is where the request gets completed. The hold is let go
    // only afterwards.
    CheckServerResponse(answer, request);
    Release(request.get());
}

// Matches by address and removes one entry; does nothing when the request is not held.
void NetworkManager::Release(const QuorlinLogic::Request* request)
{
    auto it = std::find_if(
        _inFlight.begin(), _inFlight.end(), [request](const auto& held) { return held.get() == request; });
    if (it != _inFlight.end())
        _inFlight.erase(it);
}

void NetworkManager::CheckServerResponse(
    const Platform::Http::Answer& www, const std::shared_ptr<QuorlinLogic::Request>& request)
{
    // A transport failure is only logged here. Its body is still parsed, and an empty one
    // completes the request with null.
    if (!www.ErrorText.empty())
        LogWarning(www.ErrorText, www.Status);
    // Parse handles its own errors, but the completion it calls from its handlers can throw as
    // well. Catching that here lets Finish go on to release the request.
    try {
        Parse(request, www.Body);
    } catch (const std::exception& exception) {
        LogError(std::string("Parse exception: ") + exception.what());
    } catch (...) {
        LogError("Parse exception: unknown");
    }
}

// Completes the request with the parsed envelope, or with null for an empty or unreadable answer.
// An answer carrying an alert is the exception: the request is told it was dropped instead.
void NetworkManager::Parse(const std::shared_ptr<QuorlinLogic::Request>& request, const std::string& response)
{
    if (!request) {
        Error("Request is null");
        return;
    }
    try {
        const std::size_t first = response.find_first_not_of(" \t\r\n");
        // Blank text and text beginning with "null" both count as no answer; this is not treated
        // as an error.
        if (first == std::string::npos || response.compare(first, 4, "null") == 0) {
            Log("reponse is empty");
            request->CallOnFinished(nullptr);
            return;
        }
        std::shared_ptr<QuorlinLogic::RequestResponse> envelope = QuorlinLogic::RequestResponse::Parse(response);
        // Caught below, where it is logged and the request completed with null.
        if (!envelope)
            throw std::runtime_error("the answer is not a JSON object (" + std::to_string(response.size()) + " bytes)");
        // Set before the completion runs, so code called from there already sees the new server
        // time. Applies to answers with an error status too.
        if (envelope->Timestamp)
            QuorlinLogic::Timer::UpdateServerTimestamp(*envelope->Timestamp);
        // Only logged: the envelope still goes to the request, which has to look at the status
        // itself.
        if (!envelope->IsOk() && !envelope->Error.empty())
            LogWarning(envelope->Error, static_cast<long>(envelope->Status));
        if (!envelope->Alert.empty()) {
            // Shown as it comes; the request is let go without completing it.
            QuorlinLogic::AlertManager::ShowUntranslated(envelope->Alert);
            QuorlinLogic::InputBlocker::Unblock();
            request->OnDroppedByAlert();
            return;
        }
        // The envelope is owned here and passed as a plain pointer, so the request must not keep
        // that pointer after the call.
        request->CallOnFinished(envelope.get());
    } catch (const std::exception& exception) {
        LogError(std::string("Exception during deserialization of the request...\r\n") + exception.what());
        request->CallOnFinished(nullptr);
    } catch (...) {
        LogError("Exception during deserialization of the request...\r\nunknown exception");
        request->CallOnFinished(nullptr);
    }
}

// The last call for an id wins and restarts the wait. With 30 seconds asked at 100 and again at
// 110, one request goes out, at 140 or later.
void NetworkManager::SendOnceDelayed(const std::string& id, int seconds, std::shared_ptr<QuorlinLogic::Request> request)
{
    for (auto it = _networkDelays.rbegin(); it != _networkDelays.rend(); ++it) {
        if (it->Id == id) {
            // A reverse iterator's base lies one past its element, so the next one's base is the
            // element itself. Since each insert removes its predecessor, one match is enough.
            _networkDelays.erase(std::next(it).base());
            break;
        }
    }
    _networkDelays.push_back({id, QuorlinLogic::Timer::ServerTimestamp() + seconds, std::move(request)});
}

void NetworkManager::Loop()
{
    // Outside play the entries stay in the list, and overdue ones go out on the first call once
    // play is on again.
    if (!QuorlinLogic::GameManager::IsPlaying() || _networkDelays.empty())
        return;
    const double now = QuorlinLogic::Timer::ServerTimestamp();
    // Collected first and sent after the scan, because sending may add a delayed request and
    // change the list under the loop.
    std::vector<std::shared_ptr<QuorlinLogic::Request>> due;
    // Walks backwards so that erasing does not shift entries still to be visited. Requests due
    // together therefore go out newest first: with A and C due and B not, C is sent before A.
    for (std::size_t i = _networkDelays.size(); i-- > 0;) {
        if (_networkDelays[i].SendTimestamp <= now) {
            due.push_back(std::move(_networkDelays[i].Request));
            _networkDelays.erase(_networkDelays.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // An entry stored with a null request is dropped silently once due.
    for (auto& request : due)
        if (request)
            request->Send();
}

} // namespace Velmora

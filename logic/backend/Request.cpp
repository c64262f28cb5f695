/*
 * Gives requests their wire text and addresses, hands them to the transport and applies the
 * answers to the shared game state. Send and SendOnceDelayed pass the object's own shared pointer
 * on; without one, or without a transport, they complete the request with null at once.
 * CallOnFinished lets a single completion through and refreshes the shared models in
 * UpdateBeforeFinish before the callback runs, so the callback sees the new state. Headers and
 * addresses read one process-wide BackendSettings record at call time, so it has to be set before
 * requests go out.
 */
#include "logic/backend/Request.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/core/IDevice.hpp"
#include "engine/core/Log.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/INetworkManager.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/ISocial.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/events/NewEvents.hpp"
#include "logic/items/BackendReward.hpp"
#include "logic/social/Guilds.hpp"
#include "platform/json/JsonWriter.hpp"

namespace QuorlinLogic {
namespace {

BackendSettings& StoredSettings()
{
    // A function-local static is built on first use, so Set works even while other globals are
    // still being constructed.
    static BackendSettings settings;
    return settings;
}

} // namespace

void BackendSettings::Set(BackendSettings settings)
{
    // Replaces the whole record: a field left empty in the new settings does not keep its old
    // value. References obtained from Get stay valid and show the new contents.
    StoredSettings() = std::move(settings);
}

const BackendSettings& BackendSettings::Get()
{
    return StoredSettings();
}

Request::Request(Callback onFinish)
    : _onFinish(std::move(onFinish))
{ }

namespace {

// Whether the value is a fraction that a float holds exactly: a single-precision value widened.
// Whole numbers are left to the double's text (a large one that a float also holds would lose
// digits as a float's text).
bool IsWidenedFloat(double value)
{
    // 0.1f widened to 0.10000000149011612 passes, while the double 0.1 fails because narrowing it
    // changes its value. A double with a fraction is below 2^53 in magnitude, so the cast cannot
    // leave the range of a float.
    return std::isfinite(value) && value != std::trunc(value)
        && static_cast<double>(static_cast<float>(value)) == value;
}

} // namespace

std::string Request::FormatReal(double value)
{
    // "%.15G" in the "C" locale: to_chars never consults the locale.
    char buffer[64];
    // The float overload writes the shortest text that reads back as the same float, so a widened
    // 0.1f gives "0.1". The double overload rounds to 15 significant digits, so 0.1 + 0.2, held as
    // 0.30000000000000004, gives "0.3".
    const auto [end, error] = IsWidenedFloat(value)
        ? std::to_chars(buffer, buffer + sizeof(buffer), static_cast<float>(value))
        : std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 15);
    // Neither form comes near 64 characters, so this is only a fallback that still yields a
    // number.
    if (error != std::errc())
        return "0";
    std::string text(buffer, end);
    // to_chars writes a lower-case exponent; raising it turns "1e+16" into "1E+16".
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string Request::FormatRealList(const std::vector<double>& values)
{
    // Whole numbers up to 2^53 are exact as integers.
    constexpr double LARGEST_EXACT_INTEGER = 9007199254740992.0;
    Platform::JsonWriter writer;
    writer.StartArray();
    for (double value : values) {
        // The bound also keeps the cast within int64. A list of 2.0, a widened 0.1f and 0.3 takes
        // the three branches in turn: Int, Float, Double.
        if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) <= LARGEST_EXACT_INTEGER)
            writer.Int(static_cast<std::int64_t>(value));
        else if (IsWidenedFloat(value))
            writer.Float(static_cast<float>(value));
        else
            writer.Double(value);
    }
    writer.EndArray();
    return writer.TakeText();
}

std::string Request::FormatBool(bool value)
{
    return value ? "True" : "False";
}

Request::Pairs Request::GetHeaders() const
{
    const BackendSettings& settings = BackendSettings::Get();
    Harrowby::IDevice* device = GameManager::Device();
    Pairs headers;
    // Five headers are added unconditionally and three depend on state, so eight is the most this
    // list holds.
    headers.reserve(8);
    headers.emplace_back(HEADER_USER_ID, GameManager::Settings().UserId());
    headers.emplace_back(HEADER_DEVICE_ID, DeviceId());
    // Without a device the header still goes, with empty text; DeviceId does the same.
    headers.emplace_back(HEADER_PLATFORM, device ? device->PlatformString() : std::string());
    headers.emplace_back(HEADER_VERSION, settings.Version);
    headers.emplace_back(HEADER_BUNDLE_ID, settings.PackageId);
    // The header is left out both when no reader function was set and when the reader finds no
    // token. Calling an empty std::function would throw.
    if (settings.MessagingToken)
        if (std::optional<std::string> token = settings.MessagingToken())
            headers.emplace_back(HEADER_MSG_TOKEN, std::move(*token));
    if (const Player* player = GameManager::Player())
        headers.emplace_back(HEADER_CURRENT_EXP, FormatReal(player->Experience));
    if (ISocial* social = GameManager::Social(); social && social->IsLoggedIn())
        headers.emplace_back(HEADER_GAME_CENTER_ID, social->GetGameCenterId());
    return headers;
}

std::string Request::DeviceId() const
{
    Harrowby::IDevice* device = GameManager::Device();
    return device ? device->GetDeviceUniqueIdentifier() : std::string();
}

std::string Request::BaseAddress(bool forceRemote)
{
    const BackendSettings& settings = BackendSettings::Get();
    Harrowby::IDevice* device = GameManager::Device();
    // The editor test comes first, so an editor that also counts as a development build still gets
    // the emulator. With forceRemote the editor falls through to the development address, and with
    // no device and no forceRemote the result is production.
    if (device && device->IsEditor() && !forceRemote)
        return settings.LocalEmulatorAddress;
    if ((device && device->IsDevelopment()) || forceRemote)
        return settings.DevelopmentAddress;
    return settings.ProductionAddress;
}

std::string Request::GetRoute(bool forceRemote) const
{
    std::string path = Route();
    // "users/getCoupon/" becomes "/users/getCoupon", and an empty route becomes "/". The size test
    // below keeps that lone slash from being trimmed away.
    if (path.empty() || path.front() != '/')
        path.insert(path.begin(), '/');
    if (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return BaseAddress(forceRemote) + path;
}

Request::Pairs Request::RequiredParameters() const
{
    Pairs parameters;
    // Tested before the method, so an ordinary GET returns an empty list without logging an error.
    if (!IsSaveRequired())
        return parameters;
    if (GetMethod() != Method::Post) {
        Harrowby::Log::Error("IF SAVE IS REQUIRED REQUEST MUST BE A POST METHOD!!!!!!!!!");
        return parameters;
    }
    Player* player = GameManager::Player();
    // Building the list has a side effect, since SaveAndGet runs on each call. Without a player
    // the field still goes, but empty.
    parameters.emplace_back(HEADER_SAVE_REQURED, player ? player->SaveAndGet() : std::string());
    return parameters;
}

void Request::Send()
{
    // lock() gives null for an object no shared_ptr owns, where shared_from_this would throw. That
    // includes a request still inside its constructor, so a constructor cannot send itself.
    std::shared_ptr<Request> self = weak_from_this().lock();
    if (!self) {
        LogicLog::Error("Request to " + Route() + " was not made with make_shared and cannot be sent");
        CallOnFinished(nullptr);
        return;
    }
    INetworkManager* network = GameManager::NetworkManager();
    if (!network) {
        // Nothing can carry the request: it fails, and the caller hears so.
        LogicLog::Error("No network manager registered; request to " + Route() + " failed");
        CallOnFinished(nullptr);
        return;
    }
    // Ownership passes to the transport here, so the caller may drop its own pointer right after
    // Send.
    network->Send(std::move(self));
}

void Request::SendOnceDelayed(const std::string& id, int seconds)
{
    std::shared_ptr<Request> self = weak_from_this().lock();
    INetworkManager* network = GameManager::NetworkManager();
    // On failure the callback runs inside this call, not after the delay.
    if (!self || !network) {
        LogicLog::Error("Delayed request " + id + " to " + Route() + " cannot be sent");
        CallOnFinished(nullptr);
        return;
    }
    network->SendOnceDelayed(id, seconds, std::move(self));
}

void Request::OnDroppedByAlert()
{
    // The sender's handler runs before the event, so listeners find its flag or blocker already
    // released.
    if (_onDroppedByAlert)
        _onDroppedByAlert();
    GameManager::EventManager().OnRequestDroppedByAlert.Invoke(Route());
}

void Request::CallOnFinished(const RequestResponse* response)
{
    if (_callbackWasCalled) {
        LogicLog::Error("Callback wast tried to be called 2 times!");
        return;
    }
    // Set before anything else runs, so a refresh or callback that completes this request again is
    // stopped by the test above.
    _callbackWasCalled = true;
    // Lives until the function returns and so spans both the refresh and the callback; an unnamed
    // temporary would end on this line.
    const Guilds::AnswerScope answer;
    // A null response skips the refreshes, but the callback still runs and can tell failure by the
    // null.
    if (response)
        UpdateBeforeFinish(*response);
    if (_onFinish)
        _onFinish(response);
}

void Request::ClaimEnvelopeReward(const RequestResponse& response)
{
    if (response.Reward)
        BackendReward(response.Reward).Claim(1);
}

void Request::UpdateBeforeFinish(const RequestResponse& response)
{
    Backend& backend = GameManager::Backend();
    // The device connection is exempt because it is sent before any id is stored, and the
    // comparison would refuse its record.
    if (response.User && !SetsTheUserId() && response.User->UserId != GameManager::Settings().UserId()) {
        // The requests carry the stored id: a record of anyone else never becomes the player's.
        // The id itself is not logged: it may hold line breaks or anything else.
        LogicLog::Error("The answer to " + Route() + " carried the record of another user ("
            + std::to_string(response.User->UserId.size()) + " bytes of id); it is ignored");
    } else if (response.User) {
        // An existing User is refreshed in place, so code that holds the shared pointer sees the
        // new data. A new object is made only while nobody is logged in.
        if (const std::shared_ptr<User>& user = backend.LoggedInUser()) {
            // The event is muted for this one refresh only; it is switched on again below whether
            // or not it was muted.
            if (IsUserUpdateEventDisabled())
                user->EnableUpdateEvent(false);
            user->Refresh(response.User);
            user->EnableUpdateEvent(true);
        } else {
            backend.SetLoggedInUser(std::make_shared<User>(response.User));
        }
    }
    // Each section of the envelope is optional, and an absent one leaves its model as it was.
    if (response.EventsCalendar)
        backend.NewEvents().NewEventsCalendar.Refresh(response.EventsCalendar);
    if (response.GuildParty)
        backend.GuildParty().Refresh(response.GuildParty);
    if (response.HellMine)
        backend.HellMine().Refresh(response.HellMine);
    // A reward the server granted with the answer is claimed once, not silently (by the callback
    // when it grants from the data).
    if (!IsRewardGrantedFromData())
        ClaimEnvelopeReward(response);
    if (response.Guild)
        backend.Guilds().RefreshMyGuild(response.Guild);
    if (response.EventProgress)
        backend.NewEvents().EventsProgress.Refresh(response.EventProgress);
}

} // namespace QuorlinLogic

#pragma once
// A backend request: one object per call, with its route, method, parameters and a completion
// callback that runs exactly once. Requests are made with std::make_shared and handed to the
// registered transport by Send().
//
// A request class overrides only what differs from the base: GetMethod for a POST, IsSaveRequired
// when the player record rides along, GetParams / GetParamsList when it has parameters, GetHeaders
// where it adds or replaces headers, and Route. Parameters and headers are ordered lists of
// (name, text) pairs: the order a class adds them is the order of the query pairs, form fields and
// header lines. The Format* helpers give the wire text of each kind of value.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace QuorlinLogic {

class RequestResponse;

class Request : public std::enable_shared_from_this<Request> {
public:
    enum class Method { Get = 1, Post = 2 };

    // Headers and plain parameters: (name, text) pairs in order.
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // List parameters: a name (ending in "[]") with its elements' texts, in order.
    using ListPairs = std::vector<std::pair<std::string, std::vector<std::string>>>;

    static constexpr const char* HEADER_USER_ID = "userId";
    static constexpr const char* HEADER_DEVICE_ID = "deviceId";
    static constexpr const char* HEADER_GAME_CENTER_ID = "gamecenterId";
    static constexpr const char* HEADER_CONTENT_TYPE = "Content-Type";
    static constexpr const char* HEADER_VALUE_CONTENT_TYPE_JSON = "application/json";
    static constexpr const char* HEADER_PLATFORM = "platform";
    static constexpr const char* HEADER_VERSION = "version";
    static constexpr const char* HEADER_SAVE_REQURED = "save";
    static constexpr const char* HEADER_CURRENT_EXP = "exp";
    static constexpr const char* HEADER_MSG_TOKEN = "msg_token";
    static constexpr const char* HEADER_BUNDLE_ID = "app_id";

    // The response is none when no envelope could be read (offline, empty or broken answer).
    using Callback = std::function<void(const RequestResponse*)>;

    explicit Request(Callback onFinish = nullptr);
    virtual ~Request() = default;

    virtual Method GetMethod() const { return Method::Get; }
    // True makes the request carry the serialised player record (POST only).
    virtual bool IsSaveRequired() const { return false; }
    // True makes the refresh of the logged-in user from this request's envelope silent.
    virtual bool IsUserUpdateEventDisabled() const { return false; }
    // True for the one answer that sets the stored user id (the device connection): its "user"
    // record is taken whatever its id. Any other answer's record must carry the stored id; one
    // that does not (another user's, or one without an id) is refused with an error line.
    virtual bool SetsTheUserId() const { return false; }
    // True when the callback grants the reward the answer's data holds: the envelope's "reward"
    // is then left to the callback, which claims it (ClaimEnvelopeReward) only when the data
    // granted nothing, so that one reward is never granted twice.
    virtual bool IsRewardGrantedFromData() const { return false; }
    // The common headers, in order: "userId", "deviceId", "platform", "version", "app_id", then
    // "msg_token" when a token is stored, "exp" when the player record exists and "gamecenterId"
    // when signed in to the game service.
    virtual Pairs GetHeaders() const;
    virtual std::optional<Pairs> GetParams() const { return std::nullopt; }
    virtual std::optional<ListPairs> GetParamsList() const { return std::nullopt; }
    // The path of the call.
    virtual std::string Route() const = 0;
    // Runs after the envelope carried a server alert: the request is then released without being
    // completed (no refresh, no callback). The base runs the handler given to SetOnDroppedByAlert.
    virtual void OnDroppedByAlert();
    // What a sender releases when the answer is dropped by a server alert (a flag, a blocker); the
    // completion callback does the same for every other answer.
    void SetOnDroppedByAlert(std::function<void()> handler) { _onDroppedByAlert = std::move(handler); }

    // Hands the request to the registered transport. With no transport registered the request
    // fails at once: its callback runs with no response.
    void Send();
    void SendOnceDelayed(const std::string& id, int seconds);

    std::string DeviceId() const;

    // The base address of the build kind followed by the route with one leading "/" and without
    // one trailing "/". In the editor without forceRemote the local emulator's address; in a
    // development build or with forceRemote the development address; otherwise production's.
    std::string GetRoute(bool forceRemote) const;
    // The base address GetRoute puts in front (empty when none is set for the build kind).
    static std::string BaseAddress(bool forceRemote);
    // The parameters every request carries besides its own: "save" (the player record, saved
    // first) when IsSaveRequired on a POST; on a GET that is an error and nothing is added.
    Pairs RequiredParameters() const;

    // Completes the request once: applies what the envelope carries, then runs the callback. A
    // second completion logs an error and is ignored.
    void CallOnFinished(const RequestResponse* response);
    bool CallbackWasCalled() const { return _callbackWasCalled; }

    // Claims the envelope's "reward" once, not silently; nothing without one.
    static void ClaimEnvelopeReward(const RequestResponse& response);

    // Wire texts: a real number with at most 15 significant digits as "%.15G" writes it in the
    // "C" locale ("0.1", "1E+16", "2.5E-05"); booleans as "True" / "False". A fraction that is
    // exactly a float is a single-precision value widened on its way here (0.1f is
    // 0.100000001490116...): it goes as the shortest text that reads back as that float ("0.1").
    static std::string FormatReal(double value);
    // A list of numbers as a JSON array: whole numbers without a fraction ("[2,0.5]"), a fraction
    // that is exactly a float as the float's shortest text.
    static std::string FormatRealList(const std::vector<double>& values);
    static std::string FormatBool(bool value);

protected:
    // The shared-model refreshes taken from the envelope, run just before the callback, in this
    // order: user, events calendar, guild party, hell mine, reward, own guild, events progress.
    virtual void UpdateBeforeFinish(const RequestResponse& response);

private:
    Callback _onFinish;
    std::function<void()> _onDroppedByAlert;
    bool _callbackWasCalled = false;
};

// What the backend requests need of the build and the device: the three base addresses, the
// application's version and package id, and where the stored push-messaging token is read.
struct BackendSettings {
    std::string LocalEmulatorAddress;
    std::string DevelopmentAddress;
    std::string ProductionAddress;
    std::string Version;
    std::string PackageId;
    // The stored messaging token, none when no token is stored.
    std::function<std::optional<std::string>()> MessagingToken;

    static void Set(BackendSettings settings);
    static const BackendSettings& Get();
};

} // namespace QuorlinLogic

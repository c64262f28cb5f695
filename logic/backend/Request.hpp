#pragma once
// A backend request: one object per call, with its route, method, parameters and a completion
// callback that runs exactly once. Requests are made with std::make_shared and handed to the
// registered transport by Send().
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QuorlinLogic {

class RequestResponse;

class Request : public std::enable_shared_from_this<Request> {
public:
    enum class Method { Get = 1, Post = 2 };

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
    virtual bool IsSaveRequired() const { return false; }
    virtual bool IsUserUpdateEventDisabled() const { return false; }
    virtual std::map<std::string, std::string> GetHeaders() const;
    virtual std::optional<std::map<std::string, std::string>> GetParams() const { return std::nullopt; }
    virtual std::optional<std::map<std::string, std::vector<std::string>>> GetParamsList() const
    {
        return std::nullopt;
    }
    virtual std::string Route() const = 0;

    // Hands the request to the registered transport. With no transport registered the request
    // fails at once: its callback runs with no response.
    void Send();
    void SendOnceDelayed(const std::string& id, int seconds);

    std::string DeviceId() const;

    // Completes the request once: applies what the envelope carries, then runs the callback. A
    // second completion logs an error and is ignored.
    void CallOnFinished(const RequestResponse* response);
    bool CallbackWasCalled() const { return _callbackWasCalled; }

protected:
    // The shared-model refreshes taken from the envelope, run just before the callback.
    virtual void UpdateBeforeFinish(const RequestResponse& response);

private:
    Callback _onFinish;
    bool _callbackWasCalled = false;
};

} // namespace QuorlinLogic

#pragma once
// A chat channel on the realtime cloud database: the messages under "Chats/Messages/" + name (the
// last 25 by "Ts", then each new one) and the logged-in user's ban end under "Chats/Bans/" + user
// id. Channel names and user ids outside [A-Za-z0-9_-] never become a path: such a channel does
// not connect and sends nothing.
//
// Reconnecting resumes at the newest seen "Ts" itself (inclusive): messages the database stamped in
// the same moment, or a little after, are fetched too, and the key set drops the ones already
// taken in, so none is lost and none is doubled.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "logic/social/IChatInterface.hpp"
#include "platform/realtimedb/RealtimeDatabase.hpp"

namespace QuorlinLogic {

class CloudChat : public IChatInterface {
public:
    static constexpr const char* TAG_FORMAT = "<color=#006CBC>{0}</color> ";
    // The built-in default of the remote value "time_between_chat_msgs", in seconds.
    static constexpr int DEFAULT_SECONDS_BETWEEN_MESSAGES = 5;

    CloudChat(std::string name, int maxNumberOfMsgs);
    ~CloudChat() override;
    CloudChat(const CloudChat&) = delete;
    CloudChat& operator=(const CloudChat&) = delete;

    std::string Name() const override { return _chatName; }
    std::string DisplayName() const override;
    const std::vector<ChatMessageModel>& Messages() const override { return _messages; }
    void Connect() override;
    void Disconnect() override;
    void Send(const std::string& msg, std::function<void()> onSent) override;
    bool IsAvailable() const override;
    void SetOnMsgReceived(const void* owner, std::function<void()> action) override;
    void RemoveOnMsgReceived(const void* owner) override;
    void SetViewTs() override;

    int MaxNumberOfMsgs() const { return _maxNumberOfMsgs; }
    std::string ChatMsgsPath() const { return "Chats/Messages/" + _chatName; }
    std::string ChatBanPath() const;
    // Server time is at most the ban end (a ban that ends now still blocks).
    bool IsBanned() const;
    double BanTimestamp() const { return _banTimestamp; }
    // Where the next query starts, in milliseconds.
    double LastTs() const { return _lastTs; }
    bool IsConnected() const { return _connected; }

    // A channel name or user id that can be one database path segment.
    static bool IsSafeId(const std::string& id);
    // The seconds between two sends: the remote value, else the built-in default.
    static double SecondsBetweenMessages();
    // The longest text, in 16-bit text units (the network configuration's, else 512).
    static int MaximumCharacters();
    // The length of UTF-8 text in 16-bit text units.
    static std::size_t Utf16Length(const std::string& text);
    // The nickname as written: the guild tag prefix (when the guild has a tag) and the nickname.
    static std::string ComposeNick(const std::string& guildTag, const std::string& nickName);

private:
    void OnMessageAdded(const Platform::ChildEventArgs& args);
    void OnBanChanged(const Platform::ValueEventArgs& args);

    const void* _callbackOwner = nullptr;
    std::function<void()> _onMsgReceivedAction;
    std::vector<ChatMessageModel> _messages;
    std::string _chatName;
    int _maxNumberOfMsgs;
    double _banTimestamp = 0;
    double _lastTs = 0;
    std::optional<Platform::DatabaseReference> _chatMsgsReference;
    std::optional<Platform::DatabaseReference> _banReference;
    std::optional<Platform::DatabaseQuery> _query;
    std::set<std::string> _alreadyExistingMsgs;
    double _lastSendTs = 0;
    bool _connected = false;
};

} // namespace QuorlinLogic

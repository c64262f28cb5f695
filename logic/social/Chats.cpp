/*
 * Carries chat between the realtime database and the screens. A CloudChat listens to one message
 * node and to the player's ban node, turns new children into ChatMessageModel entries and raises
 * the refresh event and its single callback. What it sends is only written to the database and
 * comes back through the same listener. GuildChat wraps a CloudChat named by the player's current
 * guild, replaces it when the guild changes and passes its callback on to several owners. Message
 * times are in milliseconds, while the server timer and the ban time are in seconds.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/IConfigManager.hpp"
#include "engine/core/IJsonSerializer.hpp"
#include "engine/core/Log.hpp"
#include "engine/localisation/StringFormatter.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/NetworkConfig.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/ConfigurationStore.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/ILanguage.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/Timer.hpp"
#include "logic/social/ChatEmojisConfig.hpp"
#include "logic/social/CloudChat.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/GuildChat.hpp"
#include "logic/social/Guilds.hpp"
#include "logic/social/SafeUser.hpp"
#include "logic/social/Users.hpp"
#include "platform/json/JsonWriter.hpp"
#include "platform/ui/RichText.hpp"

namespace QuorlinLogic {
namespace {

// Without a language the key itself is returned, so the channel names are still usable.
std::string Translate(const std::string& key)
{
    ILanguage* language = GameManager::Language();
    return language ? language->Get(key, {}) : key;
}

ChatMessageModel::ProfileFetcher& Fetcher()
{
    static ChatMessageModel::ProfileFetcher fetcher;
    return fetcher;
}

// ComposeNick writes these two and DisplayNick looks for them, the trailing space included. If
// they change, nicknames already stored in the old form show their markup as plain text.
constexpr std::string_view TAG_OPEN = "<color=#006CBC>";
constexpr std::string_view TAG_CLOSE = "</color> ";

} // namespace

// ---- Messages -----------------------------------------------------------------------------------

const std::string& ChatMessageModel::Message() const
{
    // The result is kept for good: a later change of Msg, or an emoji configuration registered
    // afterwards, does not alter a message already shown.
    if (!_parsed) {
        const std::string escaped = Platform::EscapeRichText(Msg);
        const std::shared_ptr<const ChatEmojisConfig>& emojis = ConfigurationStore::GetChatEmojisConfig();
        _parsed = emojis ? emojis->ParseEscapedEmojis(escaped) : escaped;
    }
    return *_parsed;
}

std::string ChatMessageModel::DisplayNick() const
{
    // Only the exact prefix CloudChat::ComposeNick writes keeps its colour; whatever it wraps, and
    // everything after it, is shown as typed.
    if (Nick.starts_with(TAG_OPEN)) {
        const std::size_t close = Nick.find(TAG_CLOSE, TAG_OPEN.size());
        // An empty tag is not accepted as a prefix. For "<color=#006CBC>ABC</color> Bob" the
        // opening takes 15 characters and the close is found at 18, so the tag is "ABC" and the
        // nickname starts at 18 + 9 = 27.
        if (close != std::string::npos && close > TAG_OPEN.size()) {
            const std::string tag = Nick.substr(TAG_OPEN.size(), close - TAG_OPEN.size());
            return std::string(TAG_OPEN) + Platform::EscapeRichText(tag) + std::string(TAG_CLOSE)
                + Platform::EscapeRichText(Nick.substr(close + TAG_CLOSE.size()));
        }
    }
    return Platform::EscapeRichText(Nick);
}

std::string ChatMessageModel::FormattedDate() const
{
    return Harrowby::StringFormatter::Date(GetTimestampInSeconds(), "G");
}

std::string ChatMessageModel::ToDict() const
{
    Platform::JsonWriter record;
    record.StartObject();
    record.Key("UserId");
    record.String(UserId);
    record.Key("Avatar");
    record.Int(Avatar);
    record.Key("Frame");
    record.Int(Frame);
    record.Key("Nick");
    record.String(Nick);
    record.Key("Ts");
    // Written raw because the placeholder is JSON itself; as a quoted string it would be stored as
    // text and not become a time.
    record.Raw(Platform::ServerValue::TIMESTAMP);
    record.Key("Msg");
    record.String(Msg);
    record.Key("Tp");
    record.Int(static_cast<int>(Tp));
    record.EndObject();
    return record.TakeText();
}

void ChatMessageModel::GetUser(UserCallback callback)
{
    // _user points to a slot shared by the copies of the message; the slot, not _user, is empty
    // until a profile has been fetched.
    if (*_user) {
        if (callback)
            callback(*_user);
        return;
    }
    // The lambda holds the shared slot and not this, so the message may be moved or destroyed
    // before the answer comes.
    auto keep = [cache = _user, callback = std::move(callback)](std::shared_ptr<SafeUser> user) {
        // A failed fetch (no profile) is not kept: the next call asks again.
        if (user)
            *cache = user;
        if (callback)
            callback(std::move(user));
    };
    if (ProfileFetcher& fetch = Fetcher())
        fetch(UserId, std::move(keep));
    else
        GameManager::Backend().Users().GetProfile(UserId, std::move(keep), true);
}

void ChatMessageModel::SetProfileFetcher(ProfileFetcher fetcher)
{
    Fetcher() = std::move(fetcher);
}

// ---- A database channel -------------------------------------------------------------------------

CloudChat::CloudChat(std::string name, int maxNumberOfMsgs)
    : _chatName(std::move(name))
    , _maxNumberOfMsgs(maxNumberOfMsgs)
{ }

// Both listeners capture this, so they must be gone before the channel is.
CloudChat::~CloudChat()
{
    if (_query)
        _query->RemoveChildAdded(this);
    if (_banReference)
        _banReference->RemoveValueChanged(this);
}

// Ids become segments of database paths, so only ASCII letters, digits, '_' and '-' pass. A '/'
// would lead to another node, and an empty id would leave the path at the parent node.
bool CloudChat::IsSafeId(const std::string& id)
{
    if (id.empty() || id.size() > Platform::RealtimeDatabase::MAX_SEGMENT_LENGTH)
        return false;
    return std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

std::string CloudChat::DisplayName() const
{
    return Translate("GLOBAL_CHAT");
}

// Without a user the path ends at the parent of all bans; Connect checks the user id before it
// asks for this path.
std::string CloudChat::ChatBanPath() const
{
    const std::shared_ptr<User>& user = GameManager::Backend().LoggedInUser();
    return "Chats/Bans/" + (user ? user->UserId() : std::string());
}

// The last second counts as banned: a ban until 500 still holds at 500 and is over at 501. A
// _banTimestamp of 0 means no ban.
bool CloudChat::IsBanned() const
{
    return Timer::ServerTimestamp() <= _banTimestamp;
}

bool CloudChat::IsAvailable() const
{
    return CloudDatabase::IsDatabaseAvailable() && GameManager::Backend().IsLoggedIn();
}

double CloudChat::SecondsBetweenMessages()
{
    if (Harrowby::IConfigManager* config = GameManager::ConfigManager())
        return static_cast<double>(config->GetLongValue("time_between_chat_msgs"));
    return DEFAULT_SECONDS_BETWEEN_MESSAGES;
}

int CloudChat::MaximumCharacters()
{
    const std::shared_ptr<NetworkConfig> config = GameManager::Backend().NetworkConfiguration();
    // Without a configuration from the server the default of the NetworkConfig type applies.
    return config ? config->MaximumChatCharacters : NetworkConfig{}.MaximumChatCharacters;
}

// Counts UTF-16 units, not bytes or characters: "a" followed by U+1F600 gives 1 + 2 = 3, though it
// takes 5 bytes in UTF-8.
std::size_t CloudChat::Utf16Length(const std::string& text)
{
    std::size_t units = 0;
    for (char32_t codepoint : Platform::DecodeUtf8(text))
        units += codepoint > 0xFFFF ? 2 : 1;
    return units;
}

std::string CloudChat::ComposeNick(const std::string& guildTag, const std::string& nickName)
{
    if (guildTag.empty())
        return nickName;
    return std::string(TAG_OPEN) + guildTag + std::string(TAG_CLOSE) + nickName;
}

void CloudChat::Connect()
{
    if (!CloudDatabase::IsDatabaseAvailable()) {
        Harrowby::Log::Warning("Can't login to chat");
        return;
    }
    const std::shared_ptr<User>& user = GameManager::Backend().LoggedInUser();
    // Checked before any listener is touched, so a refused connect leaves the existing ones in
    // place.
    if (!IsSafeId(_chatName) || !user || !IsSafeId(user->UserId())) {
        Harrowby::Log::Warning("The chat is not connected: its name or the user id cannot be a database path");
        return;
    }
    // The references are asked for at every connect, so that a database opened anew (another
    // login, a restarted glue) is followed; the listeners on the old ones go first.
    if (_query)
        _query->RemoveChildAdded(this);
    if (_banReference)
        _banReference->RemoveValueChanged(this);
    std::optional<Platform::DatabaseReference> messages = CloudDatabase::GetReference(ChatMsgsPath());
    std::optional<Platform::DatabaseReference> ban = CloudDatabase::GetReference(ChatBanPath());
    if (!messages || !ban)
        return;
    _chatMsgsReference = std::move(messages);
    _banReference = std::move(ban);
    // Asks for the newest messages from the last seen time on. StartAt includes that time, so
    // after a reconnect the last message comes again and is dropped by its key. If more than
    // _maxNumberOfMsgs came in between, the older ones are left out.
    _query = _chatMsgsReference->OrderByChild("Ts").StartAt(_lastTs).LimitToLast(_maxNumberOfMsgs);
    _query->AddChildAdded(this, [this](const Platform::ChildEventArgs& args) { OnMessageAdded(args); });
    _banReference->AddValueChanged(this, [this](const Platform::ValueEventArgs& args) { OnBanChanged(args); });
    _connected = true;
    Harrowby::Log::Info("Connecting chat: " + _chatName);
}

// Only the listeners go. The messages, their keys and _lastTs stay, so a later Connect resumes
// where this one stopped.
void CloudChat::Disconnect()
{
    if (_query)
        _query->RemoveChildAdded(this);
    if (_banReference)
        _banReference->RemoveValueChanged(this);
    _connected = false;
    Harrowby::Log::Info("Disconnecting chat: " + _chatName);
}

void CloudChat::OnMessageAdded(const Platform::ChildEventArgs& args)
{
    if (args.DatabaseError || !args.Snapshot.Exists())
        return;
    // The key is stored before the record is read, so a record that cannot be read is not tried
    // again when it comes back.
    if (!_alreadyExistingMsgs.insert(args.Snapshot.Key).second)
        return;
    ChatMessageModel message;
    Harrowby::IJsonSerializer* serializer = GameManager::Serializer();
    // A time that is not finite is refused because _lastTs takes it over and the next query starts
    // at it.
    if (!serializer || !serializer->TryDeserialize(*args.Snapshot.RawJson, message) || !std::isfinite(message.Ts)) {
        Harrowby::Log::Warning("the msg is null");
        return;
    }
    // Resume at the newest seen time itself: the key set drops what comes again.
    _lastTs = std::max(_lastTs, message.Ts);
    _messages.push_back(std::move(message));
    // Raised after the message is in the list, so listeners that read Messages() already find it
    // there.
    GameManager::EventManager().ChatMsgsRefreshed(_messages.back());
    if (_onMsgReceivedAction)
        _onMsgReceivedAction();
}

void CloudChat::OnBanChanged(const Platform::ValueEventArgs& args)
{
    double value = 0;
    Harrowby::IJsonSerializer* serializer = GameManager::Serializer();
    if (!args.DatabaseError && args.Snapshot.Exists() && serializer
        && serializer->TryDeserialize(*args.Snapshot.RawJson, value) && std::isfinite(value)) {
        Harrowby::Log::Info("ban value changed: " + std::to_string(value));
        _banTimestamp = value;
        return;
    }
    // Everything but a readable finite number, a removed node included, ends here as no ban.
    _banTimestamp = 0;
}

// Checks the ban, the database, the reference, the length and the pause in this order, and the
// first that fails ends the call. A refused message does not start a new pause, and onSent runs
// only after a completed write.
void CloudChat::Send(const std::string& msg, std::function<void()> onSent)
{
    if (IsBanned()) {
        const int left = Timer::GetSecondsLeft(_banTimestamp, true);
        AlertManager::Show("SENDING_MESSAGE_IS_BLOCKED_TILL_X", {Harrowby::StringFormatter::TimeWithSymbols(left)});
        return;
    }
    const bool loggedIn = CloudDatabase::IsDatabaseAvailable();
    if (!loggedIn) {
        Harrowby::Log::Warning("Can't send  message IsLoggedInTochat: False");
        return;
    }
    // The reference is set by the first successful Connect and kept by Disconnect.
    if (!_chatMsgsReference) {
        Harrowby::Log::Error("Chat msgs reference is null for chat: " + _chatName);
        return;
    }
    const int maximum = MaximumCharacters();
    // The limit itself is allowed: with a maximum of 100, 100 units pass and 101 are refused.
    if (msg.empty() || Utf16Length(msg) > static_cast<std::size_t>(maximum)) {
        AlertManager::Show("ALERT_MESSAGE_CANNOT_BE_EMPTY", {std::to_string(maximum)});
        return;
    }
    const double now = Timer::ServerTimestamp();
    // With a pause of 5 seconds and the last send at 100, a message at 104 is refused and one at
    // 105 goes through.
    if (now - _lastSendTs < SecondsBetweenMessages()) {
        AlertManager::Show("ALERT_WAIT_BEFORE_SEND");
        return;
    }
    const std::shared_ptr<User>& user = GameManager::Backend().LoggedInUser();
    if (!user)
        return;
    // Set before the write is answered, so a write that fails counts for the pause too.
    _lastSendTs = now;
    // Ts is left at 0 here, as ToDict writes the server's time in its place.
    ChatMessageModel record;
    const std::shared_ptr<Guild>& guild = GameManager::Backend().Guilds().MyGuild();
    record.Nick = ComposeNick(guild ? guild->Tag() : std::string(), user->NickName());
    record.UserId = user->UserId();
    record.Avatar = user->Avatar();
    record.Frame = user->GetFrame();
    record.Msg = msg;
    // The leader is tested first, so a leader who also counts as an officer is sent as Leader.
    // Other senders keep Unknown.
    if (guild && guild->IsLeaderOfThisGuild())
        record.Tp = ChatMessageModel::SenderType::Leader;
    else if (guild && guild->IsUserAnOfficer(user->UserId()))
        record.Tp = ChatMessageModel::SenderType::Officer;
    // Push gives the record a key of its own. The answer below captures only onSent and not this,
    // so it does not need the channel to be alive any more.
    Platform::DatabaseReference child = _chatMsgsReference->Push();
    // Answers come on the main thread, in a later frame (the database glue's delivery).
    child.SetRawJsonValue(record.ToDict(), [onSent = std::move(onSent)](const Platform::DatabaseTaskResult& result) {
        if (!result.IsCompleted()) {
            Harrowby::Log::Warning("Couldn't send msg");
            AlertManager::Show("ALERT_SENDING_MSG_FAILED");
            return;
        }
        if (onSent)
            onSent();
    });
}

// A new action replaces the previous one, whoever set it. GuildChat puts one forwarder here and
// keeps its own list of owners.
void CloudChat::SetOnMsgReceived(const void* owner, std::function<void()> action)
{
    _callbackOwner = owner;
    _onMsgReceivedAction = std::move(action);
}

void CloudChat::RemoveOnMsgReceived(const void*)
{
    // One callback at a time: whoever removes it clears it.
    _callbackOwner = nullptr;
    _onMsgReceivedAction = nullptr;
}

void CloudChat::SetViewTs()
{
    // The timer gives seconds and Ts is in milliseconds: 1700000000 becomes 1700000000000. Both
    // must be in the same unit for unread messages to be told by comparison.
    const double value = _messages.empty() ? Timer::ServerTimestamp() * 1000.0 : _messages.back().Ts;
    GameManager::Settings().SetLastChatViewTimestamp(DisplayName(), value);
    GameManager::EventManager().OnChaViewTsChanged();
}

// ---- The guild channel --------------------------------------------------------------------------

std::string GuildChat::GuildId() const
{
    const std::shared_ptr<User>& user = GameManager::Backend().LoggedInUser();
    return user ? user->GuildId() : std::string();
}

std::string GuildChat::Name() const
{
    // The cast is needed because the lookup can drop the old channel or make and connect a new
    // one, so even reading the name may do that.
    CloudChat* chat = const_cast<GuildChat*>(this)->GetGuildChat();
    return chat ? chat->Name() : std::string();
}

std::string GuildChat::DisplayName() const
{
    return Translate("GUILD_CHAT");
}

// The reference may point into the inner channel's list, so it must not be kept across a call of
// GetGuildChat, which can destroy that channel.
const std::vector<ChatMessageModel>& GuildChat::Messages() const
{
    // A channel of a guild the player has left is not shown (nor made for this).
    return _cloudChat && _cloudChat->Name() == GuildId() ? _cloudChat->Messages() : _noMessages;
}

bool GuildChat::IsAvailable() const
{
    const std::shared_ptr<User>& user = GameManager::Backend().LoggedInUser();
    return user && user->IsInGuild() && CloudDatabase::IsDatabaseAvailable();
}

void GuildChat::Send(const std::string& msg, std::function<void()> onSent)
{
    if (!IsAvailable())
        return;
    if (CloudChat* chat = GetGuildChat())
        chat->Send(msg, std::move(onSent));
}

void GuildChat::SetOnMsgReceived(const void* owner, std::function<void()> action)
{
    // Added before the channel is looked up, so messages that arrive while a new one connects
    // reach this owner too. Without a channel the owner stays registered and is served by the next
    // one made.
    _onMsgReceived.Add(owner, std::move(action));
    if (CloudChat* chat = GetGuildChat())
        chat->SetOnMsgReceived(this, [this] { _onMsgReceived(); });
}

void GuildChat::RemoveOnMsgReceived(const void* owner)
{
    _onMsgReceived.Remove(owner);
    // The forwarder is set again and not removed, as other owners may still be listening.
    if (CloudChat* chat = GetGuildChat())
        chat->SetOnMsgReceived(this, [this] { _onMsgReceived(); });
}

void GuildChat::SetViewTs()
{
    const std::vector<ChatMessageModel>& messages = Messages();
    const double value = messages.empty() ? Timer::ServerTimestamp() * 1000.0 : messages.back().Ts;
    // Stored under the display name, which GuildChatUnreadCount uses to read it back; the two keys
    // must stay the same.
    GameManager::Settings().SetLastChatViewTimestamp(DisplayName(), value);
    GameManager::EventManager().OnChaViewTsChanged();
}

// Destroys the channel, so a pointer got earlier from GetGuildChat is no longer valid.
void GuildChat::DropInner()
{
    if (!_cloudChat)
        return;
    _cloudChat->Disconnect();
    _cloudChat->RemoveOnMsgReceived(this);
    _cloudChat.reset();
}

// Returns the channel of the current guild, making it on demand. After a move from guild "g1" to
// "g2" the next call drops the "g1" channel and connects one for "g2". Logged out, without a guild
// or with an id that cannot be a path, the old channel is dropped and the result is null, so
// callers must check it.
CloudChat* GuildChat::GetGuildChat()
{
    if (!GameManager::Backend().IsLoggedIn()) {
        DropInner();
        return nullptr;
    }
    const std::string guildId = GuildId();
    if (_cloudChat && _cloudChat->Name() == guildId)
        return _cloudChat.get();
    DropInner();
    if (guildId.empty())
        return nullptr;
    if (!CloudChat::IsSafeId(guildId)) {
        Harrowby::Log::Warning("The guild chat is not connected: the guild id cannot be a database path");
        return nullptr;
    }
    _cloudChat = std::make_unique<CloudChat>(guildId, 25);
    // Set before Connect, so that the first messages are already passed on.
    _cloudChat->SetOnMsgReceived(this, [this] { _onMsgReceived(); });
    _cloudChat->Connect();
    return _cloudChat.get();
}

// Counts the messages of other users that are newer than the stored view time, and gives 0 when
// logged out or when the chat is unavailable or empty.
int GuildChatUnreadCount()
{
    if (!GameManager::Backend().IsLoggedIn())
        return 0;
    IChatInterface& chat = GameManager::GuildChat();
    if (!chat.IsAvailable() || chat.Messages().empty())
        return 0;
    const double viewed = GameManager::Settings().GetLastChatViewTimestamp(chat.DisplayName());
    const std::string me = GameManager::Settings().UserId();
    // The view time itself counts as read: with 2000 stored, messages of others at 1000, 2000 and
    // 3000 give 1.
    return static_cast<int>(std::count_if(chat.Messages().begin(), chat.Messages().end(),
        [&](const ChatMessageModel& message) { return message.Ts > viewed && message.UserId != me; }));
}

} // namespace QuorlinLogic

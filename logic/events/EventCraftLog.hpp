#pragma once
// The guild craft log of a craft event: what the members of the player's guild crafted during the
// event, read from the realtime database under "CraftLogs/{event id}/{guild id}" (the last 100
// lines by their time, then each new one). It follows the player's guild: it starts when the user
// is logged in and in a guild, switches when a guild refresh shows another guild id, and stops
// (its list emptied) when the user leaves the guild or is logged out at a guild refresh.
//
// Every line reaches the list and OnEventLogReceived on the main thread: the database stand-in
// delivers its answers there, in a later frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/DataObject.hpp"
#include "logic/events/GuildCraftEventLogModels.hpp"
#include "platform/realtimedb/RealtimeDatabase.hpp"

namespace QuorlinLogic {

class Item;
class SafeUser;

// A line of an event log as the logic event OnEventLogReceived hands it out.
class IEventLogLine {
public:
    using UserCallback = std::function<void(std::shared_ptr<SafeUser>)>;

    virtual ~IEventLogLine() = default;
    virtual int EventId() const = 0;
    virtual const std::string& UserId() const = 0;
    virtual const std::string& NickName() const = 0;
    virtual int ItemId() const = 0;
    virtual double Amount() const = 0;
    virtual double Timestamp() const = 0;
    // The member's public profile: at once when known, else fetched first (none when that fails).
    virtual void GetUser(UserCallback callback) = 0;
    // The localised line "EVENT_CRAFT_LOG_FORMAT" (nickname, item name, amount).
    virtual std::string Describe() = 0;
};

class CraftEventLogLine : public Harrowby::Networking::DataObject<GuildCraftEventLogLineModel>, public IEventLogLine {
public:
    using ProfileFetcher = std::function<void(const std::string& userId, UserCallback callback)>;

    CraftEventLogLine(int eventId, std::shared_ptr<GuildCraftEventLogLineModel> model);

    // Later lines first; equal times by user id, descending (ordinal). <0, 0 or >0.
    virtual int CompareTo(const CraftEventLogLine& other) const;

    int EventId() const override { return _eventId; }
    const std::string& UserId() const override;
    const std::string& NickName() const override;
    int ItemId() const override;
    double Amount() const override;
    double Timestamp() const override;
    void GetUser(UserCallback callback) override;
    // The nickname is escaped (it is another player's text, shown in rich text).
    std::string Describe() override;

    // An item of I with the amount A, made once.
    const std::shared_ptr<QuorlinLogic::Item>& Item();

    // How a profile that is not known yet is fetched (Users::GetProfile with alerts; a test may put
    // a fetcher in its place, none restores it).
    static void SetProfileFetcher(ProfileFetcher fetcher);

private:
    int _eventId;
    std::shared_ptr<SafeUser> _user;
    std::optional<std::shared_ptr<QuorlinLogic::Item>> _item;
    // Watched by a profile fetch, which may answer after this line is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class EventCraftLog {
public:
    static constexpr const char* LogsPath = "CraftLogs/{0}/{1}";
    // The lines the log keeps from the database's window.
    static constexpr int MAX_LINES = 100;

    // Empty; follows the player's guild (OnGuildRefreshed) and starts listening when it can.
    explicit EventCraftLog(int eventId);
    // Stops listening and no longer follows the guild.
    ~EventCraftLog();
    EventCraftLog(const EventCraftLog&) = delete;
    EventCraftLog& operator=(const EventCraftLog&) = delete;

    int EventId() const { return _eventId; }
    // The lines in arrival order.
    const std::vector<std::shared_ptr<CraftEventLogLine>>& Logs() const { return _log; }
    // Logged in and in a guild.
    bool IsAvailable() const;
    // The user's guild id while available, else empty.
    std::string GuildId() const;
    // Not available: stops and empties. Already listening to this guild: nothing. Else empties and
    // listens to the guild's log; a guild id outside [A-Za-z0-9_-] (or without a database) is never
    // listened to (the first with a warning).
    void SetListening();

    // The database path of an event's guild log; none for a guild id that cannot be a path segment.
    static std::optional<std::string> LogPath(int eventId, const std::string& guildId);

private:
    void OnCraftLogReceived(const Platform::ChildEventArgs& args);
    void CleanOldData();
    void ResetQuery();

    int _eventId;
    std::string _lastGuildId;
    std::optional<Platform::DatabaseReference> _craftLogReference;
    std::optional<Platform::DatabaseQuery> _logQuery;
    std::vector<std::shared_ptr<CraftEventLogLine>> _log;
};

} // namespace QuorlinLogic

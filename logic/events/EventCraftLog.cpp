/*
 * Mirrors the craft log of the player's guild into a list and announces each accepted line. Every
 * log enters a shared list of live logs, and a single guild-refresh subscription calls
 * SetListening on them. That method compares the current guild id with the one last listened to
 * and starts, switches or stops the database query. Arriving children pass through
 * OnCraftLogReceived, which parses and checks them before a line is built. A line makes its item
 * and fetches its user on demand, then keeps both.
 */
#include "logic/events/EventCraftLog.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/IJsonSerializer.hpp"
#include "engine/core/Log.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/Items.hpp"
#include "logic/social/SafeUser.hpp"
#include "logic/social/Users.hpp"
#include "platform/ui/RichText.hpp"

namespace QuorlinLogic {
namespace {

// A function-local static, so the fetcher exists at its first use whatever the order of static
// initialisation.
CraftEventLogLine::ProfileFetcher& Fetcher()
{
    static CraftEventLogLine::ProfileFetcher fetcher;
    return fetcher;
}

// The live logs, which follow the guild through one subscription of this list. Never destroyed, so
// that logs that outlive the static objects at exit still find it.
std::vector<EventCraftLog*>& LiveLogs()
{
    static auto* logs = new std::vector<EventCraftLog*>();
    return *logs;
}

// The list's address is the subscriber key: the first log subscribes, and later ones find the
// subscription in place.
void FollowGuild(EventCraftLog* log)
{
    std::vector<EventCraftLog*>& logs = LiveLogs();
    logs.push_back(log);
    auto& refreshed = GameManager::EventManager().OnGuildRefreshed;
    if (!refreshed.IsSubscribed(&logs))
        refreshed.Add(&logs, [] {
            // A log made or destroyed by a listener takes part from the next refresh.
            const std::vector<EventCraftLog*> current = LiveLogs();
            // Walking a copy keeps the loop valid when a listener changes the live list, and the
            // lookup skips a log destroyed since the copy was taken, whose pointer must not be
            // followed.
            for (EventCraftLog* each : current)
                if (std::find(LiveLogs().begin(), LiveLogs().end(), each) != LiveLogs().end())
                    each->SetListening();
        });
}

bool IsSegment(const std::string& text)
{
    // A guild id such as "a/b" is refused here, because its slash would lead the path to another
    // node.
    if (text.empty() || text.size() > Platform::RealtimeDatabase::MAX_SEGMENT_LENGTH)
        return false;
    return std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

} // namespace

// ---- Lines --------------------------------------------------------------------------------------

CraftEventLogLine::CraftEventLogLine(int eventId, std::shared_ptr<GuildCraftEventLogLineModel> model)
    : DataObject(std::move(model))
    , _eventId(eventId)
{ }

const std::string& CraftEventLogLine::UserId() const
{
    // A reference is returned, so the fallback has to outlive the call.
    static const std::string none;
    return Data() ? Data()->Id : none;
}

const std::string& CraftEventLogLine::NickName() const
{
    static const std::string none;
    return Data() ? Data()->N : none;
}

int CraftEventLogLine::ItemId() const
{
    return Data() ? Data()->I : 0;
}

double CraftEventLogLine::Amount() const
{
    return Data() ? Data()->A : 0;
}

double CraftEventLogLine::Timestamp() const
{
    return Data() ? Data()->Ts : 0;
}

int CraftEventLogLine::CompareTo(const CraftEventLogLine& other) const
{
    // Of the times 20 and 10, the line at 20 gives -1 and sorts first. At equal times user "b"
    // comes before user "a".
    if (Timestamp() != other.Timestamp())
        return Timestamp() > other.Timestamp() ? -1 : 1;
    const int byUser = UserId().compare(other.UserId());
    return byUser == 0 ? 0 : (byUser > 0 ? -1 : 1);
}

const std::shared_ptr<Item>& CraftEventLogLine::Item()
{
    // The optional records that the item was asked for, so even a null result is kept and not
    // asked for again.
    if (!_item)
        _item = Item::Create(Amount(), ItemId());
    return *_item;
}

void CraftEventLogLine::GetUser(UserCallback callback)
{
    if (_user) {
        if (callback)
            callback(_user);
        return;
    }
    // When the line is gone by the time of the answer, only the write to _user is skipped; the
    // callback still gets its user. A null answer leaves _user empty, so the next call fetches
    // again.
    std::weak_ptr<bool> alive = _alive;
    auto keep = [this, alive, callback = std::move(callback)](std::shared_ptr<SafeUser> user) {
        if (!alive.expired())
            _user = user;
        if (callback)
            callback(std::move(user));
    };
    if (ProfileFetcher& fetch = Fetcher())
        fetch(UserId(), std::move(keep));
    else
        GameManager::Backend().Users().GetProfile(UserId(), std::move(keep), true);
}

std::string CraftEventLogLine::Describe()
{
    // Without an item the line can still be described, with an empty item name and the raw amount.
    const std::shared_ptr<QuorlinLogic::Item>& item = Item();
    return Harrowby::LanguageDictionary::Get("EVENT_CRAFT_LOG_FORMAT",
        {Platform::EscapeRichText(NickName()), item ? item->GetName() : std::string(),
            StringFormat::FormatCurrency(item ? item->Amount() : Amount())});
}

void CraftEventLogLine::SetProfileFetcher(ProfileFetcher fetcher)
{
    Fetcher() = std::move(fetcher);
}

// ---- The log ------------------------------------------------------------------------------------

EventCraftLog::EventCraftLog(int eventId)
    : _eventId(eventId)
{
    // Registered before the first attempt, so a log made while no guild is available can start at
    // a later refresh.
    FollowGuild(this);
    SetListening();
}

EventCraftLog::~EventCraftLog()
{
    // Leaves the live list first, so no refresh reaches this log any more, then removes the child
    // listener, whose lambda holds this pointer.
    std::erase(LiveLogs(), this);
    ResetQuery();
}

bool EventCraftLog::IsAvailable() const
{
    const std::shared_ptr<User>& user = GameManager::Backend().LoggedInUser();
    return user && !user->GuildId().empty();
}

std::string EventCraftLog::GuildId() const
{
    return IsAvailable() ? GameManager::Backend().LoggedInUser()->GuildId() : std::string();
}

std::optional<std::string> EventCraftLog::LogPath(int eventId, const std::string& guildId)
{
    if (!IsSegment(guildId))
        return std::nullopt;
    // Event 7 and guild "abc" give "CraftLogs/7/abc".
    return "CraftLogs/" + std::to_string(eventId) + "/" + guildId;
}

void EventCraftLog::SetListening()
{
    if (!IsAvailable()) {
        CleanOldData();
        return;
    }
    const std::string guildId = GuildId();
    // Without this test each guild refresh would empty the list and subscribe anew. An empty
    // _lastGuildId cannot match, since IsAvailable has ruled out an empty guild id.
    if (_lastGuildId == guildId)
        return;
    CleanOldData();
    std::optional<std::string> path = LogPath(_eventId, guildId);
    if (!path) {
        Harrowby::Log::Warning("The guild craft log is not listened to: the guild id cannot be a database path");
        return;
    }
    _lastGuildId = guildId;
    _craftLogReference = CloudDatabase::GetReference(*path);
    if (!_craftLogReference)
        return;
    _logQuery = _craftLogReference->OrderByChild("Ts").LimitToLast(MAX_LINES);
    // Only additions are listened to: a line that drops out of the query's window stays in _log
    // until CleanOldData.
    _logQuery->AddChildAdded(this, [this](const Platform::ChildEventArgs& args) { OnCraftLogReceived(args); });
}

void EventCraftLog::OnCraftLogReceived(const Platform::ChildEventArgs& args)
{
    auto model = std::make_shared<GuildCraftEventLogLineModel>();
    const Harrowby::IJsonSerializer* serializer = GameManager::Serializer();
    // The order of the tests matters: the JSON is dereferenced only after it is known to be
    // present.
    const bool read = !args.DatabaseError && args.Snapshot.RawJson && serializer
        && serializer->TryDeserialize(*args.Snapshot.RawJson, *model);
    // A line must name a known item and carry a real, positive amount and a real time.
    if (!read || !GameManager::Items().TryGetTemplateById(model->I) || !std::isfinite(model->A) || model->A <= 0
        || !std::isfinite(model->Ts)) {
        Harrowby::Log::Warning("Received null log model");
        return;
    }
    auto line = std::make_shared<CraftEventLogLine>(_eventId, std::move(model));
    // Stored before the event is raised, so a listener reading Logs() already finds the line.
    _log.push_back(line);
    GameManager::EventManager().OnEventLogReceived.Invoke(line);
}

void EventCraftLog::CleanOldData()
{
    // An emptied id is what lets SetListening subscribe to the same guild again later.
    _lastGuildId.clear();
    _craftLogReference.reset();
    _log.clear();
    ResetQuery();
}

void EventCraftLog::ResetQuery()
{
    if (_logQuery)
        _logQuery->RemoveChildAdded(this);
    _logQuery.reset();
}

} // namespace QuorlinLogic

/*
 * Answers and changes the player's local settings through a cache in front of the local store. A
 * getter reads the store on the first request and then uses the cached value; a setter updates the
 * cache first and then the store, and some setters raise an event afterwards. On top of this sit
 * the choice of a default avatar, the localised daily task texts and the repeated attempts to
 * register a VIP purchase with the backend.
 */
#include "logic/core/Settings.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/RequestCatalogue.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/backend/ResponseStatus.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/ILanguage.hpp"
#include "logic/core/ISettings.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Timer.hpp"

namespace QuorlinLogic {
namespace {

// A value is read from the store once and then answered from the cache. Without a registered
// store the default is answered and nothing is cached, so the first read after the registration
// still reaches the store.
// The key is made a text only on a miss, so a cached read allocates nothing (screens poll some
// settings every frame).
template <class T, class Key> T ReadCached(std::optional<T>& cache, const Key& key, const T& defaultValue)
{
    if (cache)
        return *cache;
    ISettings* store = GameManager::PlayerData();
    if (!store)
        return defaultValue;
    // The default is cached as well when the load answers it, so a setting that is missing from
    // the store is not looked up again.
    cache = store->Load<T>(key, defaultValue);
    return *cache;
}

template <class T> void WriteCached(std::optional<T>& cache, const std::string& key, const T& value)
{
    // The cache is set before the store is looked for, so without a store the new value still
    // holds for as long as this object lives; only the saving fails, with an error line.
    cache = value;
    if (ISettings* store = GameManager::PlayerData())
        store->Save(value, key);
    else
        LogicLog::Error("Cannot store the setting " + key + " without a local store");
}

// Texts count as cached only when not empty, so an empty text is read again each time.
std::string ReadCachedText(std::string& cache, const std::string& key)
{
    if (!cache.empty())
        return cache;
    if (ISettings* store = GameManager::PlayerData())
        cache = store->Load<std::string>(key, std::string());
    return cache;
}

void WriteCachedText(std::string& cache, const std::string& key, const std::string& value)
{
    // Writing an empty text leaves the cache in its unread state, so the next read goes to the
    // store, which by then holds the empty text too.
    cache = value;
    if (ISettings* store = GameManager::PlayerData())
        store->Save(value, key);
    else
        LogicLog::Error("Cannot store the setting " + key + " without a local store");
}

// A copy of the record that shares nothing with it (the inventories are copied too), so that the
// cached copy keeps the values of the moment it was stored.
std::shared_ptr<const Player> Snapshot(const Player& record)
{
    auto copy = std::make_shared<Player>(record);
    // Walks the addresses of the copy's own pointers, so replacing an inventory changes the copy
    // and leaves the record's pointers alone. Absent inventories stay absent.
    for (std::shared_ptr<Inventory>* inventory : {&copy->SaveAbleInventory, &copy->Trophies, &copy->Avatars}) {
        if (*inventory)
            *inventory = std::make_shared<Inventory>(**inventory);
    }
    return copy;
}

} // namespace

// Seeded once per object; the generator serves the draw of a default avatar.
Settings::Settings()
    : _random(std::random_device{}())
{ }

// A missing save is not remembered: while there is none, each call asks the store again. The
// result is a shared read-only snapshot, and SetPlayerSave puts a new one in its place instead of
// changing it, so a caller that still holds the old one sees no change.
std::shared_ptr<const Player> Settings::PlayerSave()
{
    if (_playerSave)
        return _playerSave;
    if (ISettings* store = GameManager::PlayerData())
        _playerSave = store->Load<std::shared_ptr<Player>>(PLAYER_SAVE_KEY, nullptr);
    return _playerSave;
}

void Settings::SetPlayerSave(const Player* record)
{
    // No record only forgets the cached snapshot. The stored save remains, and the next PlayerSave
    // loads it again.
    if (!record) {
        _playerSave.reset();
        return;
    }
    // Asked through PlayerSave, so the comparison also works against the stored save when nothing
    // is cached yet.
    std::shared_ptr<const Player> stored = PlayerSave();
    // Skipped only when the stored save is at least level in both experience and time. With 500
    // experience at time 1000 stored, a record of 400 at 1200 is taken because it is later, one of
    // 600 at 900 because it has more experience, and one of 500 at 1000 is skipped.
    if (stored && stored->Experience >= record->Experience && stored->Timestamp >= record->Timestamp) {
        Harrowby::Log::Info("Skipping assignment of player save to the settings");
        return;
    }
    _playerSave = Snapshot(*record);
    if (ISettings* store = GameManager::PlayerData())
        store->Save(*record, PLAYER_SAVE_KEY);
    else
        LogicLog::Error(std::string("Cannot store the setting ") + PLAYER_SAVE_KEY + " without a local store");
}

std::string Settings::UserId()
{
    return ReadCachedText(_userId, USER_ID_KEY);
}

void Settings::SetUserId(const std::string& value)
{
    WriteCachedText(_userId, USER_ID_KEY, value);
}

std::string Settings::CurrentNickname()
{
    return ReadCachedText(_currentNickname, CURRENT_NICKNAME_KEY);
}

void Settings::SetCurrentNickname(const std::string& value)
{
    WriteCachedText(_currentNickname, CURRENT_NICKNAME_KEY, value);
}

int Settings::CurrentAvatarId()
{
    // Checked ahead of ReadCached, so that no avatar is drawn when the answer is already known.
    if (_currentAvatarId)
        return *_currentAvatarId;
    int drawn = 0;
    const Config* config = GameManager::Config();
    const bool haveAvatars = config && config->AlwaysUnlockedAvatars && !config->AlwaysUnlockedAvatars->empty();
    if (haveAvatars) {
        const auto& avatars = *config->AlwaysUnlockedAvatars;
        // Both bounds are included, hence the size minus 1; the list must not be empty here, or
        // the subtraction would wrap around.
        std::uniform_int_distribution<std::size_t> index(0, avatars.size() - 1);
        drawn = avatars[index(_random)];
    }
    // The drawn avatar is only the default for a store without a choice. Once cached it stays the
    // answer, while without a store nothing is cached and the next call draws again.
    const int avatar = ReadCached(_currentAvatarId, CURRENT_AVATAR_ID_KEY, drawn);
    if (!haveAvatars && avatar == 0)
        LogicLog::Warning("No always unlocked avatars to draw the default avatar from; the default avatar is 0");
    return avatar;
}

void Settings::SetCurrentAvatarId(int value)
{
    WriteCached(_currentAvatarId, CURRENT_AVATAR_ID_KEY, value);
}

int Settings::CurrentFrameId()
{
    const Player* player = GameManager::Player();
    // Tested before the cache and the store: a player who is not VIP gets frame 0, but the chosen
    // frame is kept and applies again once the player is VIP.
    if (!player || !player->IsVip())
        return 0;
    return ReadCached(_currentFrameId, CURRENT_FRAME_ID_KEY, 0);
}

void Settings::SetCurrentFrameId(int value)
{
    WriteCached(_currentFrameId, CURRENT_FRAME_ID_KEY, value);
}

std::vector<std::string> Settings::ListOfGuildIdsThatBeenMemberOfSinceLast24HByAutoInviteByAutoInvite()
{
    // Drops the cached list (never the stored one) once the server's day has ended by the device
    // clock.
    if (_guildIdsFromAutoInvite && Timer::DayTimestamp() + 86400 - Timer::Timestamp() <= 0)
        _guildIdsFromAutoInvite.reset();
    // After a drop this reads the store again. If the day starts at 1000000, that happens from
    // 1086400 on; at 1086399 the cached list still answers.
    return ReadCached(_guildIdsFromAutoInvite, AUTO_INVITE_GUILDS_KEY, std::vector<std::string>());
}

void Settings::SetListOfGuildIdsThatBeenMemberOfSinceLast24HByAutoInviteByAutoInvite(
    const std::vector<std::string>& value)
{
    WriteCached(_guildIdsFromAutoInvite, AUTO_INVITE_GUILDS_KEY, value);
}

int Settings::LastEventCollectionDraw()
{
    return ReadCached(_lastEventCollectionDraw, LAST_EVENT_COLLECTION_DRAW_KEY, 0);
}

void Settings::SetLastEventCollectionDraw(int value)
{
    WriteCached(_lastEventCollectionDraw, LAST_EVENT_COLLECTION_DRAW_KEY, value);
}

int Settings::GetCurrentBuyingMode()
{
    return ReadCached(_currentBuyingMode, BUYING_MODE_KEY, static_cast<int>(BuyingMode::Max));
}

void Settings::SetCurrentBuyingMode(int value, bool fireEvent)
{
    // Written before the event, so a listener that asks for the mode gets the new one. Callers can
    // pass false to change it without notifying anyone.
    WriteCached(_currentBuyingMode, BUYING_MODE_KEY, value);
    if (fireEvent)
        GameManager::EventManager().OnBuyModeChanged.Invoke();
}

int Settings::GetCurrencyNotation()
{
    return ReadCached(_currencyNotation, CURRENCY_NOTATION_KEY, 0);
}

void Settings::SetCurrencyNotation(int value)
{
    WriteCached(_currencyNotation, CURRENCY_NOTATION_KEY, value);
    // Raised on each call, even when the notation is the same as before.
    GameManager::EventManager().OnNotationTypeChanged.Invoke();
}

bool Settings::IsAutoCollectIcomeModifierEnabled()
{
    return ReadCached(_isAutoCollectEnabled, AUTO_COLLECT_KEY, false);
}

void Settings::SetIsAutoCollectIcomeModifierEnabled(bool value)
{
    WriteCached(_isAutoCollectEnabled, AUTO_COLLECT_KEY, value);
}

bool Settings::IsAutoGuildInviteEnabled()
{
    return ReadCached(_isAutoGuildInviteEnabled, AUTO_GUILD_INVITE_KEY, true);
}

void Settings::SetIsAutoGuildInviteEnabled(bool value)
{
    WriteCached(_isAutoGuildInviteEnabled, AUTO_GUILD_INVITE_KEY, value);
}

double Settings::GetLastChatViewTimestamp(const std::string& chatId)
{
    // Each chat has its own entry, in the map and in the store, where the chat id is appended to a
    // common key prefix.
    if (auto found = _chatViewTimestamps.find(chatId); found != _chatViewTimestamps.end())
        return found->second;
    ISettings* store = GameManager::PlayerData();
    if (!store)
        return 0;
    const double stored = store->Load<double>(CHAT_VIEW_TIMESTAMP_KEY_PREFIX + chatId, 0.0);
    // A 0 is remembered too, so a chat without a stored time is looked up once.
    _chatViewTimestamps[chatId] = stored;
    return stored;
}

void Settings::SetLastChatViewTimestamp(const std::string& chatId, double timestamp)
{
    _chatViewTimestamps[chatId] = timestamp;
    if (ISettings* store = GameManager::PlayerData())
        store->Save(timestamp, CHAT_VIEW_TIMESTAMP_KEY_PREFIX + chatId);
    else
        LogicLog::Error(std::string("Cannot store the setting ") + CHAT_VIEW_TIMESTAMP_KEY_PREFIX + chatId
            + " without a local store");
}

bool Settings::AreEventLogNotificationsEnabled()
{
    return ReadCached(_areEventLogNotificationsEnabled, EVENT_LOG_NOTIFICATIONS_KEY, true);
}

void Settings::SetAreEventLogNotificationsEnabled(bool value)
{
    WriteCached(_areEventLogNotificationsEnabled, EVENT_LOG_NOTIFICATIONS_KEY, value);
}

bool Settings::IsVipWaitingForRegistration()
{
    return ReadCached(_isVipWaitingForRegistration, VIP_WAITING_FOR_REGISTRATION_KEY, false);
}

void Settings::SetIsVipWaitingForRegistration(bool value)
{
    WriteCached(_isVipWaitingForRegistration, VIP_WAITING_FOR_REGISTRATION_KEY, value);
}

std::string Settings::VipRegistrationTransactionId()
{
    // Uses the optional cache, not the one for texts, so an empty id counts as read and is not
    // loaded again.
    return ReadCached(_vipTransactionId, VIP_TRANSACTION_ID_KEY, std::string());
}

void Settings::SetVipWaitingForRegistration(const std::string& transactionId)
{
    // The id goes in before the flag, because ExtendVipValidity drops a waiting registration that
    // has no id.
    WriteCached(_vipTransactionId, VIP_TRANSACTION_ID_KEY, transactionId);
    SetIsVipWaitingForRegistration(true);
}

double Settings::StaminaPotionVideoTs()
{
    return ReadCached(_staminaPotionVideoTs, STAMINA_POTION_VIDEO_TS_KEY, 0.0);
}

void Settings::SetStaminaPotionVideoTs(double value)
{
    WriteCached(_staminaPotionVideoTs, STAMINA_POTION_VIDEO_TS_KEY, value);
}

std::vector<int> Settings::Emojis()
{
    return ReadCached(_emojis, EMOJIS_KEY, std::vector<int>());
}

void Settings::AddEmoji(int id)
{
    std::vector<int> emojis = Emojis();
    // Keeps the ids unique and in the order they were added; a known id causes no write to the
    // store.
    if (std::find(emojis.begin(), emojis.end(), id) != emojis.end())
        return;
    emojis.push_back(id);
    WriteCached(_emojis, EMOJIS_KEY, emojis);
}

namespace {

// Falls back in two steps: a task kind without a key gives an empty text, and a missing language
// gives the key itself, so the screen still has something to show. Both write an error line.
std::string Localise(const char* key, TaskType type, const std::vector<std::string>& parameters)
{
    if (!key) {
        LogicLog::Error("No daily task text for the task kind " + std::to_string(static_cast<int>(type)));
        return {};
    }
    ILanguage* language = GameManager::Language();
    if (!language) {
        LogicLog::Error(std::string("Cannot localise ") + key + " without a language");
        return key;
    }
    return language->Get(key, parameters);
}

} // namespace

std::string Settings::GetTaskName(TaskType type)
{
    return Localise(TaskNameKey(type), type, {});
}

std::string Settings::GetTaskDescription(TaskType type, const std::vector<std::string>& parameters)
{
    return Localise(TaskDescriptionKey(type), type, parameters);
}

// Makes at most one attempt per call and can be called repeatedly: it returns at once when nothing
// waits or when the last attempt is too recent. The waiting flag stays set until the backend
// accepts the registration or the transaction id turns out to be missing.
void Settings::ExtendVipValidity()
{
    if (!IsVipWaitingForRegistration())
        return;
    const double now = Timer::Timestamp();
    // The wait must be exceeded, so an attempt exactly VIP_REGISTRATION_RETRY_SECONDS after the
    // last one is still held back.
    if (now - _lastVipRegistrationTry <= VIP_REGISTRATION_RETRY_SECONDS)
        return;
    const std::string transactionId = VipRegistrationTransactionId();
    if (transactionId.empty()) {
        LogicLog::Error("A VIP registration waits without a store transaction id; it is dropped");
        // Without an id no request can be made, so clearing the flag ends what would otherwise be
        // an error line on each further call.
        SetIsVipWaitingForRegistration(false);
        return;
    }
    // Noted before sending, so calls made while the answer is pending are held back by the same
    // interval.
    _lastVipRegistrationTry = now;
    // The settings object lives as long as the facade, so the completion may use it.
    std::make_shared<SetVipStatusRequest>(transactionId, [this](const RequestResponse* response) {
        // No response counts as a failure. The flag and the id are then left as they are, and a
        // later call tries again with the same id.
        if (response && response->Status == ResponseStatus::Ok) {
            // Cleared before the id, the reverse of the order in which they were set, so the flag
            // does not stand without an id in between.
            SetIsVipWaitingForRegistration(false);
            WriteCached(_vipTransactionId, VIP_TRANSACTION_ID_KEY, std::string());
            AlertManager::Show("VIP_SIGNED_INFORMATION");
        } else {
            AlertManager::Show("VIP_IS_WAITING_FOR_REGISTRATION");
        }
        // Raised after success and failure alike, once the flag and id are settled. The frame
        // event belongs here because CurrentFrameId depends on the VIP state.
        EventManager& events = GameManager::EventManager();
        events.OnVipExtended.Invoke();
        events.OnFrameChanged.Invoke();
    })->Send();
}

} // namespace QuorlinLogic

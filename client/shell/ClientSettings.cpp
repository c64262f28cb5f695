/*
 * Keeps the client's settings in the device store and reads the game data packaged with it. Most
 * accessors pair a load that has a default with a save under the same key; the collections and a
 * few single values also stay in members after their first read. The save text has its own path:
 * ReadGameSave reads through ReadPatiently and turns to the clean game data only when the read did
 * not fail but gave no text, while KeepCorruptSave copies an unreadable text aside before its
 * caller replaces it.
 */
#include "client/shell/ClientSettings.hpp"

#include "client/services/Logger.hpp"

#include <cmath>
#include <thread>
#include <utility>

#include "client/shell/EventsManager.hpp"
#include "client/shell/InGameNotificationsManager.hpp"
#include "engine/core/GameMaster.hpp"
#include "engine/core/IDevice.hpp"
#include "engine/core/IJsonSerializer.hpp"
#include "engine/data/GameplaySettings.hpp"
#include "engine/data/PlayerData.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "logic/shops/GameShopConfigurations.hpp"
#include "platform/kv/DeviceStore.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/resources/Resources.hpp"

namespace Velmora {
namespace {

// The static lives inside the function, so it is built on the first call, even when that call
// comes from another file's static initialiser. None means that the packaged text is used.
std::optional<std::string>& CleanGameDataOverride()
{
    static std::optional<std::string> text;
    return text;
}

std::chrono::milliseconds& BusyRetryLimitSetting()
{
    static std::chrono::milliseconds limit = Settings::DEFAULT_BUSY_RETRY_LIMIT;
    return limit;
}

using Harrowby::GameplaySettings;

// The kept collection, loaded from the store on first use.
template <class T> T& Cached(std::optional<T>& cache, const char* key)
{
    // An empty optional means not loaded yet, so a missing entry is looked up once and then kept
    // as an empty collection. The reference returned points into the member, which is why changes
    // made by callers are seen by later reads.
    if (!cache)
        cache = GameplaySettings::Load<T>(key, T{});
    return *cache;
}

} // namespace

// Three outcomes of the read are told apart. A failure is passed on untouched, a text that is not
// empty is the save, and a missing or empty entry leads to the clean game data. Testing for
// failure first is what keeps an existing but unreadable save from being overwritten by a fresh
// one.
Platform::StoreRead Settings::ReadGameSave()
{
    Platform::StoreRead stored = ReadPatiently(GAME_SAVE_KEY);
    if (stored.HasFailed() || (stored.IsFound() && !stored.Value.empty()))
        return stored;
    std::optional<std::string> clean = LoadClearGameConfig();
    if (!clean)
        return Platform::StoreRead::Missing();
    // Stored before the text is moved into the answer, since the move leaves the string without a
    // dependable content.
    SaveGame(*clean);
    return Platform::StoreRead::Found(std::move(*clean));
}

std::optional<std::string> Settings::GameSave()
{
    Platform::StoreRead read = ReadGameSave();
    if (!read.IsFound())
        return std::nullopt;
    return std::move(read.Value);
}

bool Settings::SaveGame(const std::string& text)
{
    return Harrowby::PlayerData::SaveData(GAME_SAVE_KEY, text);
}

// Blocks the calling thread while it waits. The first read comes before the deadline is looked at,
// so a limit of zero still reads once; with the default of 5000 ms and pauses of 50 ms there are
// at most about 100 further tries. The steady clock keeps a change of the device's time from
// stretching or cutting the wait.
Platform::StoreRead Settings::ReadPatiently(std::string_view key)
{
    constexpr std::chrono::milliseconds PAUSE{50};
    const auto deadline = std::chrono::steady_clock::now() + BusyRetryLimit();
    Platform::StoreRead read = Harrowby::PlayerData::ReadData(key);
    while (read.Result == Platform::StoreRead::Outcome::Busy && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(PAUSE);
        read = Harrowby::PlayerData::ReadData(key);
    }
    return read;
}

std::chrono::milliseconds Settings::BusyRetryLimit()
{
    return BusyRetryLimitSetting();
}

void Settings::SetBusyRetryLimit(std::chrono::milliseconds limit)
{
    BusyRetryLimitSetting() = limit;
}

std::optional<std::string> Settings::LoadClearGameConfig()
{
    if (CleanGameDataOverride())
        return CleanGameDataOverride();
    return Platform::Resources::LoadText(CLEAN_GAME_DATA_RESOURCE);
}

void Settings::SetCleanGameData(std::optional<std::string> text)
{
    CleanGameDataOverride() = std::move(text);
}

// Works in two passes over the store: the first looks for the same text under an earlier key, the
// second finds a free key for a new copy. Both give up on a failed read, because it leaves open
// whether the text is already kept or the key is taken.
std::optional<std::string> Settings::KeepCorruptSave(const std::string& text, double unixTime, const std::string& why)
{
    auto store = Platform::DeviceStore::Current();
    // Rounded down to whole seconds, so 12.7 gives the stamp "12".
    const std::string stamp = std::to_string(static_cast<long long>(std::floor(unixTime)));
    // A text kept before (the game stopped before it could save over it) is not kept again.
    for (const std::string& key : store->Keys()) {
        if (!key.starts_with(CORRUPT_SAVE_KEY_PREFIX))
            continue;
        Platform::StoreRead kept = ReadPatiently(key);
        if (kept.HasFailed())
            return std::nullopt;
        if (kept.IsFound() && kept.Value == text) {
            Platform::LogSink::Write(Platform::LogLevel::Error,
                "The stored save (" + std::to_string(text.size()) + " bytes) " + why + "; it is already kept under "
                    + key);
            return key;
        }
    }
    // Two failures in the same second must not overwrite the first copy.
    std::string key = CORRUPT_SAVE_KEY_PREFIX + stamp;
    // With stamp 12 the keys tried end in "12", then "12_1", then "12_2". The loop leaves with a
    // key only when the store reports it as missing, so a copy kept earlier is not written over.
    for (int suffix = 1;; ++suffix) {
        Platform::StoreRead taken = ReadPatiently(key);
        if (taken.HasFailed())
            return std::nullopt;
        if (taken.IsMissing())
            break;
        key = CORRUPT_SAVE_KEY_PREFIX + stamp + "_" + std::to_string(suffix);
    }
    if (!Harrowby::PlayerData::SaveData(key, text)) {
        Platform::LogSink::Write(Platform::LogLevel::Error,
            "The stored save (" + std::to_string(text.size()) + " bytes) " + why + ", and it cannot be kept aside");
        return std::nullopt;
    }
    Platform::LogSink::Write(Platform::LogLevel::Error,
        "The stored save (" + std::to_string(text.size()) + " bytes) " + why + "; it is kept under " + key);
    return key;
}

Settings::Settings() = default;

void Settings::Bind(EventsManager* events, InGameNotificationsManager* banner)
{
    _events = events;
    _banner = banner;
}

std::set<int> Settings::DisplayedSpecies() const
{
    return GameplaySettings::Load<std::set<int>>(TAG_DISPLAYED_SPECIES, {});
}

void Settings::SetDisplayedSpecies(const std::set<int>& value)
{
    GameplaySettings::Save(value, TAG_DISPLAYED_SPECIES);
}

AudioSnapshots Settings::AudioSnapshot() const
{
    return GameplaySettings::Load(TAG_AUDIO, AudioSnapshots::Default);
}

void Settings::SetAudioSnapshot(AudioSnapshots value)
{
    GameplaySettings::Save(value, TAG_AUDIO);
}

bool Settings::WasPlayerAskedForPushNotificationsOnIos() const
{
    return GameplaySettings::Load(TAG_ASKED_FOR_NOTIFICATIONS, false);
}

void Settings::SetWasPlayerAskedForPushNotificationsOnIos(bool value)
{
    GameplaySettings::Save(value, TAG_ASKED_FOR_NOTIFICATIONS);
}

bool Settings::IsLowBatteryUsageEnabled() const
{
    return GameplaySettings::Load(TAG_LOW_BATTERY_USAGE, false);
}

void Settings::SetIsLowBatteryUsageEnabled(bool value)
{
    GameplaySettings::Save(value, TAG_LOW_BATTERY_USAGE);
}

std::string Settings::CurrentLanguage() const
{
    // The default is asked for on each call, so until the player chooses a language the answer can
    // change with the device's.
    return GameplaySettings::Load<std::string>(
        TAG_CHOSEN_LANGUAGE, Harrowby::LanguageDictionary::GetDefaultSystemLanguage());
}

void Settings::SetCurrentLanguage(const std::string& value)
{
    GameplaySettings::Save(value, TAG_CHOSEN_LANGUAGE);
}

bool Settings::IsSoundEnabled() const
{
    return GameplaySettings::Load(TAG_SOUND_ENABLED, true);
}

void Settings::SetIsSoundEnabled(bool value)
{
    // Stored before the hook runs, because a hook that asks IsSoundEnabled gets its answer from
    // the store and would otherwise apply the old value. The same order holds for the music
    // switch.
    GameplaySettings::Save(value, TAG_SOUND_ENABLED);
    if (_audioHook)
        _audioHook();
}

bool Settings::IsMusicEnabled() const
{
    return GameplaySettings::Load(TAG_MUSIC_ENABLED, true);
}

void Settings::SetIsMusicEnabled(bool value)
{
    GameplaySettings::Save(value, TAG_MUSIC_ENABLED);
    if (_audioHook)
        _audioHook();
}

bool Settings::AreAutoresearchNotificationsEnabled() const
{
    return GameplaySettings::Load(TAG_INGAME_NOTIFICATIONS_ENABLED, true);
}

void Settings::SetAreAutoresearchNotificationsEnabled(bool value)
{
    if (_banner)
        _banner->SetNotifications(value);
    GameplaySettings::Save(value, TAG_INGAME_NOTIFICATIONS_ENABLED);
}

bool Settings::AreCloudsEnabled() const
{
    return GameplaySettings::Load(TAG_CLOUD_ACTIVE, true);
}

void Settings::SetAreCloudsEnabled(bool value)
{
    GameplaySettings::Save(value, TAG_CLOUD_ACTIVE);
}

bool Settings::IsSkillTokenReceived() const
{
    return GameplaySettings::Load(SKILL_TOKEN_RECEIVED_KEY, false);
}

void Settings::SetIsSkillTokenReceived(bool value)
{
    GameplaySettings::Save(value, SKILL_TOKEN_RECEIVED_KEY);
}

bool Settings::IsLoggingEnabled() const
{
    return GameplaySettings::Load(LOGGING_ENABLED_KEY, false);
}

void Settings::SetIsLoggingEnabled(bool value)
{
    GameplaySettings::Save(value, LOGGING_ENABLED_KEY);
    // The logger gets the new value directly and so does not have to read the setting back.
    Logger::LoggingSwitchChanged(value);
}

double Settings::DailyTaskViewTimestamp() const
{
    return GameplaySettings::Load(DAILY_TASK_VIEW_TIMESTAMP_KEY, 0.0);
}

void Settings::SetDailyTaskViewTimestamp(double value)
{
    // Written before the event is raised, so listeners that read the timestamp find the new one.
    GameplaySettings::Save(value, DAILY_TASK_VIEW_TIMESTAMP_KEY);
    if (_events)
        _events->DailyTasksViewed.Invoke();
}

double Settings::TopBarPosition() const
{
    return GameplaySettings::Load(TOP_BAR_POSITION_KEY, 0.0);
}

void Settings::SetTopBarPosition(double value)
{
    GameplaySettings::Save(value, TOP_BAR_POSITION_KEY);
}

std::vector<int>& Settings::IdsOfShownOffers()
{
    return Cached(_shownOffers, TAG_SHOWN_OFFERS);
}

// Writes the store only and leaves the kept list alone, so the value should be the list that
// IdsOfShownOffers returned, changed in place. The setters of the disabled notifications, the seen
// sets and the sent events work the same way.
void Settings::SetIdsOfShownOffers(const std::vector<int>& value)
{
    GameplaySettings::Save(value, TAG_SHOWN_OFFERS);
}

void Settings::MarkOfferAsShown(int id)
{
    std::vector<int>& offers = IdsOfShownOffers();
    // The size test also guarantees that there are enough ids to erase. A list of 29 grows to 30;
    // the next call finds 30, drops the 10 oldest and appends one, which leaves 21.
    if (offers.size() >= SHOWN_OFFERS_LIMIT)
        offers.erase(offers.begin(), offers.begin() + SHOWN_OFFERS_DROPPED);
    offers.push_back(id);
    SetIdsOfShownOffers(offers);
}

std::set<int>& Settings::DisabledNotifications()
{
    return Cached(_disabledNotifications, DISABLED_NOTIFICATIONS_KEY);
}

void Settings::SetDisabledNotifications(const std::set<int>& value)
{
    GameplaySettings::Save(value, DISABLED_NOTIFICATIONS_KEY);
}

std::set<int>& Settings::SeenItems()
{
    return Cached(_seenItems, SEEN_ITEMS_KEY);
}

void Settings::SetSeenItems(const std::set<int>& value)
{
    GameplaySettings::Save(value, SEEN_ITEMS_KEY);
}

std::set<int>& Settings::SeenTrophies()
{
    return Cached(_seenTrophies, SEEN_TROPHIES_KEY);
}

void Settings::SetSeenTrophies(const std::set<int>& value)
{
    GameplaySettings::Save(value, SEEN_TROPHIES_KEY);
}

std::set<int>& Settings::SeenAvatars()
{
    return Cached(_seenAvatars, SEEN_AVATARS_KEY);
}

void Settings::SetSeenAvatars(const std::set<int>& value)
{
    GameplaySettings::Save(value, SEEN_AVATARS_KEY);
}

std::set<std::string>& Settings::SentEvents()
{
    return Cached(_sentEvents, SENT_EVENTS_KEY);
}

void Settings::SetSentEvents(const std::set<std::string>& value)
{
    GameplaySettings::Save(value, SENT_EVENTS_KEY);
}

std::set<int>& Settings::HiddenCrafts()
{
    return Cached(_hiddenCrafts, HIDDEN_CRAFTS_KEY);
}

void Settings::SetHiddenCrafts(const std::set<int>& value)
{
    // The caller may hand back the kept set itself.
    if (!_hiddenCrafts || &*_hiddenCrafts != &value)
        _hiddenCrafts = value;
    // By now the kept set equals the value, either because it was copied or because both are one
    // object. Unlike the other collection setters, this one therefore accepts a set built
    // elsewhere.
    GameplaySettings::Save(value, HIDDEN_CRAFTS_KEY);
}

bool Settings::IsGDPRAccepted()
{
    // The optional separates "not loaded" from a stored false, so the store is read at most once.
    // Filling it here is why this getter cannot be const.
    if (!_isGDPRAccepted)
        _isGDPRAccepted = GameplaySettings::Load(GDPR_ACCEPTED_KEY, false);
    return *_isGDPRAccepted;
}

void Settings::SetIsGDPRAccepted(bool value)
{
    _isGDPRAccepted = value;
    GameplaySettings::Save(value, GDPR_ACCEPTED_KEY);
}

double Settings::AgeAdViewTimestamp()
{
    if (!_ageAdViewTimestamp)
        _ageAdViewTimestamp = GameplaySettings::Load(AGE_AD_VIEW_TIMESTAMP_KEY, 0.0);
    return *_ageAdViewTimestamp;
}

void Settings::SetAgeAdViewTimestamp(double value)
{
    _ageAdViewTimestamp = value;
    GameplaySettings::Save(value, AGE_AD_VIEW_TIMESTAMP_KEY);
}

std::optional<std::string> Settings::MessagingToken()
{
    // A separate flag is needed because none is a valid loaded value: without it, a client that
    // has no token yet would go back to the store on each call.
    if (!_messagingTokenLoaded) {
        _messagingToken = GameplaySettings::Load<std::optional<std::string>>(MESSAGING_TOKEN_KEY, std::nullopt);
        _messagingTokenLoaded = true;
    }
    return _messagingToken;
}

void Settings::SetMessagingToken(const std::string& value)
{
    GameplaySettings::Save(value, MESSAGING_TOKEN_KEY);
    _messagingToken = value;
    // Marks the token as loaded, so the next read answers this value and does not load over it.
    _messagingTokenLoaded = true;
}

bool Settings::IsFakeRewardedVideoEnabled() const
{
    return Harrowby::GameMaster::Device().IsDevelopmentThreadSafe() && _fakeRewardedVideo;
}

std::optional<std::string> Settings::FreshIaoff()
{
    return Platform::Resources::LoadText(IAOFF_SAVE_PATH);
}

std::optional<std::string> Settings::FreshCalendar()
{
    return Platform::Resources::LoadText(DLCAL_SAVE_PATH);
}

// Reads and parses the packaged text on each call and keeps nothing. A missing resource gives none
// silently, while a missing serializer or a text that does not parse gives none after an error
// line.
std::optional<QuorlinLogic::GameShopConfigurations> Settings::ShopConfigs()
{
    std::optional<std::string> text = Platform::Resources::LoadText(SHOP_CONFIGS);
    if (!text)
        return std::nullopt;
    QuorlinLogic::GameShopConfigurations configurations;
    Harrowby::IJsonSerializer* serializer = Harrowby::GameMaster::Serializer();
    if (!serializer || !serializer->TryDeserialize(*text, configurations)) {
        Platform::LogSink::Write(Platform::LogLevel::Error, "The packaged shop configurations cannot be read");
        return std::nullopt;
    }
    return configurations;
}

} // namespace Velmora

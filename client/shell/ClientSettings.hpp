#pragma once
// The client's persistent settings: the saved game text and everything else the client keeps on
// the device (the player's choices, what the player has already seen, consent and messaging
// state), plus read access to the game data packaged with the client.
//
// Every stored value is one entry of the device's key-value store under a fixed lower-case key,
// written and read as its JSON text (Harrowby::GameplaySettings): texts as JSON strings, flags as
// true/false, numbers as numbers, enumerations as their number, sets and lists as arrays. A
// missing or empty entry reads as the default below; an entry that cannot be read as its type also
// reads as that default, with an error line. Reading never writes.
//
// Plain values (flags, numbers, the language, the audio mix, the displayed species) are read from
// the store on every read and stored on every write. The other collections are loaded on their
// first read and kept: later reads answer the same object, which callers change in place and hand
// back to the setter to store it. IsGDPRAccepted, AgeAdViewTimestamp and MessagingToken are
// cached after their first read or write.
#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "client/services/AudioSnapshots.hpp"
#include "logic/shops/GameShopConfigurations.hpp"
#include "platform/kv/KeyValueStore.hpp"

namespace Velmora {

class EventsManager;
class InGameNotificationsManager;

class Settings {
public:
    static constexpr const char* GAME_SAVE_KEY = "player_game_save";
    static constexpr const char* CORRUPT_SAVE_KEY_PREFIX = "player_game_save_corrupt_";
    static constexpr const char* CLEAN_GAME_DATA_RESOURCE = "player/default_game_data";
    // The client's item configuration: every item template (an ItemTemplates record).
    static constexpr const char* ITEM_CONFIGURATION_RESOURCE = "config/item_templates";
    // The client's events configuration: every timed event and the event quests (an
    // EventsMainConfig record).
    static constexpr const char* EVENTS_CONFIGURATION_RESOURCE = "config/events";
    // The chat's emoji list (an editor-made asset).
    static constexpr const char* CHAT_EMOJIS_RESOURCE = "config/chat_emojis";

    // Store keys.
    static constexpr const char* TAG_DISPLAYED_SPECIES = "player_displayed_unlocked_species";
    static constexpr const char* TAG_AUDIO = "player_audio";
    static constexpr const char* TAG_ASKED_FOR_NOTIFICATIONS = "player_asked_for_notifications";
    static constexpr const char* TAG_LOW_BATTERY_USAGE = "are_low_battery_usage_enabled";
    static constexpr const char* TAG_CHOSEN_LANGUAGE = "player_chosen_language";
    static constexpr const char* TAG_SOUND_ENABLED = "is_sound_enabled";
    static constexpr const char* TAG_MUSIC_ENABLED = "is_music_enabled";
    static constexpr const char* TAG_SHOWN_OFFERS = "shown_offers";
    static constexpr const char* TAG_INGAME_NOTIFICATIONS_ENABLED = "ingame_notifications";
    static constexpr const char* TAG_CLOUD_ACTIVE = "are_clouds_active";
    // Spelled so; it holds the kinds the player switched off.
    static constexpr const char* DISABLED_NOTIFICATIONS_KEY = "enabled_notifiactions";
    static constexpr const char* SEEN_ITEMS_KEY = "inventory_seen_items";
    static constexpr const char* SEEN_TROPHIES_KEY = "inventory_seen_trophies";
    static constexpr const char* SEEN_AVATARS_KEY = "inventory_seen_avatars";
    static constexpr const char* SENT_EVENTS_KEY = "sent_analytic_events";
    static constexpr const char* SKILL_TOKEN_RECEIVED_KEY = "is_skill_token_received";
    static constexpr const char* GDPR_ACCEPTED_KEY = "is_gdpr_accepted";
    static constexpr const char* LOGGING_ENABLED_KEY = "is_IsLoggingEnabled";
    static constexpr const char* HIDDEN_CRAFTS_KEY = "hidden_crafts";
    static constexpr const char* DAILY_TASK_VIEW_TIMESTAMP_KEY = "daily_task_view_timestamp";
    static constexpr const char* TOP_BAR_POSITION_KEY = "top_bar_position";
    static constexpr const char* AGE_AD_VIEW_TIMESTAMP_KEY = "age_ad_view_timestamp";
    static constexpr const char* MESSAGING_TOKEN_KEY = "messaging_token";

    // Packaged data.
    static constexpr const char* DEFAULT_GAME_SAVE_PATH = CLEAN_GAME_DATA_RESOURCE;
    static constexpr const char* IAOFF_SAVE_PATH = "player/iaoff";
    static constexpr const char* DLCAL_SAVE_PATH = "player/dlcal";
    static constexpr const char* SHOP_CONFIGS = "player/shop_conf";

    // The shown-offers list is cut to its newest ids once it holds this many.
    static constexpr std::size_t SHOWN_OFFERS_LIMIT = 30;
    static constexpr std::size_t SHOWN_OFFERS_DROPPED = 10;

    // The stored save text; when nothing is stored, the clean game data is stored and returned, so
    // the first load starts from it. A read that failed is answered as such and writes nothing: a
    // save that could not be read must never be replaced. The text is empty when nothing is stored
    // and there is no clean game data.
    static Platform::StoreRead ReadGameSave();
    // The text of ReadGameSave, or none when it failed or there is nothing to start from.
    static std::optional<std::string> GameSave();
    // Answers false when the store refused the write (the store logs why).
    static bool SaveGame(const std::string& text);

    // Reads the key, trying again while the store is busy (another process holds it) for at most
    // BusyRetryLimit; any other failure is answered at once.
    static Platform::StoreRead ReadPatiently(std::string_view key);
    static std::chrono::milliseconds BusyRetryLimit();
    static void SetBusyRetryLimit(std::chrono::milliseconds limit);
    static constexpr std::chrono::milliseconds DEFAULT_BUSY_RETRY_LIMIT{5000};

    // The clean game data: the text set by SetCleanGameData, else the one packaged with the
    // client; none when neither exists. Fresh games and the big bang both start from it.
    static std::optional<std::string> LoadClearGameConfig();
    // Replaces the packaged clean game data for this process (none goes back to the packaged one).
    static void SetCleanGameData(std::optional<std::string> text);

    // Keeps a save text that could not be read (in full) under a new key (the unix time after the
    // prefix) and answers that key; the text under GAME_SAVE_KEY is then free to be replaced. A text
    // already kept is not kept twice: the key it is kept under is answered. `why` completes the
    // error line ("cannot be read"). None when the store refused the write or the keys could not be
    // read: the caller must then not replace the stored save.
    static std::optional<std::string> KeepCorruptSave(
        const std::string& text, double unixTime, const std::string& why = "cannot be read");

    // Nothing is read at construction; every cache fills on first use. The fake rewarded video
    // switch starts on.
    Settings();

    // The client's event hub (DailyTasksViewed) and the in-game banner's switch; either may be
    // none, and its side effect is then skipped.
    void Bind(EventsManager* events, InGameNotificationsManager* banner);
    // Called after the sound or the music switch was written, so that the audio follows at once.
    void SetAudioSettingsHook(std::function<void()> hook) { _audioHook = std::move(hook); }

    // Species whose unlock was already shown.
    std::set<int> DisplayedSpecies() const;
    void SetDisplayedSpecies(const std::set<int>& value);
    AudioSnapshots AudioSnapshot() const;
    void SetAudioSnapshot(AudioSnapshots value);
    bool WasPlayerAskedForPushNotificationsOnIos() const;
    void SetWasPlayerAskedForPushNotificationsOnIos(bool value);
    // Target frame rate 30 instead of 60.
    bool IsLowBatteryUsageEnabled() const;
    void SetIsLowBatteryUsageEnabled(bool value);
    // The chosen language's code; before any choice the device language's code (not stored).
    std::string CurrentLanguage() const;
    void SetCurrentLanguage(const std::string& value);
    // Writing either switch applies the audio settings at once (the audio hook).
    bool IsSoundEnabled() const;
    void SetIsSoundEnabled(bool value);
    bool IsMusicEnabled() const;
    void SetIsMusicEnabled(bool value);
    // Writing it switches the in-game banner first, then stores.
    bool AreAutoresearchNotificationsEnabled() const;
    void SetAreAutoresearchNotificationsEnabled(bool value);
    bool AreCloudsEnabled() const;
    void SetAreCloudsEnabled(bool value);
    bool IsSkillTokenReceived() const;
    void SetIsSkillTokenReceived(bool value);
    // Logging outside the editor.
    bool IsLoggingEnabled() const;
    void SetIsLoggingEnabled(bool value);
    // Seconds since the Unix epoch; writing raises EventsManager::DailyTasksViewed.
    double DailyTaskViewTimestamp() const;
    void SetDailyTaskViewTimestamp(double value);
    // The player's adjustment of the top bar's position.
    double TopBarPosition() const;
    void SetTopBarPosition(double value);

    // Featured shop offers already shown, oldest first.
    std::vector<int>& IdsOfShownOffers();
    void SetIdsOfShownOffers(const std::vector<int>& value);
    // Appends the id (also when it is already there) after dropping the 10 oldest ids of a list
    // that holds 30 or more, and stores the list.
    void MarkOfferAsShown(int id);
    // Notification kinds (their numbers) the player switched off.
    std::set<int>& DisabledNotifications();
    void SetDisabledNotifications(const std::set<int>& value);
    std::set<int>& SeenItems();
    void SetSeenItems(const std::set<int>& value);
    std::set<int>& SeenTrophies();
    void SetSeenTrophies(const std::set<int>& value);
    std::set<int>& SeenAvatars();
    void SetSeenAvatars(const std::set<int>& value);
    // Names of the analytics events sent only once that were already sent.
    std::set<std::string>& SentEvents();
    void SetSentEvents(const std::set<std::string>& value);
    // Crafts the player hid; the setter also replaces the kept set with the given one.
    std::set<int>& HiddenCrafts();
    void SetHiddenCrafts(const std::set<int>& value);

    bool IsGDPRAccepted();
    void SetIsGDPRAccepted(bool value);
    double AgeAdViewTimestamp();
    void SetAgeAdViewTimestamp(double value);
    // None until the push-messaging service handed out a token.
    std::optional<std::string> MessagingToken();
    void SetMessagingToken(const std::string& value);

    // Rewarded videos are faked: only in a development build, while the in-memory switch is on.
    bool IsFakeRewardedVideoEnabled() const;
    void SetIsFakeRewardedVideoEnabled(bool value) { _fakeRewardedVideo = value; }

    // Packaged data; none when the resource is missing.
    static std::optional<std::string> FreshestGameModels() { return LoadClearGameConfig(); }
    static std::optional<std::string> FreshIaoff();
    static std::optional<std::string> FreshCalendar();
    // None also when the text does not read as shop configurations (after an error line).
    static std::optional<QuorlinLogic::GameShopConfigurations> ShopConfigs();

private:
    EventsManager* _events = nullptr;
    InGameNotificationsManager* _banner = nullptr;
    std::function<void()> _audioHook;
    bool _fakeRewardedVideo = true;

    std::optional<std::vector<int>> _shownOffers;
    std::optional<std::set<int>> _disabledNotifications;
    std::optional<std::set<int>> _seenItems;
    std::optional<std::set<int>> _seenTrophies;
    std::optional<std::set<int>> _seenAvatars;
    std::optional<std::set<std::string>> _sentEvents;
    std::optional<std::set<int>> _hiddenCrafts;
    std::optional<bool> _isGDPRAccepted;
    std::optional<double> _ageAdViewTimestamp;
    bool _messagingTokenLoaded = false;
    std::optional<std::string> _messagingToken;
};

} // namespace Velmora

#pragma once
// The player's choices and small pieces of local state that do not belong in the save: each value
// lives in the device's key-value store (GameManager::PlayerData) under a fixed key and is cached
// after its first read. Texts count as cached only when not empty. Writing puts the value in the
// cache, then stores it.
//
// Also here: the localisation keys of the daily task kinds, the gem price of skipping research
// time, the retry of the VIP registration and the names of four remote-configuration keys.
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "logic/economy/BuyingMode.hpp"
#include "logic/progression/TaskType.hpp"

namespace QuorlinLogic {

class Player;

class Settings {
public:
    // Remote-configuration keys.
    static constexpr const char* EXP_BOOST_MULTIPLIER_VALUE = "exp_boost_multiplier_value";
    static constexpr const char* EXP_BOOST_REWARDED_VIDEO_COOLDOWN = "exp_boost_video_cooldown";
    static constexpr const char* STAMINA_POT_VIDEO_COOLDOWN = "free_stamina_pot_video_cooldown";
    static constexpr const char* FREE_POTS_FOR_VIDEO_AMOUNT = "free_stamina_pot_video_amount";

    // Store keys.
    static constexpr const char* PLAYER_SAVE_KEY = "gs_player_save";
    static constexpr const char* USER_ID_KEY = "ffuid";
    static constexpr const char* CURRENT_NICKNAME_KEY = "gs_current_nickname";
    static constexpr const char* CURRENT_AVATAR_ID_KEY = "gs_current_avatar_id";
    static constexpr const char* CURRENT_FRAME_ID_KEY = "gs_current_frame_id";
    static constexpr const char* AUTO_INVITE_GUILDS_KEY = "last_guilds_24";
    static constexpr const char* LAST_EVENT_COLLECTION_DRAW_KEY = "gs_event_last_event_collection_draw";
    static constexpr const char* BUYING_MODE_KEY = "gs_buying_mode";
    static constexpr const char* CURRENCY_NOTATION_KEY = "gs_currency_notation_v4";
    static constexpr const char* AUTO_COLLECT_KEY = "gs_is_autocollect_enabled";
    static constexpr const char* AUTO_GUILD_INVITE_KEY = "gs_is_autoguildinvite_enabled";
    static constexpr const char* CHAT_VIEW_TIMESTAMP_KEY_PREFIX = "chat_view_ts_";
    static constexpr const char* EVENT_LOG_NOTIFICATIONS_KEY = "are_event_log_notifications_enabled";
    static constexpr const char* VIP_WAITING_FOR_REGISTRATION_KEY = "is_vip_waiting_for_registration";
    // The store transaction of the VIP purchase that waits for its registration.
    static constexpr const char* VIP_TRANSACTION_ID_KEY = "vip_registration_transaction_id";
    static constexpr const char* STAMINA_POTION_VIDEO_TS_KEY = "player_stamina_pot_ts";
    static constexpr const char* EMOJIS_KEY = "emojis";

    // Seconds between two tries of the VIP registration.
    static constexpr double VIP_REGISTRATION_RETRY_SECONDS = 30;

    // A holder of one value; nothing in the logic creates one.
    template <class T> class Holder {
    public:
        explicit Holder(T value)
            : _val(std::move(value))
        { }

    private:
        T _val;
    };

    Settings();

    // The local copy of the player record; nothing in the logic reads it back. The setter keeps
    // the stored copy when it has at least as much experience and an equal or newer time stamp;
    // none only clears the cache.
    std::shared_ptr<const Player> PlayerSave();
    void SetPlayerSave(const Player* record);

    std::string UserId();
    void SetUserId(const std::string& value);
    std::string CurrentNickname();
    void SetCurrentNickname(const std::string& value);
    // Without a stored avatar: a random id of Config.AlwaysUnlockedAvatars (0 with a warning when
    // the configuration has none), kept for the process.
    int CurrentAvatarId();
    void SetCurrentAvatarId(int value);
    // 0 whenever the player is not VIP.
    int CurrentFrameId();
    void SetCurrentFrameId(int value);
    std::vector<std::string> ListOfGuildIdsThatBeenMemberOfSinceLast24HByAutoInviteByAutoInvite();
    void SetListOfGuildIdsThatBeenMemberOfSinceLast24HByAutoInviteByAutoInvite(const std::vector<std::string>& value);
    int LastEventCollectionDraw();
    void SetLastEventCollectionDraw(int value);

    BuyingMode CurrentBuyingMode() { return static_cast<BuyingMode>(GetCurrentBuyingMode()); }
    void SetCurrentBuyingMode(BuyingMode value) { SetCurrentBuyingMode(static_cast<int>(value), true); }
    int GetCurrentBuyingMode();
    // Raises OnBuyModeChanged when fireEvent.
    void SetCurrentBuyingMode(int value, bool fireEvent);

    // 0 metric, 1 scientific.
    int GetCurrencyNotation();
    // Raises OnNotationTypeChanged.
    void SetCurrencyNotation(int value);

    bool IsAutoCollectIcomeModifierEnabled();
    void SetIsAutoCollectIcomeModifierEnabled(bool value);
    bool IsAutoGuildInviteEnabled();
    void SetIsAutoGuildInviteEnabled(bool value);
    double GetLastChatViewTimestamp(const std::string& chatId);
    void SetLastChatViewTimestamp(const std::string& chatId, double timestamp);
    bool AreEventLogNotificationsEnabled();
    void SetAreEventLogNotificationsEnabled(bool value);
    bool IsVipWaitingForRegistration();
    void SetIsVipWaitingForRegistration(bool value);
    // The transaction id the registration sends; empty when none is kept.
    std::string VipRegistrationTransactionId();
    // A VIP purchase was accepted by the store: its registration waits, with its transaction id.
    void SetVipWaitingForRegistration(const std::string& transactionId);
    double StaminaPotionVideoTs();
    void SetStaminaPotionVideoTs(double value);
    std::vector<int> Emojis();
    // Adds the id and stores the list; an id already there writes nothing.
    void AddEmoji(int id);

    // The gem price of skipping the given time: up to 1800 s the larger of 1 and seconds / 60;
    // up to 3600 s seconds / 120 + 15; above that seconds / 180 + 25 (integer division).
    static constexpr int GetCostForTime(int seconds)
    {
        if (seconds <= 1800)
            return seconds / 60 > 1 ? seconds / 60 : 1;
        if (seconds <= 3600)
            return seconds / 120 + 15;
        return seconds / 180 + 25;
    }

    // The localisation keys of a task kind; none for a kind without an entry (Unknown).
    static const char* TaskNameKey(TaskType type);
    static const char* TaskDescriptionKey(TaskType type);
    // The localised name and description (through ILanguage). A kind without an entry gives the
    // empty text and, while no language is registered, the key itself is the text; both with an
    // error line.
    std::string GetTaskName(TaskType type);
    std::string GetTaskDescription(TaskType type, const std::vector<std::string>& parameters);

    // Retries the registration of a bought VIP status: while it waits, at most once per 30 s,
    // with the kept transaction id (a waiting registration without one is dropped with an error:
    // the server could not check it). The server's answer decides the VIP end time through the
    // user record of its envelope; an accepted registration stops the waiting.
    void ExtendVipValidity();

private:
    std::shared_ptr<const Player> _playerSave;
    std::string _userId;
    std::string _currentNickname;
    std::optional<int> _currentAvatarId;
    std::optional<int> _currentFrameId;
    std::optional<std::vector<std::string>> _guildIdsFromAutoInvite;
    std::optional<int> _lastEventCollectionDraw;
    std::optional<int> _currentBuyingMode;
    std::optional<int> _currencyNotation;
    std::optional<bool> _isAutoCollectEnabled;
    std::optional<bool> _isAutoGuildInviteEnabled;
    std::map<std::string, double> _chatViewTimestamps;
    std::optional<bool> _areEventLogNotificationsEnabled;
    std::optional<bool> _isVipWaitingForRegistration;
    std::optional<std::string> _vipTransactionId;
    std::optional<double> _staminaPotionVideoTs;
    std::optional<std::vector<int>> _emojis;
    double _lastVipRegistrationTry = 0;
    std::mt19937 _random;
};

} // namespace QuorlinLogic

#pragma once
// The remote configuration: the one place where every remote setting of the game is named, with
// its built-in default, and the reader the logic and the screens ask (Harrowby::IConfigManager).
//
// Initialize installs the 27 defaults and, while the cloud services are usable, fetches: the
// answer (made on a worker thread, handled on the main thread) activates the fetched values whose
// kind matches the default's (whole numbers for whole-number keys, any number for number keys,
// flags for flag keys, texts for text keys; a key without a default takes any kind), and logs what
// it found. A failed fetch leaves the defaults in force.
//
// Every getter answers the built-in default when the services are off, the key has no fetched
// value, or that value does not convert to the getter's type; a default that does not convert
// either (and an unknown key) answers 0, false or "".
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/services/MainThreadDelivery.hpp"
#include "client/services/ServicesConfig.hpp"
#include "engine/core/IConfigManager.hpp"

namespace Harrowby {
class IDevice;
}

namespace Velmora {

class CloudServices;

class RemoteConfig : public Harrowby::IConfigManager {
public:
    static constexpr const char* SPECIAL_OFFER_PRICE_INDEX_DECREMENT_TIME = "special_offer_price_index_decrement_time";
    static constexpr const char* BOARD_CARDS_AMOUNT = "event_cardboard_cards_amount";
    static constexpr const char* VIDEO_TICKET_ID = "video_ticket_item_id";
    static constexpr const char* ARE_REEDEEM_CODES_ENABLED = "redeem_codes_enabled";
    static constexpr const char* REWARDED_VIDEO_AGE_COOLDOWN = "rewarded_video_age_cooldown";
    static constexpr const char* REWARDED_VIDEO_MAX_SECONDS_TO_SHOW_BUTTON
        = "rewarded_video_max_seconds_to_show_button";
    static constexpr const char* REWARDED_VIDEO_SETTING = "rewarded_video_settings";
    static constexpr const char* POST_SPLASHSCREEN_INTERSTITIAL = "is_interstitial_enabled";
    static constexpr const char* SUPPORT_CONTACT_ADRESS = "support_contact_adress";
    static constexpr const char* MULTIPLIER_FOR_EXTRA_EXP_FORMULA = "extra_exp_formula_mul";
    static constexpr const char* BASE_FOR_EXTRA_EXP_FORMULA = "extra_exp_formula_base";
    static constexpr const char* MIN_LEVEL_FOR_EXTRA_EXP = "extra_level_min_req_lvl";
    static constexpr const char* BOOST_PER_EXTRA_LVL = "boost_per_extra_level";
    static constexpr const char* ENHANCE_REQ_LVL = "enhance_all_req_lvl";
    static constexpr const char* ENHANCE_ALL_COST = "enhance_all_cost";
    static constexpr const char* TOP_BAR_ICON_TEST = "top_bar_icon_test";
    static constexpr const char* TIME_BETWEEN_MSGS = "time_between_chat_msgs";
    static constexpr const char* AD_SKIPPERS_SPECIAL_OFFER = "ad_skippers_offer_id";
    static constexpr const char* MAX_GUILD_TAG_CHARS = "max_guild_tag_chars";
    static constexpr const char* PRICE_FOR_QUESTS_CLAIM_ALL = "quests_claim_all_price";
    static constexpr const char* GUILD_PARTY_OPEN_TS = "guild_party_open_ts";
    static constexpr const char* GUILD_PARTY_CLOSE_TS = "guild_party_close_ts";
    static constexpr const char* SELECT_ALL_BTN_PRICE = "select_all_button_price";

    // The kind of a built-in default.
    enum class Kind { Long, Int, Text, Bool, Double, Float };

    struct Default {
        const char* Key;
        Kind Type;
        RemoteValue Value;
    };

    // What a fetch reports back.
    struct FetchTask {
        enum class Status { Completed, Faulted, Canceled };
        Status TaskStatus = Status::Completed;
        ServicesConfig::FetchOutcome LastFetch = ServicesConfig::FetchOutcome::Success;
        std::map<std::string, RemoteValue> Values;
        // Seconds since the Unix epoch on the device clock.
        double FetchTime = 0;
        double ThrottledUntil = 0;
    };

    static constexpr double CACHE_EXPIRATION_SECONDS = 3 * 3600;
    static constexpr double DEVELOPER_CACHE_EXPIRATION_SECONDS = 60;

    // The defaults in the order they are installed; the support address comes from the services
    // file (a setting).
    static std::vector<Default> Defaults(const std::string& supportContactAdress);
    // The built-in whole-number default of a key, for readers that run without a remote
    // configuration; 0 for a key without one.
    static std::int64_t BuiltInLong(const std::string& tag);

    RemoteConfig(
        const CloudServices& cloud, const ServicesConfig& config, ServiceAnswers answers, Harrowby::IDevice& device);

    void Initialize() override;
    std::int64_t GetLongValue(const std::string& tag) override;
    bool GetBoolValue(const std::string& tag) override;
    double GetNumber(const std::string& tag) override;
    std::string GetStringValue(const std::string& tag) override;

    // Handles a fetch's answer on the main thread.
    void FetchComplete(const FetchTask& task);
    // Logs the values of the video and extra-experience settings.
    void DescribeData();

    bool AreDefaultsInstalled() const { return !_defaults.empty(); }
    bool IsActivated() const { return _activated; }

private:
    // The value the getters read: the fetched one while usable, else the default; none for an
    // unknown key.
    template <class T> T Get(const std::string& tag, std::optional<T> (*convert)(const RemoteValue&));

    const CloudServices& _cloud;
    const ServicesConfig& _config;
    ServiceAnswers _answers;
    Harrowby::IDevice& _device;
    // The built-in table the getters fall back on, from construction on.
    std::map<std::string, Default> _builtIn;
    // The defaults as Initialize installs them.
    std::map<std::string, Default> _defaults;
    bool _isInitialized = false;
    bool _activated = false;
    std::map<std::string, RemoteValue> _values;
};

} // namespace Velmora

#pragma once
// What the stand-ins of the platform services do on this machine: whether the cloud services
// start, the remote-configuration values the fetch brings, how the sign-in to the game service
// answers, the deferred app link of the social network, how the translator answers, and where the
// realtime database and the recorders keep their files.
//
// The headless game reads it from a services file (--services FILE, by default
// <data dir>/services.json), a JSON object whose members are all optional:
//
//   {
//     "CloudAvailable": true,                 the dependency check succeeds
//     "RemoteConfig": {"max_guild_tag_chars": 8, "redeem_codes_enabled": true},
//     "RemoteFetch": "success",               or "pending", "throttled", "failed"
//     "SignIn": {"Succeeds": true, "Id": "g-123", "DelaySeconds": 2},
//     "DeferredLink": "https://example.invalid/app?campaign=summer&adset=a&ad=b",
//     "Translator": "identity",               or "prefix" ("[pl] " + text), "fail", "too-long"
//     "Database": "realtime-database.sqlite", the realtime database file (":memory:" keeps none)
//     "RecordDirectory": ".",                 where the JSON-lines recorders write ("" keeps them
//                                             in memory only)
//     "DevelopmentDatabase": "",              the database file of development builds, when set
//     "DatabaseServer": "",                   "backend": the chats live in the realtime database
//                                             the development backend serves (a loopback
//                                             velmora_dev_server), shared by every game on it;
//                                             empty keeps them in the database file
//     "SupportContactAdress": "support@velmora.example",
//                                             the support mail address the remote default gives
//     "StoreIdPrefix": "",                    the store's product id prefix ("org.example.game."),
//                                             empty by default
//     "Ads": {                                the stand-in of the rewarded-video service
//       "LoadFrames": 2,                      frames an ad takes to load
//       "Loads": ["fail", "ok"],              outcomes of the next loads, then "ok"
//       "Shows": [{"Outcome": "reward", "At": 12}],  outcomes of the next shows, then "Default":
//                                             "reward" (reward at At seconds, then close),
//                                             "close" (closed at At without a reward) or "fail"
//                                             (fails to show)
//       "Default": {"Outcome": "reward", "At": 15}
//     }
//   }
//
// Relative paths are taken from the data folder. Tests set the same record in code.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora {

// One remote-configuration value as the fetch delivers it.
struct RemoteValue {
    enum class Kind { Bool, Integer, Number, Text };
    Kind Type = Kind::Text;
    bool Bool = false;
    std::int64_t Integer = 0;
    double Number = 0;
    std::string Text;

    static RemoteValue FromBool(bool value);
    static RemoteValue FromInteger(std::int64_t value);
    static RemoteValue FromNumber(double value);
    static RemoteValue FromText(std::string value);
};

// How the rewarded-video stand-in answers (client/services/FakeRewardedAdProvider.hpp).
struct AdsScript {
    enum class ShowOutcome { RewardThenClose, Close, FailToShow };
    struct Show {
        ShowOutcome Outcome = ShowOutcome::RewardThenClose;
        // Seconds after the show, on the monotonic clock, of the reward and the close.
        double At = 15.0;
    };

    int LoadFrames = 2;
    // The next loads, in order: true fails. Loads after these succeed.
    std::vector<bool> LoadFailures;
    std::vector<Show> Shows;
    Show Default;
};

struct ServicesConfig {
    enum class FetchOutcome { Success, Pending, Throttled, Failed };
    enum class TranslatorMode { Identity, Prefix, Fail, TooLong };

    struct SignInAnswer {
        bool Succeeds = false;
        std::string Id;
        double DelaySeconds = 0;
    };

    bool CloudAvailable = true;
    std::map<std::string, RemoteValue> RemoteConfig;
    FetchOutcome RemoteFetch = FetchOutcome::Success;
    // The default fails at once: there is no game service on this machine.
    SignInAnswer SignIn;
    std::string DeferredLink;
    TranslatorMode Translator = TranslatorMode::Identity;
    std::string Database = ":memory:";
    std::string RecordDirectory;
    std::string DevelopmentDatabase;
    // "backend", or empty (see above).
    std::string DatabaseServer;
    // The game's built-in support mailbox, the one place it is written.
    static constexpr const char* DEFAULT_SUPPORT_CONTACT_ADRESS = "support@velmora.example";
    std::string SupportContactAdress = DEFAULT_SUPPORT_CONTACT_ADRESS;
    // The store ids of the products are this prefix followed by their suffix.
    std::string StoreIdPrefix;
    AdsScript Ads;

    static constexpr const char* DEFAULT_FILE_NAME = "services.json";
    static constexpr const char* DEFAULT_DATABASE_FILE = "realtime-database.sqlite";

    // The defaults of a data folder: the database file and the recorders in it.
    static ServicesConfig ForDataDirectory(const std::string& directory);
    // Reads a services file over `defaults`; answers the defaults (after an error line naming
    // the problem) when the text is not JSON or a member is not what it should be.
    static ServicesConfig Parse(
        std::string_view text, const ServicesConfig& defaults, const std::string& dataDirectory);

    // What the client's root uses when it starts; the defaults until set.
    static const ServicesConfig& Current();
    static void SetCurrent(ServicesConfig config);
};

} // namespace Velmora

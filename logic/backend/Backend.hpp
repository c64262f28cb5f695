#pragma once
// The logic's single entry to the game server: the online sub-managers, the logged-in user, the
// device connection and login, the cloud save upload, and the server configurations (records the
// server hands out by name, kept in memory for 300 s of server time and as copies in the local
// settings store), with the server tunables NetworkConfig and their built-in defaults. Everything
// runs on the main thread.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/backend/BackendInventoryManager.hpp"
#include "logic/backend/User.hpp"
#include "logic/events/HellMine.hpp"
#include "logic/events/NewEvents.hpp"
#include "logic/items/Lootboxes.hpp"
#include "logic/items/SoulOfTheGod.hpp"
#include "logic/progression/Support.hpp"
#include "logic/social/Friends.hpp"
#include "logic/social/GuildAutoInvite.hpp"
#include "logic/social/GuildLeaderboards.hpp"
#include "logic/social/GuildParty.hpp"
#include "logic/social/GuildSkillsConfig.hpp"
#include "logic/social/Guilds.hpp"
#include "logic/social/Leaderboards.hpp"
#include "logic/social/Mailbox.hpp"
#include "logic/social/Users.hpp"

namespace QuorlinLogic {

class Item;
class Player;
class RequestResponse;
struct Config;
struct ShopRemoteData;
struct NetworkConfig;
struct GuildPartyConfigModel;
struct HellMineConfigModel;
struct SoulOfTheGodConfigModel;

// The configurations the server hands out (there is no value 2).
enum class BackendConfigType {
    Config = 0,
    RemoteShop = 1,
    NetworkConfig = 3,
    GuildParty = 4,
    VipConfig = 5,
    HellMine = 6,
    SoulOfTheGod = 7
};

// The record type of each configuration, in this one place: asking for a configuration as
// another type does not compile, and VipConfig, which is never fetched, has none.
template <BackendConfigType> struct ConfigRecord;
template <> struct ConfigRecord<BackendConfigType::Config> {
    using Type = QuorlinLogic::Config;
};
template <> struct ConfigRecord<BackendConfigType::RemoteShop> {
    using Type = ShopRemoteData;
};
template <> struct ConfigRecord<BackendConfigType::NetworkConfig> {
    using Type = QuorlinLogic::NetworkConfig;
};
template <> struct ConfigRecord<BackendConfigType::GuildParty> {
    using Type = GuildPartyConfigModel;
};
template <> struct ConfigRecord<BackendConfigType::HellMine> {
    using Type = HellMineConfigModel;
};
template <> struct ConfigRecord<BackendConfigType::SoulOfTheGod> {
    using Type = SoulOfTheGodConfigModel;
};

class Backend {
public:
    using ConfigType = BackendConfigType;
    template <ConfigType Type> using ConfigPointer = std::shared_ptr<typename ConfigRecord<Type>::Type>;
    template <ConfigType Type> using ConfigCallback = std::function<void(ConfigPointer<Type>)>;
    using Result = std::function<void(bool)>;

    // How long a configuration received from the server is served from memory, in server seconds
    // (that long inclusive).
    static constexpr double MIN_SECONDS_BETWEEN_CONFIGS_REFRESH = 300.0;
    // The longest user id the device connection accepts.
    static constexpr std::size_t MAX_ID_LENGTH = 128;

    Backend();
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    // True exactly when a user is logged in.
    bool IsLoggedIn() const { return _loggedUser != nullptr; }
    // True when a backend user id is stored (Settings::UserId not empty).
    bool IsDeviceConnected() const;
    // None before log-in.
    const std::shared_ptr<User>& LoggedInUser() const { return _loggedUser; }
    // Stores the user (none logs out) and raises OnUserRefreshed; for a user also sets the
    // analytics user property "IsInGuild" ("True" or "False"), retries a pending VIP registration
    // and offers the user's server save to the local copy of the player record.
    void SetLoggedInUser(std::shared_ptr<User> user);

    // Logs in, connecting the device first when no user id is stored; `result` gets the outcome
    // once. Already logged in (and no log-in under way): true at once. While a log-in is under way
    // a further call joins it: no second request, every result called once with its outcome.
    // After the login request (or a device connection that brought the user) the player's guild is
    // fetched for a user in a guild, and a login whose guild cannot be loaded is dropped (the user
    // cleared through the setter, result false); for a user without a guild, with automatic guild
    // invitations on and not banned, the invitation candidates are fetched without waiting.
    void LogIn(Result result);
    // Registers the device and stores the user id it receives, then logs in. An id that is not 1
    // to 128 printable ASCII characters without spaces fails the log-in: nothing is stored and no
    // second connection is sent.
    void ConnectDevice(Result result);
    // Uploads the player save and statistics (SavePlayerRequest); `result` (may be none) gets
    // whether the answer came with status 200. While logged out nothing is sent and `result` is
    // not called.
    void UpdateCloudSave(Result result = nullptr);

    // Hands the configuration to `onFinish`: from memory while it arrived at most 300 s ago on the
    // server clock; else from the local copy (stored under the enumeration's name) at once, when
    // one exists, and from the server (input blocked while it is fetched), whose record also
    // refreshes the memory and the copy. `onFinish` is answered once: by the copy, else by the
    // server's record, else (a failed fetch) by the copy read again or none.
    template <ConfigType Type> void GetConfiguration(ConfigCallback<Type> onFinish);
    // The server name of a configuration ("GuildPartyConfig" for GuildParty, ...) and the
    // enumeration's name, under which GetConfiguration keeps its copy.
    static std::string ServerName(ConfigType type);
    static std::string_view ConfigTypeName(ConfigType type);

    // The logged-in user's server save as a player record; none when logged out or it has none.
    std::shared_ptr<Player> GetLoggedInUserSave() const;
    // The items of the logged-in user's server inventory, in inventory order; an empty list with
    // the warning "Readed inventory or user is null" without a user or an inventory.
    std::vector<std::shared_ptr<Item>> GetServerItems() const;
    // Replaces the logged-in user's list of soul of the god enhances (a warning without a user).
    void InjectEnhancesToLoggedUser(std::vector<int> enhances);

    // The server tunables: loaded once from the copy "NetworkConfig" with the built-in defaults;
    // the setter keeps the value, stores it when not none and always rebuilds GuildSkillsConfig.
    std::shared_ptr<QuorlinLogic::NetworkConfig> NetworkConfiguration();
    void SetNetworkConfiguration(std::shared_ptr<QuorlinLogic::NetworkConfig> value);
    // The soul of the god configuration: loaded once from the copy "SoulConfig", with the packaged
    // "player/soul_config" as default (none, with a warning, when that is missing or unreadable).
    std::shared_ptr<SoulOfTheGodConfigModel> SoulOfTheGodConfig();
    void SetSoulOfTheGodConfig(std::shared_ptr<SoulOfTheGodConfigModel> value);
    // Loaded once from the copy "GuildPartyConfig": none until a record was stored by the setter.
    std::shared_ptr<QuorlinLogic::GuildPartyConfigModel> GuildPartyConfigModel();
    void SetGuildPartyConfigModel(std::shared_ptr<QuorlinLogic::GuildPartyConfigModel> value);
    // Loaded once from the copy "HellMineConfig": none until a record was stored by the setter.
    std::shared_ptr<HellMineConfigModel> HellMineConfig();
    void SetHellMineConfig(std::shared_ptr<HellMineConfigModel> value);

    // The guild skill values built from the tunables; a new one whenever the tunables are set.
    const std::shared_ptr<QuorlinLogic::GuildSkillsConfig>& GuildSkillsConfig() const { return _guildSkillsConfig; }
    void SetGuildSkillsConfig(std::shared_ptr<QuorlinLogic::GuildSkillsConfig> value);

    // The sub-managers, created with the backend in this order and kept for the process.
    QuorlinLogic::Leaderboards& Leaderboards() { return *_leaderboards; }
    QuorlinLogic::GuildLeaderboards& GuildLeaderboards() { return *_guildLeaderboards; }
    QuorlinLogic::Users& Users() { return *_users; }
    QuorlinLogic::Guilds& Guilds() { return *_guilds; }
    QuorlinLogic::GuildAutoInvite& GuildAutoInvite() { return *_guildAutoInvite; }
    QuorlinLogic::Mailbox& Mailbox() { return *_mailbox; }
    QuorlinLogic::Friends& Friends() { return *_friends; }
    QuorlinLogic::GuildParty& GuildParty() { return *_guildParty; }
    QuorlinLogic::HellMine& HellMine() { return *_hellMine; }
    QuorlinLogic::SoulOfTheGod& SoulOfTheGod() { return *_soulOfTheGod; }
    QuorlinLogic::BackendInventoryManager& BackendInventoryManager() { return *_backendInventoryManager; }
    QuorlinLogic::Lootboxes& Lootboxes() { return *_lootboxes; }
    QuorlinLogic::Support& Support() { return *_support; }
    QuorlinLogic::NewEvents& NewEvents() { return *_newEvents; }

    // Whether a user id received from the server can be stored: 1 to 128 printable ASCII
    // characters (0x21 to 0x7E), so no space, control character or line break.
    static bool IsAcceptableId(std::string_view id);
    // True while a log-in (or device connection) waits for its answer.
    bool IsLogInUnderWay() const { return !_pendingLogIns.empty(); }

    // As in a new process: nobody logged in, no own guild, empty configuration memory, the
    // configuration properties loaded again on their next read, no log-in waiting (results still
    // waiting are dropped uncalled). The local copies stay. For hosts that run several games in
    // one process, and tests.
    void ResetState();

private:
    // A configuration's record of whatever type, kept under its enumeration.
    using AnyRecord = std::shared_ptr<void>;
    void Fetch(ConfigType type, std::function<AnyRecord(const RequestResponse&)> read,
        std::function<AnyRecord()> loadCopy, std::function<void(const AnyRecord&)> saveCopy,
        std::function<void(const AnyRecord&)> answer);

    void SendConnectDevice();
    void SendLogin();
    // Steps after a user came: the own guild, or the automatic invitations.
    void AfterLogin();
    void FinishLogIn(bool loggedIn);

    std::map<ConfigType, std::string> _configTypeToServer;
    std::map<ConfigType, AnyRecord> _configs;
    std::map<ConfigType, double> _configTimestamps;

    std::unique_ptr<QuorlinLogic::Leaderboards> _leaderboards;
    std::unique_ptr<QuorlinLogic::GuildLeaderboards> _guildLeaderboards;
    std::unique_ptr<QuorlinLogic::Users> _users;
    std::unique_ptr<QuorlinLogic::Guilds> _guilds;
    std::unique_ptr<QuorlinLogic::GuildAutoInvite> _guildAutoInvite;
    std::unique_ptr<QuorlinLogic::Mailbox> _mailbox;
    std::unique_ptr<QuorlinLogic::Friends> _friends;
    std::unique_ptr<QuorlinLogic::GuildParty> _guildParty;
    std::unique_ptr<QuorlinLogic::HellMine> _hellMine;
    std::unique_ptr<QuorlinLogic::SoulOfTheGod> _soulOfTheGod;
    std::unique_ptr<QuorlinLogic::BackendInventoryManager> _backendInventoryManager;
    std::unique_ptr<QuorlinLogic::Lootboxes> _lootboxes;
    std::unique_ptr<QuorlinLogic::Support> _support;
    std::unique_ptr<QuorlinLogic::NewEvents> _newEvents;

    std::shared_ptr<User> _loggedUser;
    std::shared_ptr<QuorlinLogic::NetworkConfig> _networkConfig;
    // Loaded at most once (a loaded none included) until set.
    std::optional<std::shared_ptr<SoulOfTheGodConfigModel>> _soulOftheGodConfig;
    std::optional<std::shared_ptr<QuorlinLogic::GuildPartyConfigModel>> _guildPartyConfigModel;
    std::optional<std::shared_ptr<HellMineConfigModel>> _hellMineConfig;
    std::shared_ptr<QuorlinLogic::GuildSkillsConfig> _guildSkillsConfig;

    // The results waiting for the log-in under way, in call order.
    std::vector<Result> _pendingLogIns;
};

} // namespace QuorlinLogic

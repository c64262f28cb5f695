/*
 * Runs the log-in, fetches the server's configurations and holds the logged-in user and the parts
 * of the backend. Log-in callers wait in one list: the device is connected first when no user id
 * is stored, then the login request is sent, then the user's guild is loaded, and FinishLogIn
 * answers them all. GetConfiguration is a typed shell over Fetch, which answers from memory, from
 * the stored copy or from the server. The configuration properties lower down keep their own
 * values beside Fetch's cache, and their Set methods fill them.
 */
#include "logic/backend/Backend.hpp"

#include <utility>

#include "engine/core/IAnalizer.hpp"
#include "engine/core/IJsonSerializer.hpp"
#include "engine/core/Log.hpp"
#include "engine/data/Inventory.hpp"
#include "engine/resources/ResourceLoader.hpp"
#include "engine/resources/TextAsset.hpp"
#include "logic/backend/NetworkConfig.hpp"
#include "logic/backend/RequestCatalogue.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/ISettings.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/Timer.hpp"
#include "logic/events/HellMineConfigModel.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/ServerItem.hpp"
#include "logic/items/SoulOfTheGodConfigModel.hpp"
#include "logic/shops/ShopRemoteData.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/GuildPartyConfigModel.hpp"

namespace QuorlinLogic {
namespace {

// These keys name copies in the player's stored data, so changing one loses the copies already
// saved. The network key equals the name GetConfiguration saves under, so both use one copy; the
// soul, guild party and hell mine keys differ from those names and are separate copies.
constexpr const char* NETWORK_CONFIG_KEY = "NetworkConfig";
constexpr const char* SOUL_CONFIG_KEY = "SoulConfig";
constexpr const char* GUILD_PARTY_CONFIG_KEY = "GuildPartyConfig";
constexpr const char* HELL_MINE_CONFIG_KEY = "HellMineConfig";
constexpr const char* PACKED_SOUL_CONFIG = "player/soul_config";

template <class T> std::shared_ptr<T> LoadCopy(const std::string& key, std::shared_ptr<T> defaultValue = nullptr)
{
    ISettings* store = GameManager::PlayerData();
    return store ? store->Load<std::shared_ptr<T>>(key, std::move(defaultValue)) : defaultValue;
}

// A null value is not written, so the copy saved earlier stays.
template <class T> void SaveCopy(const std::shared_ptr<T>& value, const std::string& key)
{
    if (ISettings* store = GameManager::PlayerData(); store && value)
        store->Save(value, key);
}

// A record read from JSON; a record kept as JSON text counts as none when the text is empty.
template <class T> bool IsRecord(const std::shared_ptr<T>& record)
{
    // Decided at compile time because other record types need not have a Text member.
    if constexpr (std::is_base_of_v<Platform::Json::RawJson, T>)
        return record && !record->Text.empty();
    else
        return record != nullptr;
}

// A configuration property: loaded from its copy once (a loaded none included), `fallback` when
// the copy holds no record.
template <class T>
std::shared_ptr<T> LoadOnce(
    std::optional<std::shared_ptr<T>>& slot, const char* key, std::shared_ptr<T> fallback = nullptr)
{
    if (!slot) {
        // The fallback serves twice: for a key without a copy, and below for a copy that holds no
        // record.
        std::shared_ptr<T> stored = LoadCopy<T>(key, fallback);
        slot = IsRecord(stored) ? stored : fallback;
    }
    return *slot;
}

// Keeps the value and stores it as the copy when it holds a record.
template <class T> void KeepAndStore(std::optional<std::shared_ptr<T>>& slot, std::shared_ptr<T> value, const char* key)
{
    // A null is kept as well: later reads then return null and do not go back to the stored copy
    // until the slot is reset.
    slot = value;
    if (IsRecord(value))
        SaveCopy(value, key);
}

} // namespace

Backend::Backend()
{
    // Fetch looks its type up here with at(), which throws for a type that is not listed, so a new
    // configuration type must be added to this list.
    for (ConfigType type : {ConfigType::Config, ConfigType::RemoteShop, ConfigType::NetworkConfig,
             ConfigType::GuildParty, ConfigType::VipConfig, ConfigType::HellMine, ConfigType::SoulOfTheGod})
        _configTypeToServer.emplace(type, ServerName(type));
    // The types are written with their namespace because accessors of this class, such as
    // Leaderboards(), have the same names and would hide them.
    _leaderboards = std::make_unique<QuorlinLogic::Leaderboards>();
    _guildLeaderboards = std::make_unique<QuorlinLogic::GuildLeaderboards>();
    _users = std::make_unique<QuorlinLogic::Users>();
    _guilds = std::make_unique<QuorlinLogic::Guilds>();
    _guildAutoInvite = std::make_unique<QuorlinLogic::GuildAutoInvite>();
    _mailbox = std::make_unique<QuorlinLogic::Mailbox>();
    _friends = std::make_unique<QuorlinLogic::Friends>();
    _guildParty = std::make_unique<QuorlinLogic::GuildParty>();
    _hellMine = std::make_unique<QuorlinLogic::HellMine>();
    _soulOfTheGod = std::make_unique<QuorlinLogic::SoulOfTheGod>();
    _backendInventoryManager = std::make_unique<QuorlinLogic::BackendInventoryManager>();
    _lootboxes = std::make_unique<QuorlinLogic::Lootboxes>();
    _support = std::make_unique<QuorlinLogic::Support>();
    _newEvents = std::make_unique<QuorlinLogic::NewEvents>();
    _guildSkillsConfig = std::make_shared<QuorlinLogic::GuildSkillsConfig>();
}

Backend::~Backend() = default;

void Backend::ResetState()
{
    // Cleared directly and not through SetLoggedInUser, so no OnUserRefreshed is raised here.
    _loggedUser.reset();
    Guilds().ResetState();
    Users().ResetState();
    GuildAutoInvite().ResetState();
    GuildParty().ResetState();
    Friends().ResetState();
    Mailbox().ResetState();
    Leaderboards().ResetState();
    GuildLeaderboards().ResetState();
    _configs.clear();
    _configTimestamps.clear();
    // Only the values in memory go; the copies in the player's stored data remain, and the next
    // read of the property loads from there.
    _networkConfig.reset();
    _soulOftheGodConfig.reset();
    _soulOfTheGod->ClearCache();
    _guildPartyConfigModel.reset();
    _hellMineConfig.reset();
    _guildSkillsConfig = std::make_shared<QuorlinLogic::GuildSkillsConfig>();
    // Callers still waiting for a log-in are dropped here without an answer.
    _pendingLogIns.clear();
    _hellMine->ResetState();
}

bool Backend::IsDeviceConnected() const
{
    return !GameManager::Settings().UserId().empty();
}

bool Backend::IsAcceptableId(std::string_view id)
{
    if (id.empty() || id.size() > MAX_ID_LENGTH)
        return false;
    // Accepts '!' to '~', so spaces, line breaks and control characters fail. Bytes of non-ASCII
    // text fail as well: they are negative where char is signed and above 0x7E where it is not.
    for (const char c : id)
        if (c < 0x21 || c > 0x7E)
            return false;
    return true;
}

void Backend::SetLoggedInUser(std::shared_ptr<User> user)
{
    // Stored before the event, so that handlers already see the new user. A null user means logged
    // out; the event is still raised, and the steps for a present user are skipped.
    _loggedUser = std::move(user);
    GameManager::EventManager().OnUserRefreshed.Invoke();
    // A handler may have changed the user again; the effects are those of the user held now.
    const std::shared_ptr<User> current = _loggedUser;
    if (!current)
        return;
    if (Harrowby::IAnalizer* analizer = GameManager::Analizer())
        analizer->SetUserProperty("IsInGuild", Request::FormatBool(!current->GuildId().empty()));
    GameManager::Settings().ExtendVipValidity();
    Player::UpdatePlayerSave(current->Save());
}

void Backend::LogIn(Result result)
{
    // FinishLogIn calls the waiting results without a test, and calling an empty std::function
    // throws.
    if (!result)
        result = [](bool) {};
    // Asked before IsLoggedIn, because during a log-in the user can be set while the guild is
    // still loading. Such a caller must wait, as the log-in may yet fail.
    if (IsLogInUnderWay()) {
        _pendingLogIns.push_back(std::move(result));
        return;
    }
    if (IsLoggedIn()) {
        result(true);
        return;
    }
    // Added before the request is sent, so the answer finds it however soon it comes.
    _pendingLogIns.push_back(std::move(result));
    if (!IsDeviceConnected())
        SendConnectDevice();
    else
        SendLogin();
}

void Backend::ConnectDevice(Result result)
{
    if (!result)
        result = [](bool) {};
    // Read before the push, so that the callback added below cannot count as a log-in under way.
    // If one is running, this caller gets that one's result and no second request is sent.
    const bool underWay = IsLogInUnderWay();
    _pendingLogIns.push_back(std::move(result));
    if (!underWay)
        SendConnectDevice();
}

void Backend::SendConnectDevice()
{
    std::make_shared<ConnectDeviceRequest>([this](const RequestResponse* response) {
        if (!response || !response->IsOk()) {
            FinishLogIn(false);
            return;
        }
        const std::string userId = response->GetString();
        if (!IsAcceptableId(userId)) {
            // The id itself is not logged: it may hold line breaks or anything else.
            LogicLog::Error("The device connection answered a user id that cannot be stored ("
                + std::to_string(userId.size()) + " bytes); the log-in failed");
            // A user the same answer brought cannot act without a stored id: it goes too.
            if (IsLoggedIn())
                SetLoggedInUser(nullptr);
            FinishLogIn(false);
            return;
        }
        // Stored only once it has passed the check. From here on IsDeviceConnected is true, and a
        // later LogIn goes straight to the login request.
        GameManager::Settings().SetUserId(userId);
        // The envelope may have brought the user already; then no login request is needed.
        if (IsLoggedIn())
            AfterLogin();
        else
            SendLogin();
    })->Send();
}

void Backend::SendLogin()
{
    // The callback takes no user from the answer; AfterLogin works with _loggedUser, and an
    // accepted answer that left no user logged in still finishes as failed.
    std::make_shared<LoginRequest>([this](const RequestResponse* response) {
        if (!response || !response->IsOk()) {
            FinishLogIn(false);
            return;
        }
        AfterLogin();
    })->Send();
}

void Backend::AfterLogin()
{
    const std::shared_ptr<User> user = _loggedUser;
    // A guild member's log-in is finished only after the guild has answered; until then the
    // callers keep waiting.
    if (user && user->IsInGuild()) {
        Guilds().GetGuild(
            user->GuildId(),
            [this](std::shared_ptr<Guild> guild) {
                if (guild) {
                    // The fetch made the user's guild MyGuild already; another id answered is set too.
                    if (Guilds().MyGuild() != guild)
                        Guilds().SetMyGuild(std::move(guild));
                } else
                    SetLoggedInUser(nullptr); // a login whose guild cannot load is dropped
                FinishLogIn(IsLoggedIn());
            },
            true);
        // Needed because the guild callback finishes the log-in; going on would answer the callers
        // before the guild is known.
        return;
    }
    // For users outside a guild. The search is started here and the log-in does not wait for its
    // outcome.
    if (user && GameManager::Settings().IsAutoGuildInviteEnabled() && !user->IsUserBanned())
        GuildAutoInvite().GetMiniGuildsForAutoInvite();
    FinishLogIn(IsLoggedIn());
}

void Backend::FinishLogIn(bool loggedIn)
{
    // The list is taken out first: a result that calls LogIn again adds to the member list, not to
    // the one being walked. The clear follows because a moved-from vector has no specified
    // content.
    std::vector<Result> results = std::move(_pendingLogIns);
    _pendingLogIns.clear();
    for (Result& result : results)
        result(loggedIn);
}

// When nobody is logged in nothing is sent and the result is not called, so a caller must not wait
// for it.
void Backend::UpdateCloudSave(Result result)
{
    if (!IsLoggedIn())
        return;
    std::make_shared<SavePlayerRequest>([result = std::move(result)](const RequestResponse* response) {
        if (result)
            result(response && response->IsOk());
    })->Send();
}

// The name is also the key of the stored copy in GetConfiguration, so changing one loses the
// copies saved under it.
std::string_view Backend::ConfigTypeName(ConfigType type)
{
    switch (type) {
    case ConfigType::Config:
        return "Config";
    case ConfigType::RemoteShop:
        return "RemoteShop";
    case ConfigType::NetworkConfig:
        return "NetworkConfig";
    case ConfigType::GuildParty:
        return "GuildParty";
    case ConfigType::VipConfig:
        return "VipConfig";
    case ConfigType::HellMine:
        return "HellMine";
    case ConfigType::SoulOfTheGod:
        return "SoulOfTheGod";
    }
    return "Unknown";
}

// The server's names differ from the local ones for three types: GuildParty is asked for as
// "GuildPartyConfig", while its copy is stored under "GuildParty".
std::string Backend::ServerName(ConfigType type)
{
    switch (type) {
    case ConfigType::GuildParty:
        return "GuildPartyConfig";
    case ConfigType::HellMine:
        return "HellMineConfig";
    case ConfigType::SoulOfTheGod:
        return "SoulOfTheGodConfig";
    default:
        return std::string(ConfigTypeName(type));
    }
}

// Wraps the typed steps for Fetch, which handles records without knowing their type. The records
// cached under Type are built as T by the two loaders here, and the casts back to T depend on
// that. An answer that cannot be read, or that holds no record, becomes null.
template <Backend::ConfigType Type> void Backend::GetConfiguration(ConfigCallback<Type> onFinish)
{
    using T = typename ConfigRecord<Type>::Type;
    const std::string key(ConfigTypeName(Type));
    Fetch(
        Type,
        [](const RequestResponse& response) -> AnyRecord {
            std::optional<T> read = response.GetData<T>();
            if (!read)
                return nullptr;
            auto record = std::make_shared<T>(std::move(*read));
            return IsRecord(record) ? record : nullptr;
        },
        [key]() -> AnyRecord {
            std::shared_ptr<T> copy = LoadCopy<T>(key);
            return IsRecord(copy) ? copy : nullptr;
        },
        [key](const AnyRecord& record) { SaveCopy(std::static_pointer_cast<T>(record), key); },
        [onFinish = std::move(onFinish)](const AnyRecord& record) {
            if (onFinish)
                onFinish(std::static_pointer_cast<T>(record));
        });
}

// The template's body is in this source file, so a type that other files ask for needs its own
// line here or the program does not link.
template void Backend::GetConfiguration<BackendConfigType::Config>(ConfigCallback<BackendConfigType::Config>);
template void Backend::GetConfiguration<BackendConfigType::RemoteShop>(ConfigCallback<BackendConfigType::RemoteShop>);
template void Backend::GetConfiguration<BackendConfigType::NetworkConfig>(
    ConfigCallback<BackendConfigType::NetworkConfig>);
template void Backend::GetConfiguration<BackendConfigType::GuildParty>(ConfigCallback<BackendConfigType::GuildParty>);
template void Backend::GetConfiguration<BackendConfigType::HellMine>(ConfigCallback<BackendConfigType::HellMine>);
template void Backend::GetConfiguration<BackendConfigType::SoulOfTheGod>(
    ConfigCallback<BackendConfigType::SoulOfTheGod>);

void Backend::Fetch(ConfigType type, std::function<AnyRecord(const RequestResponse&)> read,
    std::function<AnyRecord()> loadCopy, std::function<void(const AnyRecord&)> saveCopy,
    std::function<void(const AnyRecord&)> answer)
{
    // A record counts as fresh up to and including the last second of the interval. It is then
    // answered at once, with no request and no input block.
    auto cached = _configs.find(type);
    auto stamp = _configTimestamps.find(type);
    if (cached != _configs.end() && stamp != _configTimestamps.end()
        && Timer::ServerTimestamp() <= stamp->second + MIN_SECONDS_BETWEEN_CONFIGS_REFRESH) {
        answer(cached->second);
        return;
    }
    // Set once the caller has been answered: it hears from this fetch only once.
    auto wasSend = std::make_shared<bool>(false);
    // The stored copy answers the caller at once, but the request below is still sent. Its newer
    // record goes into the cache and the copy, and a later call receives it.
    if (AnyRecord copy = loadCopy()) {
        *wasSend = true;
        answer(copy);
    }
    // Paired with the Unblock that opens the callback, ahead of any branch, so input comes back on
    // failure as well as on success.
    InputBlocker::Block();
    std::make_shared<GetConfigRequest>(_configTypeToServer.at(type),
        [this, type, wasSend, read = std::move(read), loadCopy, saveCopy = std::move(saveCopy),
            answer = std::move(answer)](const RequestResponse* response) {
            InputBlocker::Unblock();
            AnyRecord record;
            if (response && response->IsOk()) {
                record = read(*response);
                // An unreadable record leaves cache, time and copy as they were, so the next call
                // asks the server again. The caller gets null if no copy had answered it.
                if (record) {
                    _configTimestamps[type] = Timer::ServerTimestamp();
                    _configs[type] = record;
                    saveCopy(record);
                }
            } else {
                // Without a time stamp for the failed request, the next call tries again.
                record = loadCopy();
            }
            if (!*wasSend) {
                *wasSend = true;
                answer(record);
            }
        })
        ->Send();
}

std::shared_ptr<Player> Backend::GetLoggedInUserSave() const
{
    return _loggedUser ? _loggedUser->GetSave() : nullptr;
}

// The result can be shorter than the inventory: entries that are not server items, or that hold no
// item, are left out. Without a user or an inventory it is empty.
std::vector<std::shared_ptr<Item>> Backend::GetServerItems() const
{
    std::vector<std::shared_ptr<Item>> items;
    if (!_loggedUser || !_loggedUser->Data() || !_loggedUser->Data()->Inventory || !_loggedUser->Inventory()) {
        Harrowby::Log::Warning("Readed inventory or user is null");
        return items;
    }
    for (const std::shared_ptr<Harrowby::IItem>& entry : _loggedUser->Inventory()->GetItems())
        if (auto serverItem = std::dynamic_pointer_cast<ServerItem>(entry); serverItem && serverItem->GetItem())
            items.push_back(serverItem->GetItem());
    return items;
}

void Backend::InjectEnhancesToLoggedUser(std::vector<int> enhances)
{
    if (!_loggedUser || !_loggedUser->Data()) {
        Harrowby::Log::Warning("logged user is null ,couldnt inject enhances list");
        return;
    }
    _loggedUser->Data()->Enhances = std::move(enhances);
    // Cleared after the new list is in place, so the next calculation starts from it.
    _soulOfTheGod->ClearCache();
}

std::shared_ptr<NetworkConfig> Backend::NetworkConfiguration()
{
    // Null means not loaded here, unlike the optional slots below: after a null is set, the next
    // read loads the copy again. The default used when there is no copy is not saved.
    if (!_networkConfig)
        _networkConfig = LoadCopy<NetworkConfig>(NETWORK_CONFIG_KEY, std::make_shared<NetworkConfig>());
    return _networkConfig;
}

void Backend::SetNetworkConfiguration(std::shared_ptr<NetworkConfig> value)
{
    _networkConfig = std::move(value);
    SaveCopy(_networkConfig, NETWORK_CONFIG_KEY);
    // Guild skills fall back to a new default here, so a SetGuildSkillsConfig call has to come
    // after this one to last.
    _guildSkillsConfig = std::make_shared<QuorlinLogic::GuildSkillsConfig>();
}

// The stored copy comes first, then the packaged file, then null. The file is read only while the
// slot is unset; once LoadOnce has filled it, even with null, the early return answers.
std::shared_ptr<SoulOfTheGodConfigModel> Backend::SoulOfTheGodConfig()
{
    if (_soulOftheGodConfig)
        return *_soulOftheGodConfig;
    std::shared_ptr<SoulOfTheGodConfigModel> packaged;
    if (auto text = Harrowby::ResourceLoader::Load<Harrowby::TextAsset>(PACKED_SOUL_CONFIG)) {
        auto parsed = std::make_shared<SoulOfTheGodConfigModel>();
        const Harrowby::IJsonSerializer* serializer = GameManager::Serializer();
        if (serializer && serializer->TryDeserialize(text->Text(), *parsed) && IsRecord(parsed))
            packaged = parsed;
        else
            Harrowby::Log::Warning("The packaged soul of the god configuration cannot be read");
    }
    return LoadOnce(_soulOftheGodConfig, SOUL_CONFIG_KEY, packaged);
}

void Backend::SetSoulOfTheGodConfig(std::shared_ptr<SoulOfTheGodConfigModel> value)
{
    KeepAndStore(_soulOftheGodConfig, std::move(value), SOUL_CONFIG_KEY);
    _soulOfTheGod->ClearCache(); // its totals were computed from the previous effects
}

// No packaged fallback exists for this one, so it is null until a copy or a set value brings a
// record; HellMineConfig works the same way.
std::shared_ptr<QuorlinLogic::GuildPartyConfigModel> Backend::GuildPartyConfigModel()
{
    return LoadOnce(_guildPartyConfigModel, GUILD_PARTY_CONFIG_KEY);
}

void Backend::SetGuildPartyConfigModel(std::shared_ptr<QuorlinLogic::GuildPartyConfigModel> value)
{
    KeepAndStore(_guildPartyConfigModel, std::move(value), GUILD_PARTY_CONFIG_KEY);
}

std::shared_ptr<HellMineConfigModel> Backend::HellMineConfig()
{
    return LoadOnce(_hellMineConfig, HELL_MINE_CONFIG_KEY);
}

void Backend::SetHellMineConfig(std::shared_ptr<HellMineConfigModel> value)
{
    KeepAndStore(_hellMineConfig, std::move(value), HELL_MINE_CONFIG_KEY);
}

void Backend::SetGuildSkillsConfig(std::shared_ptr<QuorlinLogic::GuildSkillsConfig> value)
{
    // Null becomes a default object, so readers always find a configuration.
    _guildSkillsConfig = value ? std::move(value) : std::make_shared<QuorlinLogic::GuildSkillsConfig>();
}

} // namespace QuorlinLogic

#include "client/shell/ScriptRunner.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "client/services/NotificationsManager.hpp"
#include "client/shell/CommunityCommands.hpp"
#include "client/shell/CraftCommands.hpp"
#include "client/shell/EventCommands.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/GameOptions.hpp"
#include "client/shell/GameState.hpp"
#include "client/shell/MineCommands.hpp"
#include "client/shell/ProgressionCommands.hpp"
#include "client/shell/ShellCommands.hpp"
#include "client/shell/ShopCommands.hpp"
#include "client/shell/SocialCommands.hpp"
#include "engine/core/IJsonSerializer.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/NetworkConfig.hpp"
#include "logic/core/BackgroundBehaviourManager.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/IterationData.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/economy/Age.hpp"
#include "logic/economy/Ages.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/IncomeObject.hpp"
#include "logic/economy/IncomeObjects.hpp"
#include "logic/economy/PassiveIncomeInformation.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/economy/Research.hpp"
#include "logic/economy/Researches.hpp"
#include "logic/events/HellMineConfigModel.hpp"
#include "logic/items/Gift.hpp"
#include "logic/items/SoulOfTheGodConfigModel.hpp"
#include "logic/shops/ShopRemoteData.hpp"
#include "logic/social/GuildPartyConfigModel.hpp"
#include "platform/frame/HeadlessRunner.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;

std::vector<std::string> Words(std::string_view line)
{
    std::istringstream stream{std::string(line)};
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

template <class T> bool ParseNumber(const std::string& text, T& value)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// The wall seconds `await` waits at most: by default past the HTTP client's own exchange limit.
constexpr double DEFAULT_AWAIT_SECONDS = 60.0;
constexpr NumberRange AWAIT_RANGE{0.001, 3600, false, "wall seconds to wait at most, from 0.001 to 3600"};

} // namespace

GameState GameState::Capture()
{
    using QuorlinLogic::CurrencyType;
    GameState state;
    EventCommands::Capture(state);
    SocialCommands::Capture(state);
    CommunityCommands::Capture(state);
    ProgressionCommands::Capture(state);
    ShellCommands::Capture(state);
    ShopCommands::Capture(state);
    CraftCommands::Capture(state);
    MineCommands::Capture(state);
    auto& pocket = GameManager::Pocket();
    state.Jules = pocket.Jules().Amount();
    state.Watts = pocket.Watts().Amount();
    state.Gems = pocket.Premium().Amount();
    state.TapValue = pocket.JulesPerClickIncome();
    state.JulesPerSecond = pocket.GetIncomePerSecondForCurrencyType(CurrencyType::Basic, false);
    state.WattsPerSecond = pocket.GetIncomePerSecondForCurrencyType(CurrencyType::Watts, false);
    state.GemsPerSecond = pocket.GetIncomePerSecondForCurrencyType(CurrencyType::Premium, false);
    if (auto* player = GameManager::Player()) {
        state.Level = player->GetCurrentLevel();
        state.Experience = player->Experience;
    }
    if (auto* run = GameManager::IterationData())
        state.CurrentAge = static_cast<int>(run->CurrentAgeType);
    for (const auto& research : GameManager::Researches().GetAll())
        if (research && research->IsInvented())
            state.FinishedResearches.push_back(research->Id);
    for (const auto& incomeObject : GameManager::IncomeObjects().GetAll())
        if (incomeObject)
            state.IncomeObjects[incomeObject->Id] = incomeObject->Amount;
    const QuorlinLogic::Backend& backend = GameManager::Backend();
    state.Online.LoggedIn = backend.IsLoggedIn();
    if (const auto& user = backend.LoggedInUser()) {
        state.Online.UserId = user->UserId();
        state.Online.NickName = user->NickName();
        state.Online.GuildId = user->GuildId();
    } else {
        state.Online.UserId = GameManager::Settings().UserId();
    }
    if (const GameMaster* client = GameMaster::Instance()) {
        state.Network.InFlight = static_cast<int>(client->NetworkInFlight());
        state.Network.Delayed = static_cast<int>(client->NetworkDelayed());
    }
    return state;
}

ScriptRunner::ScriptRunner(Platform::HeadlessRunner& runner, std::ostream& out, std::ostream& err)
    : _runner(runner)
    , _out(out)
    , _err(err)
    , _self(std::make_shared<ScriptRunner*>(this))
{
    GameManager::EventManager().OnDisplayGift.Add(this, [this](QuorlinLogic::Gift* gift) {
        if (gift)
            _out << "gift offered: " << gift->Id << '\n';
        else
            _out << "gift withdrawn\n";
    });
}

ScriptRunner::~ScriptRunner()
{
    *_self = nullptr;
    GameManager::EventManager().OnDisplayGift.Remove(this);
}

bool ScriptRunner::FetchConfiguration(const std::string& name)
{
    using Type = QuorlinLogic::Backend::ConfigType;
    std::weak_ptr<ScriptRunner*> self = _self;
    bool known = false;
    auto fetch = [&]<Type T>() {
        if (known || name != QuorlinLogic::Backend::ConfigTypeName(T))
            return;
        known = true;
        GameManager::Backend().GetConfiguration<T>([self, name](auto record) {
            auto alive = self.lock();
            if (!alive || !*alive)
                return;
            // The mine plays with the configuration it was last given.
            if constexpr (T == Type::HellMine)
                if (record)
                    GameManager::Backend().SetHellMineConfig(record);
            const Harrowby::IJsonSerializer* serializer = GameManager::Serializer();
            (*alive)->_out << "config " << name << ' '
                           << (record && serializer ? serializer->Serialize(*record) : "none") << '\n';
        });
    };
    fetch.template operator()<Type::Config>();
    fetch.template operator()<Type::RemoteShop>();
    fetch.template operator()<Type::NetworkConfig>();
    fetch.template operator()<Type::GuildParty>();
    fetch.template operator()<Type::HellMine>();
    fetch.template operator()<Type::SoulOfTheGod>();
    return known;
}

bool ScriptRunner::Fail(std::string_view command, std::string_view why)
{
    ++_failures;
    _err << "error: " << command << ": " << why << '\n';
    return false;
}

bool ScriptRunner::Execute(std::string_view line)
{
    std::vector<std::string> words = Words(line);
    if (words.empty() || words[0].starts_with('#'))
        return true;
    const std::string& command = words[0];

    if (command == "advance") {
        double seconds = 0;
        if (words.size() != 2 || !GameOptions::SECONDS_RANGE.Parse(words[1], seconds))
            return Fail(command, std::string("usage: advance SECONDS (") + GameOptions::SECONDS_RANGE.Text + ")");
        _runner.RunSeconds(seconds);
        return true;
    }
    if (command == "await") {
        double seconds = DEFAULT_AWAIT_SECONDS;
        if (words.size() > 2 || (words.size() == 2 && !AWAIT_RANGE.Parse(words[1], seconds)))
            return Fail(command, std::string("usage: await [SECONDS] (") + AWAIT_RANGE.Text + ")");
        const GameMaster* client = GameMaster::Instance();
        if (!client)
            return Fail(command, "no game is running");
        if (!_runner.RunHeldUntil(
                [client] { return client->NetworkInFlight() == 0 && ShopCommands::Pending() == 0; }, seconds))
            return Fail(command,
                std::to_string(client->NetworkInFlight()) + " requests still in flight"
                    + (ShopCommands::Pending() > 0
                            ? " and " + std::to_string(ShopCommands::Pending()) + " purchases or videos unanswered"
                            : std::string())
                    + " after " + (words.size() == 2 ? words[1] : std::string("60")) + " seconds");
        return true;
    }
    if (command == "tap") {
        int count = 1;
        if (words.size() > 2 || (words.size() == 2 && (!ParseNumber(words[1], count) || count < 1 || count > 1000000)))
            return Fail(command, "usage: tap [N] (N from 1 to 1000000)");
        for (int i = 0; i < count; ++i)
            GameManager::Pocket().Click(false);
        return true;
    }
    if (command == "buy") {
        static const std::pair<const char*, QuorlinLogic::BuyingMode> MODES[]
            = {{"single", QuorlinLogic::BuyingMode::Single}, {"ten", QuorlinLogic::BuyingMode::Ten},
                {"hundred", QuorlinLogic::BuyingMode::Hundred}, {"max", QuorlinLogic::BuyingMode::Max}};
        int id = 0;
        if (words.size() != 3 || !ParseNumber(words[1], id))
            return Fail(command, "usage: buy OBJECT_ID single|ten|hundred|max");
        const QuorlinLogic::BuyingMode* mode = nullptr;
        for (const auto& [name, value] : MODES)
            if (words[2] == name)
                mode = &value;
        if (!mode)
            return Fail(command, "the mode must be single, ten, hundred or max");
        auto incomeObject = GameManager::IncomeObjects().GetById(id);
        if (!incomeObject)
            return Fail(command, "there is no income object " + words[1]);
        GameManager::Settings().SetCurrentBuyingMode(*mode);
        if (!incomeObject->Buy())
            return Fail(command, "not enough Jules to buy income object " + words[1]);
        return true;
    }
    if (command == "research" || command == "accelerate") {
        int id = 0;
        if (words.size() != 2 || !ParseNumber(words[1], id))
            return Fail(command, "usage: " + command + " RESEARCH_ID");
        std::shared_ptr<QuorlinLogic::Research> research = GameManager::Researches().GetById(id);
        if (!research && command == "accelerate")
            research = GameManager::Ages().GetById(id);
        if (!research)
            return Fail(command, "there is no research " + words[1]);
        bool done = command == "research" ? research->Start() : research->Accelerate();
        if (!done)
            return Fail(command,
                command == "research" ? "research " + words[1] + " cannot be started now"
                                      : "research " + words[1] + " cannot be accelerated now");
        return true;
    }
    if (command == "age") {
        std::shared_ptr<QuorlinLogic::Age> next = GameManager::Ages().GetNextAge();
        if (!next)
            return Fail(command, "there is no next age");
        if (!next->Start())
            return Fail(command, "the next age cannot be started now");
        return true;
    }
    if (command == "bigbang") {
        if (words.size() != 1)
            return Fail(command, "usage: bigbang");
        QuorlinLogic::Player* player = GameManager::Player();
        if (!player)
            return Fail(command, "no game is loaded");
        if (!GameManager::Pocket().Watts().IsEnough(1))
            return Fail(command, "a big bang needs at least 1 Watt");
        const std::uint32_t before = player->NumberOfDoneBigBangs;
        player->MakeBigBang();
        player = GameManager::Player();
        if (!player || player->NumberOfDoneBigBangs == before)
            return Fail(command, "the big bang did not happen; see the log");
        return true;
    }
    if (command == "claim-offline") {
        std::shared_ptr<QuorlinLogic::PassiveIncomeInformation> information;
        if (!GameManager::BackgroundBehaviour().TryGetPasivIncomeInformation(information) || !information)
            return Fail(command, "no offline income is waiting");
        information->Claim(false);
        return true;
    }
    if (command == "coupon" || command == "redeem") {
        if (words.size() != 2)
            return Fail(command, "usage: " + command + " CODE");
        // The answer (or its failure) shows as an alert once it comes; "await" waits for it.
        GameManager::Backend().Users().RedeemCoupon(words[1]);
        return true;
    }
    if (command == "login" || command == "cloud-save") {
        if (words.size() != 1)
            return Fail(command, "usage: " + command);
        std::weak_ptr<ScriptRunner*> self = _self;
        auto print = [self, command](bool result) {
            if (auto alive = self.lock(); alive && *alive)
                (*alive)->_out << command << (result ? " true" : " false") << '\n';
        };
        if (command == "login") {
            GameManager::Backend().LogIn(print);
            return true;
        }
        if (!GameManager::Backend().IsLoggedIn())
            return Fail(command, "not logged in (log in first with \"login\")");
        GameManager::Backend().UpdateCloudSave(print);
        return true;
    }
    if (command == "config") {
        if (words.size() != 2)
            return Fail(command,
                "usage: config NAME (Config, RemoteShop, NetworkConfig, GuildParty, HellMine, "
                "SoulOfTheGod)");
        if (!FetchConfiguration(words[1]))
            return Fail(command,
                "there is no server configuration " + words[1]
                    + " (Config, RemoteShop, NetworkConfig, GuildParty, HellMine, SoulOfTheGod)");
        return true;
    }
    if (command == "save") {
        if (!GameManager::SaveGame(true))
            return Fail(command, "the game was not saved; see the log");
        return true;
    }
    if (command == "state") {
        const Harrowby::IJsonSerializer* serializer = GameManager::Serializer();
        if (!serializer)
            return Fail(command, "no serializer");
        _out << serializer->Serialize(GameState::Capture()) << '\n';
        _out.flush();
        return true;
    }
    if (command == "pause" || command == "resume") {
        if (words.size() != 1)
            return Fail(command, "usage: " + command);
        GameMaster* game = GameMaster::Instance();
        if (!game)
            return Fail(command, "no game is running");
        game->OnApplicationPause(command == "pause");
        return true;
    }
    if (command == "notifications") {
        LocalNotificationService* notifications = GameMaster::LocalNotifications();
        if (!notifications)
            return Fail(command, "no game is running");
        _out << notifications->DescribeJson() << '\n';
        _out.flush();
        return true;
    }
    if (command == "quit") {
        _quit = true;
        return true;
    }
    if (std::optional<std::string> failure = ProgressionCommands::Execute(words))
        return failure->empty() ? true : Fail(command, *failure);
    std::weak_ptr<ScriptRunner*> weakSelf = _self;
    auto printLater = [weakSelf](const std::string& text) {
        if (auto alive = weakSelf.lock(); alive && *alive) {
            (*alive)->_out << text << '\n';
            (*alive)->_out.flush();
        }
    };
    if (std::optional<std::string> failure = EventCommands::Execute(words, printLater))
        return failure->empty() ? true : Fail(command, *failure);
    if (std::optional<std::string> failure = MineCommands::Execute(words))
        return failure->empty() ? true : Fail(command, *failure);
    if (std::optional<std::string> failure = ShellCommands::Execute(words, printLater))
        return failure->empty() ? true : Fail(command, *failure);
    if (std::optional<std::string> failure = SocialCommands::Execute(words, printLater))
        return failure->empty() ? true : Fail(command, *failure);
    if (std::optional<std::string> failure = ShopCommands::Execute(words, printLater))
        return failure->empty() ? true : Fail(command, *failure);
    if (std::optional<std::string> failure = CraftCommands::Execute(words, printLater))
        return failure->empty() ? true : Fail(command, *failure);
    if (std::optional<std::string> failure = CommunityCommands::Execute(words, printLater))
        return failure->empty() ? true : Fail(command, *failure);
    if (_extension) {
        if (std::optional<std::string> failure = _extension(words, line, _out))
            return failure->empty() ? true : Fail(command, *failure);
    }
    return Fail(command,
        "unknown command (advance, await, tap, buy, research, accelerate, age, bigbang, claim-offline, login, "
        "cloud-save, config, coupon, redeem, save, state, pause, resume, notifications, event-quest-claim, "
        "event-collect, video, back, scene, nick, avatar, frame, profile, guild, party, friend, gift, mail, ranking, "
        "claim-task, skip-task, claim-milestone, "
        "claim-calendar, claim-quest, claim-all-quests, claim-achievement, store-next, buy-product, buy-vip, "
        "shop-buy, shop-refresh, buy-offer, npc-accept, npc-decline, "
            + std::string(CraftCommands::NAMES)
            + ", spin, card, card-reset, minigame-score, minigame-retry, confirm, mine-dig, mine-pot, mine-video-pot, "
              "quit"
            + (_extensionNames.empty() ? std::string() : ", " + _extensionNames) + ")");
}

void ScriptRunner::SetExtension(Extension extension, std::string names)
{
    _extension = std::move(extension);
    _extensionNames = std::move(names);
}

bool ScriptRunner::Ended() const
{
    return _quit || _runner.QuitRequested();
}

int ScriptRunner::Run(std::istream& in)
{
    for (std::string line; !Ended() && std::getline(in, line);)
        Execute(line);
    return _failures;
}

int ScriptRunner::Run(int fd)
{
    // Waits for input a short while at a time, so that a quit request (a signal) ends the run
    // soon even while the input stays open and silent.
    constexpr int WAIT_MILLISECONDS = 100;
    std::string pending;
    char buffer[4096];
    bool open = true;
    while (open && !Ended()) {
        pollfd input{fd, POLLIN, 0};
        const int ready = ::poll(&input, 1, WAIT_MILLISECONDS);
        if (ready < 0 && errno != EINTR) {
            Fail("script", std::string("the input cannot be read: ") + std::strerror(errno));
            break;
        }
        if (ready <= 0)
            continue;
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            Fail("script", std::string("the input cannot be read: ") + std::strerror(errno));
            break;
        }
        if (count == 0) {
            open = false; // the end of the input: a last line without its line break still runs
            if (!pending.empty())
                pending += '\n';
        }
        pending.append(buffer, static_cast<std::size_t>(count));
        std::size_t start = 0;
        for (std::size_t end; !Ended() && (end = pending.find('\n', start)) != std::string::npos; start = end + 1)
            Execute(std::string_view(pending).substr(start, end - start));
        pending.erase(0, start);
    }
    return _failures;
}

} // namespace Velmora

/*
 * Runs the game from text commands. A table binds each command name to its argument text, its
 * description and a handler; FindScriptCommand gives the row, and the handler works on a
 * ScriptCall whose Words[0] is the command name itself. A handler returns an empty string when the
 * command was carried out or its request was sent, and otherwise the text of the refusal. Answers
 * that come later go through a copy of the call's printer, and "await" runs frames until such
 * requests have ended. Help texts are built from the same table, so they follow its rows.
 */
#include "client/shell/ScriptCommands.hpp"

#include <charconv>
#include <cstdint>
#include <memory>
#include <ostream>
#include <type_traits>

#include "client/services/NotificationsManager.hpp"
#ifdef VELMORA_DEV_TOOLS
#include "client/devtools/DebugCommands.hpp"
#endif
#include "client/shell/ChatCommands.hpp"
#include "client/shell/CommunityCommands.hpp"
#include "client/shell/CraftCommands.hpp"
#include "client/shell/EventCommands.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/GameOptions.hpp"
#include "client/shell/GameState.hpp"
#include "client/shell/ItemCommands.hpp"
#include "client/shell/MineCommands.hpp"
#include "client/shell/MiniGameCommands.hpp"
#include "client/shell/ProgressionCommands.hpp"
#include "client/shell/RewardCommands.hpp"
#include "client/shell/SettingsCommands.hpp"
#include "client/shell/ShellCommands.hpp"
#include "client/shell/ShopCommands.hpp"
#include "client/shell/SocialCommands.hpp"
#include "client/ui/main/Popups.hpp"
#include "engine/core/IJsonSerializer.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/NetworkConfig.hpp"
#include "logic/core/BackgroundBehaviourManager.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/economy/Age.hpp"
#include "logic/economy/Ages.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/IncomeObject.hpp"
#include "logic/economy/IncomeObjects.hpp"
#include "logic/economy/PassiveIncomeInformation.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/economy/Research.hpp"
#include "logic/economy/Researches.hpp"
#include "logic/economy/Skill.hpp"
#include "logic/economy/SkillTree.hpp"
#include "logic/events/HellMineConfigModel.hpp"
#include "logic/events/NewEvents.hpp"
#include "logic/items/SoulOfTheGodConfigModel.hpp"
#include "logic/shops/ShopRemoteData.hpp"
#include "logic/social/GuildPartyConfigModel.hpp"
#include "platform/frame/HeadlessRunner.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;

// Accepts a text just when the whole of it is a number. "12" gives 12, while "12x" stops before
// the end and "" or " 12" does not start as a number, so these are refused. from_chars also takes
// no leading plus sign, and a number too large for T is an error that leaves `value` as it was.
// Negative ids such as "-5" do parse and are left to the lookups that follow.
template <class T> bool ParseNumber(const std::string& text, T& value)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// The wall seconds `await` waits at most: by default past the HTTP client's own exchange limit.
constexpr double DEFAULT_AWAIT_SECONDS = 60.0;
// Await checks its argument against this range and quotes its text in the usage line. The limits
// stand here a second time in words, and again in the table's description of "await", so a change
// has to reach all three.
constexpr NumberRange AWAIT_RANGE{0.001, 3600, false, "wall seconds to wait at most, from 0.001 to 3600"};

// Joins two conventions: command families answer with an optional failure, while the table's
// handlers answer with a string. No failure becomes the empty string, which means success here, so
// a family must give a failure some text for it to be noticed.
std::string Text(std::optional<std::string> failure)
{
    return failure ? std::move(*failure) : std::string();
}

// A command of a family (client/shell/*Commands.hpp): it takes the words, and a printer when it
// prints later.
template <auto Family> std::string Run(ScriptCall& call)
{
    // The form of the call is chosen at compile time from the family function's own signature: one
    // that can be called with the words alone gets just those, any other gets the printer as well.
    // The branch not chosen is discarded for that instantiation, so it need not compile for that
    // function. One wrapper thus serves both kinds of row in the table.
    if constexpr (std::is_invocable_v<decltype(Family), const std::vector<std::string>&>)
        return Text(Family(call.Words));
    else
        return Text(Family(call.Words, call.Print));
}

std::string Advance(ScriptCall& call)
{
    double seconds = 0;
    // Words[0] is "advance" itself, so one argument means two words. The range object both parses
    // the number and supplies the text of the limits, which keeps the check and the message in
    // step.
    if (call.Words.size() != 2 || !GameOptions::SECONDS_RANGE.Parse(call.Words[1], seconds))
        return std::string("usage: advance SECONDS (") + GameOptions::SECONDS_RANGE.Text + ")";
    call.Frames.RunSeconds(seconds);
    return {};
}

// Waits for two independent counters, the client's network requests and the shop's unanswered
// purchases or videos; either one above zero keeps the frames running. The wait is bounded by wall
// time because the game clock is held meanwhile and could not end it.
std::string Await(ScriptCall& call)
{
    const auto& words = call.Words;
    double seconds = DEFAULT_AWAIT_SECONDS;
    // The range is consulted just when an argument was given; without one, `seconds` keeps the
    // default. "await 0" is refused, as the smallest wait is 0.001.
    if (words.size() > 2 || (words.size() == 2 && !AWAIT_RANGE.Parse(words[1], seconds)))
        return std::string("usage: await [SECONDS] (") + AWAIT_RANGE.Text + ")";
    const GameMaster* client = GameMaster::Instance();
    if (!client)
        return "no game is running";
    // The counters are read again after the wait for the message, for example "2 requests still in
    // flight and 1 purchases or videos unanswered after 5 seconds". The part about purchases
    // appears just when some are pending. The "60" in the text is a literal of its own and has to
    // change together with DEFAULT_AWAIT_SECONDS.
    if (!call.Frames.RunHeldUntil(
            [client] { return client->NetworkInFlight() == 0 && ShopCommands::Pending() == 0; }, seconds))
        return std::to_string(client->NetworkInFlight()) + " requests still in flight"
            + (ShopCommands::Pending() > 0
                    ? " and " + std::to_string(ShopCommands::Pending()) + " purchases or videos unanswered"
                    : std::string())
            + " after " + (words.size() == 2 ? words[1] : std::string("60")) + " seconds";
    return {};
}

std::string Tap(ScriptCall& call)
{
    const auto& words = call.Words;
    int count = 1;
    // The order of the tests matters: the argument is parsed only when it exists, and `count` is
    // compared only after a successful parse. "tap" alone leaves the count at 1, "tap 0" and "tap
    // 1000001" are refused.
    if (words.size() > 2 || (words.size() == 2 && (!ParseNumber(words[1], count) || count < 1 || count > 1000000)))
        return "usage: tap [N] (N from 1 to 1000000)";
    // The taps run one after another inside this command, with no frame between them. The upper
    // limit above bounds how long this loop can hold the game up.
    for (int i = 0; i < count; ++i)
        GameManager::Pocket().Click(false);
    return {};
}

// Checks the words, the mode and the object before it touches the settings, so a mistyped command
// changes nothing. The purchase itself uses the game's current buying mode, which is why the mode
// is set first and passed on in no other way.
std::string Buy(ScriptCall& call)
{
    const auto& words = call.Words;
    static const std::pair<const char*, QuorlinLogic::BuyingMode> MODES[]
        = {{"single", QuorlinLogic::BuyingMode::Single}, {"ten", QuorlinLogic::BuyingMode::Ten},
            {"hundred", QuorlinLogic::BuyingMode::Hundred}, {"max", QuorlinLogic::BuyingMode::Max}};
    int id = 0;
    if (words.size() != 3 || !ParseNumber(words[1], id))
        return "usage: buy OBJECT_ID single|ten|hundred|max";
    const QuorlinLogic::BuyingMode* mode = nullptr;
    // The structured binding is a reference, so `&value` is the address of the static table's
    // element and stays valid after the loop. A null `mode` afterwards means that no name matched.
    for (const auto& [name, value] : MODES)
        if (words[2] == name)
            mode = &value;
    if (!mode)
        return "the mode must be single, ten, hundred or max";
    auto incomeObject = GameManager::IncomeObjects().GetById(id);
    if (!incomeObject)
        return "there is no income object " + words[1];
    // The mode outlasts the command: "buy 3 max" leaves the game in max mode for later purchases,
    // also when the object turns out to be too dear.
    GameManager::Settings().SetCurrentBuyingMode(*mode);
    if (!incomeObject->Buy())
        return "not enough Jules to buy income object " + words[1];
    return {};
}

// The buying mode the income objects screen buys in, as the main screen's mode button sets it.
std::string BuyMode(ScriptCall& call)
{
    static const std::pair<const char*, QuorlinLogic::BuyingMode> MODES[]
        = {{"single", QuorlinLogic::BuyingMode::Single}, {"ten", QuorlinLogic::BuyingMode::Ten},
            {"hundred", QuorlinLogic::BuyingMode::Hundred}, {"max", QuorlinLogic::BuyingMode::Max}};
    // A wrong number of words and an unknown mode both fall through to the usage line, which names
    // the four modes. The comparison is exact, so "Max" is not "max".
    if (call.Words.size() == 2)
        for (const auto& [name, value] : MODES)
            if (call.Words[1] == name) {
                GameManager::Settings().SetCurrentBuyingMode(value);
                return {};
            }
    return "usage: buy-mode single|ten|hundred|max";
}

std::string Notation(ScriptCall& call)
{
    // Refusing everything but the two words here lets the choice below treat "not metric" as
    // scientific. A third notation would need both places changed.
    if (call.Words.size() != 2 || (call.Words[1] != "metric" && call.Words[1] != "scientific"))
        return "usage: notation metric|scientific";
    GameManager::Settings().SetCurrencyNotation(call.Words[1] == "metric"
            ? QuorlinLogic::StringFormat::NOTATION_METRIC
            : QuorlinLogic::StringFormat::NOTATION_SCIENTIFIC);
    return {};
}

// "enhance ID" takes an object's next enhance step; "max-all" and "enhance-all" are the income
// objects screen's gem-priced buttons (their refusals are the logic's alerts).
std::string Enhance(ScriptCall& call)
{
    const auto& words = call.Words;
    // The two words that act on every object are sorted out first, since they take no id. What is
    // left is "enhance", which needs one.
    if (words[0] == "max-all" || words[0] == "enhance-all") {
        if (words.size() != 1)
            return "usage: " + words[0];
        // No result is looked at here: the command answers with success even when the logic turns
        // the request down, for instance for lack of gems, and the alert is then the one sign of
        // it.
        if (words[0] == "max-all")
            GameManager::IncomeObjects().MaxAll();
        else
            GameManager::IncomeObjects().EnhanceAll();
        return {};
    }
    int id = 0;
    if (words.size() != 2 || !ParseNumber(words[1], id))
        return "usage: enhance ID";
    auto incomeObject = GameManager::IncomeObjects().GetById(id);
    if (!incomeObject)
        return "there is no income object " + words[1];
    // Both questions are asked beforehand because the result of Enhance is not used: without them
    // a step that cannot be taken would pass for a success.
    if (!incomeObject->IsEnhanceActive() || !incomeObject->IsAbleToBeEnhanced())
        return "income object " + words[1] + " cannot be enhanced now";
    incomeObject->Enhance();
    return {};
}

// "research" starts a research, "accelerate" finishes a research (or an age) for gems.
std::string Research(ScriptCall& call)
{
    // One handler serves both rows of the table, and the command word decides which action runs.
    // Anything other than "research" is treated as "accelerate", so a new row that points here
    // needs its own branch.
    const auto& words = call.Words;
    const std::string& command = words[0];
    int id = 0;
    if (words.size() != 2 || !ParseNumber(words[1], id))
        return "usage: " + command + " RESEARCH_ID";
    std::shared_ptr<QuorlinLogic::Research> research = GameManager::Researches().GetById(id);
    // Ages are searched only when no research has the id, so a research wins if both kinds know
    // the same number. "research" does not look there at all; ages are started with the command
    // "age".
    if (!research && command == "accelerate")
        research = GameManager::Ages().GetById(id);
    if (!research)
        return "there is no research " + words[1];
    // Start and Accelerate report by their result whether they took effect, so no question is
    // needed beforehand; the message follows the command word in the same way.
    bool done = command == "research" ? research->Start() : research->Accelerate();
    if (!done)
        return command == "research" ? "research " + words[1] + " cannot be started now"
                                     : "research " + words[1] + " cannot be accelerated now";
    return {};
}

// "cancel-research" stops a running research (the Jules paid stay spent).
std::string CancelResearch(ScriptCall& call)
{
    const auto& words = call.Words;
    int id = 0;
    if (words.size() != 2 || !ParseNumber(words[1], id))
        return "usage: cancel-research RESEARCH_ID";
    std::shared_ptr<QuorlinLogic::Research> research = GameManager::Researches().GetById(id);
    if (!research)
        return "there is no research " + words[1];
    // Asked first because CancelResearch gives this command nothing to report from. A research
    // that is known but idle is thereby told apart from an unknown id.
    if (!research->IsInProgress())
        return "research " + words[1] + " is not running";
    research->CancelResearch();
    return {};
}

// "skill" chooses a skill of the tree; "reset-skills" resets the tree for the reset item,
// "reset-skills-gems" for gems.
std::string Skills(ScriptCall& call)
{
    // Serves three rows of the table. "skill" is dealt with first as the one that takes an id; the
    // two resets share the check for a lone word and then part by what they cost.
    const auto& words = call.Words;
    const std::string& command = words[0];
    QuorlinLogic::Player* player = GameManager::Player();
    if (!player)
        return "no game is loaded";
    if (command == "skill") {
        int id = 0;
        if (words.size() != 2 || !ParseNumber(words[1], id))
            return "usage: skill SKILL_ID";
        std::shared_ptr<QuorlinLogic::Skill> skill = GameManager::Skills().GetById(id);
        if (!skill)
            return "there is no skill " + words[1];
        // Choose is called without looking at a result, so the refusal has to come from this
        // question.
        if (!skill->IsAbleToChoose())
            return "skill " + words[1] + " cannot be chosen now";
        skill->Choose();
        return {};
    }
    if (words.size() != 1)
        return "usage: " + command;
    if (command == "reset-skills") {
        const QuorlinLogic::Config* config = GameManager::Config();
        // The item's id comes from the configuration, so with none loaded the reset is refused
        // with the same message as when the item is not held. One item must be in the inventory.
        if (!config || !player->GetInventory().IsEnough(config->IdOfitemThatResetsSkillTree, 1))
            return "no skill tree reset item is held";
        player->ResetActiveSkills();
        return {};
    }
    // Reached for "reset-skills-gems". The price is asked from the player at this moment and not
    // remembered, because it rises with each reset: a sum that covered the last one may not cover
    // this one.
    if (!GameManager::Pocket().Premium().IsEnough(player->GemsSkillTreeResetCost()))
        return "the gems do not cover the skill tree reset";
    player->ResetActiveSkillsByGems();
    return {};
}

std::string NextAge(ScriptCall&)
{
    // There are two refusals: no further age exists, as after the last one, or one exists but
    // Start turns it down. Words after "age" are not looked at.
    std::shared_ptr<QuorlinLogic::Age> next = GameManager::Ages().GetNextAge();
    if (!next)
        return "there is no next age";
    if (!next->Start())
        return "the next age cannot be started now";
    return {};
}

std::string BigBang(ScriptCall& call)
{
    if (call.Words.size() != 1)
        return "usage: bigbang";
    QuorlinLogic::Player* player = GameManager::Player();
    if (!player)
        return "no game is loaded";
    // Asked before the big bang so that the usual reason for a refusal gets its own message; other
    // reasons are found by the counter below.
    if (!GameManager::Pocket().Watts().IsEnough(1))
        return "a big bang needs at least 1 Watt";
    // MakeBigBang returns nothing that is used here, so success is read from the counter: 3 before
    // and 4 after is a big bang, 3 and still 3 is a refusal.
    const std::uint32_t before = player->NumberOfDoneBigBangs;
    player->MakeBigBang();
    // Fetched again because the player object may have been replaced during the big bang; the old
    // pointer must not be read after the call.
    player = GameManager::Player();
    if (!player || player->NumberOfDoneBigBangs == before)
        return "the big bang did not happen; see the log";
    return {};
}

std::string ClaimOffline(ScriptCall&)
{
    std::shared_ptr<QuorlinLogic::PassiveIncomeInformation> information;
    // Both the answer and the pointer are tested, so Claim is not reached without an object. Once
    // nothing is waiting, the command is refused.
    if (!GameManager::BackgroundBehaviour().TryGetPasivIncomeInformation(information) || !information)
        return "no offline income is waiting";
    information->Claim(false);
    return {};
}

std::string Coupon(ScriptCall& call)
{
    // "coupon" and "redeem" share this handler, so the usage line quotes the word that was typed.
    // An empty answer means that the request was sent, not that the code was good.
    if (call.Words.size() != 2)
        return "usage: " + call.Words[0] + " CODE";
    // The answer (or its failure) shows as an alert once it comes; "await" waits for it.
    GameManager::Backend().Users().RedeemCoupon(call.Words[1]);
    return {};
}

// "login" and "cloud-save" print "COMMAND true|false" when they end.
std::string Online(ScriptCall& call)
{
    // Copied rather than referenced, since the callback below prints the word after this call and
    // its ScriptCall may have ended.
    const std::string command = call.Words[0];
    if (call.Words.size() != 1)
        return "usage: " + command;
    // The printer and the command word are captured by value for the same reason. A script sees
    // "login true" or "login false" when the backend answers; this function has returned by then,
    // and its empty result means that the request is on its way.
    auto print = [print = call.Print, command](bool result) { print(command + (result ? " true" : " false")); };
    if (command == "login") {
        GameManager::Backend().LogIn(print);
        return {};
    }
    // Asked for "cloud-save" alone, as "login" has returned above. Nothing is sent while logged
    // out, and so nothing is printed later either.
    if (!GameManager::Backend().IsLoggedIn())
        return "not logged in (log in first with \"login\")";
    GameManager::Backend().UpdateCloudSave(print);
    return {};
}

// Starts fetching the configuration of that name; false for a name that is none.
bool FetchConfiguration(const std::string& name, const std::function<void(const std::string&)>& print)
{
    using Type = QuorlinLogic::Backend::ConfigType;
    // Set by the fetch that matches. It makes the remaining ones return at once and is also the
    // function's answer.
    bool known = false;
    // Bridges a name known at run time to a configuration type needed at compile time: the lambda
    // is instantiated for each type, compares that type's name and starts the request on a match.
    // The callback outlives this function, so it holds copies of the printer and the name and
    // nothing by reference.
    auto fetch = [&]<Type T>() {
        if (known || name != QuorlinLogic::Backend::ConfigTypeName(T))
            return;
        known = true;
        GameManager::Backend().GetConfiguration<T>([print, name](auto record) {
            // The mine plays with the configuration it was last given.
            if constexpr (T == Type::HellMine)
                if (record)
                    GameManager::Backend().SetHellMineConfig(record);
            const Harrowby::IJsonSerializer* serializer = GameManager::Serializer();
            // Prints "none" both when no record came and when there is no serializer to write it
            // with, so the line appears either way and a script can wait for it.
            print("config " + name + ' ' + (record && serializer ? serializer->Serialize(*record) : "none"));
        });
    };
    // The type is written out because no argument is there to deduce it from. A new configuration
    // type needs a line here, and its name in the two messages of Config and in the table.
    fetch.template operator()<Type::Config>();
    fetch.template operator()<Type::RemoteShop>();
    fetch.template operator()<Type::NetworkConfig>();
    fetch.template operator()<Type::GuildParty>();
    fetch.template operator()<Type::HellMine>();
    fetch.template operator()<Type::SoulOfTheGod>();
    return known;
}

std::string Config(ScriptCall& call)
{
    if (call.Words.size() != 2)
        return "usage: config NAME (Config, RemoteShop, NetworkConfig, GuildParty, HellMine, SoulOfTheGod)";
    // An unknown name is reported at once, while a known name with no record shows later as
    // "config NAME none".
    if (!FetchConfiguration(call.Words[1], call.Print))
        return "there is no server configuration " + call.Words[1]
            + " (Config, RemoteShop, NetworkConfig, GuildParty, HellMine, SoulOfTheGod)";
    return {};
}

std::string Save(ScriptCall&)
{
    // Unlike most commands that reach the backend, this one knows its outcome when the call
    // returns. The reason for a failure is left to the log.
    if (!GameManager::SaveGame(true))
        return "the game was not saved; see the log";
    return {};
}

std::string State(ScriptCall& call)
{
    const Harrowby::IJsonSerializer* serializer = GameManager::Serializer();
    if (!serializer)
        return "no serializer";
    // Captures the state at this moment and writes it as one line straight to the output. The
    // flush lets a program that reads the output through a pipe have the line before the next
    // command runs.
    call.Out << serializer->Serialize(GameState::Capture()) << '\n';
    call.Out.flush();
    return {};
}

std::string Pause(ScriptCall& call)
{
    if (call.Words.size() != 1)
        return "usage: " + call.Words[0];
    GameMaster* game = GameMaster::Instance();
    if (!game)
        return "no game is running";
    // Shared by "pause" and "resume": the comparison gives true for the first and false for the
    // second. It enters by the same call as the platform's own pause notice, so what follows a
    // pause in the game follows here too.
    game->OnApplicationPause(call.Words[0] == "pause");
    return {};
}

std::string Notifications(ScriptCall& call)
{
    // The service is absent while no game runs, hence the refusal. Its JSON goes to the output
    // directly and is flushed, as in State.
    LocalNotificationService* notifications = GameMaster::LocalNotifications();
    if (!notifications)
        return "no game is running";
    call.Out << notifications->DescribeJson() << '\n';
    call.Out.flush();
    return {};
}

// "popup list" prints the kinds that have a popup; "popup NAME" opens the popup of that kind.
std::string Popup(ScriptCall& call)
{
    if (call.Words.size() != 2)
        return "usage: popup NAME|list";
    const std::string& name = call.Words[1];
    // "list" is taken before the lookup by name, so a popup kind of that name could not be opened
    // from here.
    if (name == "list") {
        std::string line = "popup list";
        for (const PopupKind& row : PopupKinds())
            if (row.Build)
                line += " " + std::string(row.Name);
        call.Print(line);
        return {};
    }
    // Two different refusals follow: the word is no kind at all, or it is a kind whose popup
    // cannot be opened in this client.
    std::optional<PopAbleType> kind = PopAbleTypeFromName(name);
    if (!kind)
        return "there is no popup kind " + name;
    Velmora::PopupManager* popups = GameMaster::PopupManager();
    const PopupKind* row = FindPopupKind(*kind);
    // The row is tested as well as the registration because ShowExample works from the row.
    if (!popups || !row || !popups->IsRegistered(*kind))
        return "the popup " + name + " is not built (see \"popup list\")";
    ShowExample(*row);
    return {};
}

// "event-open EVENT" opens the event screen of that event, as a tap on the calendar's entry does.
std::string OpenEvent(ScriptCall& call)
{
    int eventId = 0;
    if (call.Words.size() != 2 || !ParseNumber(call.Words[1], eventId))
        return "usage: event-open EVENT";
    // The event is looked up before the popup is asked for, so an unknown id is refused here and
    // does not reach the screen.
    if (!QuorlinLogic::GameManager::Backend().NewEvents().GetEventById(eventId, false))
        return "there is no event " + call.Words[1];
    Velmora::PopupManager* popups = GameMaster::PopupManager();
    // The two conditions cover a game without a popup manager and a manager that has no event
    // popup registered; the answer is the same for both.
    if (!popups || !popups->IsRegistered(PopAbleType::EventPopup))
        return std::string("the event screen is not built");
    popups->Show(PopAbleType::EventPopup, eventId);
    return {};
}

std::string Quit(ScriptCall& call)
{
    // Sets a flag for the loop that reads the commands and does nothing else; the game is not
    // saved here, so a script that wants that gives "save" first.
    call.Quit = true;
    return {};
}

// One of the window's UI commands.
std::string Window(ScriptCall& call)
{
    // The callback is empty when no window drives the script, and the command is then refused
    // rather than ignored. The unsplit line is passed beside the words because "type" and
    // "click-row" take the rest of the line as text, whose spacing the words no longer show.
    if (!call.Window)
        return "a command of the window (the velmora executable)";
    return Text(call.Window(call.Words, call.Line, call.Out));
}

// Each row gives the name, the arguments, the description, the handler and, for commands of the
// window, a final true. Names must be unique, since the lookup returns the first match. Handlers
// shared by several rows tell them apart by Words[0], so renaming a row means changing its handler
// too: a renamed "research" would run as "accelerate". The backticks in the descriptions are there
// for the Markdown text. The "debug" row exists just in builds with VELMORA_DEV_TOOLS.
constexpr ScriptCommand COMMANDS[] = {
    {"advance", "SECONDS", "run frames for that much game time (0, or 0.001 to 100000000)", Advance},
    {"await", "[SECONDS]",
        "run frames with the game clock held until no backend request or store purchase is in flight; fails after "
        "SECONDS of wall time (default 60, 0.001 to 3600)",
        Await},
    {"tap", "[N]", "tap N times (default 1, at most 1000000)", Tap},
    {"buy", "OBJECT_ID single|ten|hundred|max", "buy income objects in that mode", Buy},
    {"buy-mode", "single|ten|hundred|max", "switch the buying mode that the income objects screen buys in", BuyMode},
    {"enhance", "ID", "take the next enhance step of the income object of that id", Enhance},
    {"max-all", "", "buy the most of every shown income object for the configured gems", Enhance},
    {"enhance-all", "", "enhance every income object that is ready, for the remotely configured gems", Enhance},
    {"notation", "metric|scientific", "show amounts with metric suffixes or in scientific notation", Notation},
    {"research", "ID", "start a research", Research},
    {"accelerate", "ID", "finish a research (or the age of that id) now, for gems", Research},
    {"cancel-research", "ID", "cancel a running research (the Jules paid are not returned)", CancelResearch},
    {"skill", "ID", "choose the skill of that id in the skill tree", Skills},
    {"reset-skills", "", "reset the skill tree for one reset item", Skills},
    {"reset-skills-gems", "", "reset the skill tree for gems (the price rises with each reset)", Skills},
    {"age", "", "start the next age", NextAge},
    {"bigbang", "", "make a big bang (needs at least 1 Watt): the run's Watts become experience", BigBang},
    {"claim-offline", "", "claim the offline income offered at load", ClaimOffline},
    {"login", "", "log in to the backend (connecting the device first on a fresh install); prints `login true|false`",
        Online},
    {"cloud-save", "", "upload the save (after a log-in); prints `cloud-save true|false`", Online},
    {"cloud-load", "",
        "load the cloud save when it is ahead of the local one in experience (one log-in first while logged out); "
        "the outcome shows as an alert",
        Run<SettingsCommands::CloudLoad>},
    {"config", "NAME",
        "fetch a server configuration (`Config`, `RemoteShop`, `NetworkConfig`, `GuildParty`, `HellMine`, "
        "`SoulOfTheGod`); prints `config NAME JSON` or `config NAME none`; a fetched `HellMine` configuration "
        "becomes the mine's",
        Config},
    {"coupon", "CODE", "redeem a coupon code with the backend; the answer shows as an alert", Coupon},
    {"redeem", "CODE", "the same as `coupon`", Coupon},
    {"save", "", "save now", Save},
    {"state", "", "print the game state as one JSON object on one line (below)", State},
    {"pause", "", "the game goes to the background: the local notifications are scheduled and the game saved", Pause},
    {"resume", "", "the game comes back: the notifications are cancelled and cleared", Pause},
    {"notifications", "",
        "print the scheduled local notifications as one JSON object: "
        "`{\"Scheduled\":[{\"Kind\",\"Name\",\"Seconds\",\"FireAt\",\"Title\",\"Message\"},...]}`",
        Notifications},
    {"popup", "NAME|list",
        "open the popup of that kind (`ConfirmPopup`, ...) with its example parameter; `popup list` prints the kinds "
        "that "
        "have a popup",
        Popup},
    {"settings", "", "print the settings panel's values: `settings notation=metric eventlog=on ... language=EN`",
        Run<SettingsCommands::Settings>},
    {"setting", "NAME VALUE",
        "set one setting as the panel does: `notation metric|scientific`; `eventlog`, `sound`, `music`, "
        "`autocollect`, `autoinvite`, `researchnews`, `lowbattery`, `clouds` `on|off`; `topbar` an offset from -100 "
        "to 0; `language` a packaged language's code",
        Run<SettingsCommands::Setting>},
#ifdef VELMORA_DEV_TOOLS
    {"debug", "list|panel [off]|set FIELD VALUE|get FIELD|COMMAND",
        "the debug options (development builds only): `debug list` prints the values and commands, `debug panel` "
        "shows the debug panel (`debug panel off` hides it); values are set and commands run only on a development "
        "device",
        Run<DebugCommands::Debug>},
#endif
    {"video", "PLACEMENT", "show a rewarded video; prints `video PLACEMENT true|false` (reward earned) when it ends",
        Run<ShellCommands::Video>},
    {"back", "",
        "the device's back key; prints `back closed-popups`, `back main-scene` (in Heaven), `back quit-asked` or "
        "`back ignored` (while the offline-income popup is open)",
        Run<ShellCommands::Back>},
    {"scene", "main|heaven", "switch the game scene behind the transition fade; prints `scene NAME` when it ended",
        Run<ShellCommands::Scene>},
    {"confirm", "yes|no",
        "answer the open yes/no question (the quit question, a price to pay); prints `confirm yes|no TEXT` with the "
        "question's text",
        Run<ShellCommands::Confirm>},
    {"event-quest-claim", "EVENT QUEST", "claim an event quest with the backend, which grants its reward",
        Run<EventCommands::ClaimQuest>},
    {"event-collect", "EVENT", "pick up the event's collectable in the world; the backend grants it",
        Run<EventCommands::Collect>},
    {"spin", "EVENT [gems] [x10]",
        "spin the event's wheel, for gems or ten times for tokens; prints `spin EVENT true` with the result indexes "
        "(claimed from the last to the first, as the wheel does) or `spin EVENT false`",
        Run<EventCommands::Spin>},
    {"card", "EVENT CARD", "reveal the card of that id and claim what it gives; prints `card EVENT CARD true|false`",
        Run<EventCommands::Cards>},
    {"card-reset", "EVENT", "a new card board; prints `card-reset EVENT true|false`", Run<EventCommands::Cards>},
    {"minigame-score", "EVENT SCORE [double]",
        "report a finished mini game (`double`: the reward doubled by a video); prints `minigame-score EVENT "
        "true|false`",
        Run<EventCommands::MiniGame>},
    {"minigame-retry", "EVENT",
        "buy a retry with gems (asking first from 500 gems); prints `minigame-retry EVENT true|false`",
        Run<EventCommands::MiniGame>},
    {"claim-task", "ID", "claim a finished daily task", Run<ProgressionCommands::ClaimTask>},
    {"skip-task", "ID", "finish an unfinished daily task for the configured gems", Run<ProgressionCommands::SkipTask>},
    {"claim-milestone", "ID",
        "claim a reached daily milestone (through the backend while an event that collects the milestones runs)",
        Run<ProgressionCommands::ClaimMilestone>},
    {"claim-calendar", "", "claim today's day of the login calendar, once the tutorial is finished",
        Run<ProgressionCommands::ClaimCalendar>},
    {"claim-quest", "ID", "claim a listed quest", Run<ProgressionCommands::ClaimQuest>},
    {"claim-all-quests", "", "claim every listed quest, for the remote price in gems",
        Run<ProgressionCommands::ClaimAllQuests>},
    {"claim-achievement", "ID", "claim an achievement whose goal is met", Run<ProgressionCommands::ClaimAchievement>},
    {"store-next", "succeed|fail|cancel|none",
        "queue the desktop store's answer to the next purchase (purchases succeed once the queue is used up; `none` "
        "never answers)",
        Run<ShopCommands::StoreNext>},
    {"buy-product", "ID", "buy a store product; prints `buy-product ID true|false`", Run<ShopCommands::BuyProduct>},
    {"buy-vip", "",
        "buy the VIP package the VIP screen sells now; prints `buy-vip true|false`, and its registration with the "
        "backend follows",
        Run<ShopCommands::BuyVip>},
    {"shop-buy", "TYPE SLOT",
        "buy a game shop's slot (types 1 to 6: BasicShop, GemsShop, Avatars, Guild, AutoBot, Tickets) with its price, "
        "through the store or with a rewarded video; prints the outcome",
        Run<ShopCommands::ShopBuy>},
    {"shop-refresh", "TYPE", "refresh a game shop early for gems", Run<ShopCommands::ShopRefresh>},
    {"buy-offer", "ID", "buy a special offer; prints `buy-offer ID true|false`", Run<ShopCommands::BuyOffer>},
    {"show-offer", "ID",
        "end the running special offer and display this one now, for the configured validity (as the rotation would)",
        Run<ShopCommands::ShowOffer>},
    {"npc-accept", "", "accept the NPC offer on show", Run<ShopCommands::NpcAnswer>},
    {"npc-decline", "", "decline the NPC offer on show", Run<ShopCommands::NpcAnswer>},
    {"gift-offer", "ID", "offer a gift of the game data as the gift timer does (the window floats it)",
        Run<RewardCommands::OfferGift>},
    {"app-review-prompt", "", "raise the store review prompt (the window floats its icon)",
        Run<RewardCommands::OfferAppReview>},
    {"dialog", "NPC [KEY...]",
        "queue a dialog of a character, one line per localisation key (the window's NPC panel plays it)",
        Run<RewardCommands::Dialog>},
    {"craft", "ID [N]",
        "make a recipe N times at once (1 to 10); prints `craft ID true` when made, `false` when the backend refused "
        "an enhance stone",
        Run<CraftCommands::MakeCraft>},
    {"craft-reset", "ID", "skip a recipe's cooldown for its gem price", Run<CraftCommands::ResetCooldown>},
    {"items", "", "print the player's items as `items JSON` (template id to owned amount)", Run<ItemCommands::List>},
    {"item-use", "ID [N|all]",
        "use an owned item as its popup's main button does (open a package, use a multiplier, go to its place); "
        "`N` multipliers at once, or `all` the packages at once, as the second button does",
        Run<ItemCommands::Use>},
    {"soul-enhance", "STONE [BOOSTER]",
        "an enhance attempt with the backend; prints `soul-enhance RESULT` (1 a success, another number a failed "
        "roll, `none` without a result)",
        Run<CraftCommands::Enhance>},
    {"soul-reset", "", "reset the soul on the backend; prints `soul-reset done`", Run<CraftCommands::ResetSoul>},
    {"event-shop-buy", "EVENT OFFER", "buy an offer of a shop event; prints `event-shop-buy done`",
        Run<CraftCommands::BuyOffer>},
    {"event-craft", "EVENT CRAFT", "make a craft of a craft event; prints `event-craft done`",
        Run<CraftCommands::MakeEventCraft>},
    {"event-open", "EVENT", "open the event screen of that event, as a tap on its calendar entry does", OpenEvent},
    {"mine-dig", "SLOT", "tap the hell mine's slot of that id: dig it, hit a stone, or go down an uncovered entrance",
        Run<MineCommands::Dig>},
    {"mine-pot", "", "use a stamina potion", Run<MineCommands::Pot>},
    {"mine-video-pot", "", "take the free potions of a watched video once their cooldown is over",
        Run<MineCommands::Pot>},
    {"nick", "NAME", "change the nickname (a name the rules refuse fails, with its alert)", Run<SocialCommands::Nick>},
    {"avatar", "ID", "change the avatar; prints `avatar ID` once the change ended", Run<SocialCommands::AvatarOrFrame>},
    {"frame", "ID", "change the frame (VIP players only); prints `frame true|false`",
        Run<SocialCommands::AvatarOrFrame>},
    {"profile", "USERID", "fetch a player's public profile; prints `profile USERID JSON` or `profile USERID none`",
        Run<SocialCommands::Profile>},
    {"guild", "ACTION ...",
        "`list [NAME]` (prints `guild list JSON`: `id`, `name`, `tag`, `level`, `members`, `freeToJoin`), "
        "`create NAME TAG` (free to join), `join ID`, `apply ID`, `leave`, `donate [extra]`, `rename NAME`, "
        "`accept USERID` (an applicant), `officer USERID` or `skill TYPE` (1 to 6 or a name such as `EnergyIncome`); "
        "each prints `guild ACTION true|false` once answered "
        "(a refused leave prints nothing; a refusal the rules make locally shows its alert or log line instead)",
        Run<SocialCommands::ExecuteGuild>},
    {"chat", "open|send|list|await CHANNEL ...",
        "the `global` or `guild` chat: `open` connects it, `send CHANNEL TEXT` sends and waits up to 3 s for the "
        "database (prints `chat send CHANNEL true` once it took the message; a refusal shows its alert), `list` prints "
        "`chat list CHANNEL JSON` (`user`, "
        "`nick`, `msg`, `tp`), `await CHANNEL TEXT [--within SECONDS]` runs frames until that message is there "
        "(default 10 s) and prints `chat got CHANNEL TEXT`",
        ChatCommands::Execute},
    {"party", "open|insert ITEM AMOUNT|claim ID",
        "open today's guild party (leader or officer), insert an ingredient, or claim a party milestone; `open` and "
        "`insert` print `party ACTION true|false`",
        Run<CommunityCommands::ExecuteParty>},
    {"friend", "invite|bless|remove ID|bless-all",
        "invite, bless or remove a friend, or bless them all; prints `friend invite ID true|false`, `friend bless ID`, "
        "`friend remove ID` or `friend bless-all true|false` when answered",
        Run<CommunityCommands::ExecuteFriend>},
    {"gift", "ITEM USER...", "send a gift item to one player or several; prints `gift true|false`",
        Run<CommunityCommands::ExecuteGift>},
    {"mail", "[claim N|all] [answer N yes|no]",
        "`mail` fetches the mailbox and prints `mail JSON` (`number`, `kind`, `sender`, `items`, `date`); `mail claim` "
        "claims a message or all, `mail answer` answers a guild or friend invitation",
        Run<CommunityCommands::ExecuteMail>},
    {"ranking", "TYPE [SEASON]",
        "a ranking (`experience`, `experience_weekly`, `event`, `mine`, `guild-experience`, `guild-party` with its "
        "season); prints `ranking TYPE JSON` (`id`, `rank`, `score` of each row) or `ranking TYPE none`",
        Run<CommunityCommands::ExecuteRanking>},
    {"minigame", "runner|flappy [EVENT] | seed N | practice | state",
        "open the infinite runner or the flappy flight for a mini-game event (default: the first one known); `seed` "
        "fixes the random source of the next opened game; `practice` starts a round of the open game without the "
        "event's checks (for pictures); `state` prints `minigame runner|flappy running|idle SCORE`",
        Run<MiniGameCommands::Execute>},
    {"quit", "", "stop reading commands", Quit},
    {"click", "PATH", "a press and a release at the centre of the object (a path like `Canvas/Bar/Jules`)", Window,
        true},
    {"click-row", "LIST CHILD TEXT",
        "click CHILD of the first row under LIST that shows TEXT (the rest of the line); prints `click-row PATH`",
        Window, true},
    {"press", "PATH", "a press only", Window, true},
    {"release", "PATH", "a release only", Window, true},
    {"drag", "A B [N]", "from A to B (paths or points `x,y`, pixels from the lower left) over N frames (default 10)",
        Window, true},
    {"key", "down|up K", "a key: escape (back), return, backspace, a..z, 0..9, ...", Window, true},
    {"type", "TEXT", "typed text (the rest of the line) for the focused field", Window, true},
    {"frames", "N", "run N frames (1 to 1000000)", Window, true},
    {"screenshot", "FILE", "write the last drawn frame as a PNG file", Window, true},
    {"world", "AGE", "show the world of an age (1 to 15) behind the screens, for pictures; the game is unchanged",
        Window, true},
    {"bigbang-start", "",
        "raise the start of a big bang as the big bang screen does when it begins: the bars hide until it is done",
        Window, true},
    {"ui", "[PATH]",
        "the object (or the whole tree) as one line of JSON: names, active, screen rectangles, alpha, interactable, "
        "texts",
        Window, true},
    {"text-samples", "[off]",
        "show (or take away) a sheet of names and chat lines in every script the fonts draw, over every screen", Window,
        true},
    {"video-button", "[COOLDOWN|off]",
        "show (or take away) a sheet with the video reward button, its cooldown running that many seconds", Window,
        true},
};

} // namespace

// The span refers to the constant table above, which lives as long as the program, so callers may
// keep it and pointers to its rows.
std::span<const ScriptCommand> ScriptCommands()
{
    return COMMANDS;
}

// Searches row by row for an exact, case-sensitive match and returns null when there is none. The
// pointer leads into the table that was passed, so it lasts as long as that table does.
const ScriptCommand* FindScriptCommand(std::string_view name, std::span<const ScriptCommand> table)
{
    for (const ScriptCommand& command : table)
        if (command.Name == name)
            return &command;
    return nullptr;
}

// Lists one of the two groups per call: false gives the commands that need no window, beginning
// "advance, await, tap", and true gives those of the window. The order is that of the table. An
// empty group gives an empty string.
std::string ScriptCommandNames(bool window, std::span<const ScriptCommand> table)
{
    std::string names;
    for (const ScriptCommand& command : table)
        if (command.WindowOnly == window)
            names += (names.empty() ? "" : ", ") + std::string(command.Name);
    return names;
}

// Writes one list item per row, in table order. The row for "tap" becomes "- `tap [N]`: tap N
// times (default 1, at most 1000000)", and that for "click" starts "- `click PATH` (window): ".
std::string ScriptCommandsMarkdown(std::span<const ScriptCommand> table)
{
    std::string text;
    for (const ScriptCommand& command : table) {
        text += "- `" + std::string(command.Name);
        // The space is added together with the arguments, so a command without them closes its
        // backtick right after the name, as in "- `save`: save now".
        if (!command.Arguments.empty())
            text += " " + std::string(command.Arguments);
        text += "`" + std::string(command.WindowOnly ? " (window)" : "") + ": " + std::string(command.Description)
            + "\n";
    }
    return text;
}

} // namespace Velmora

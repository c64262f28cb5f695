/*
 * Turns lines of text into calls of the command table and gathers the game's state into one
 * snapshot. Both Run loops hand their lines to Execute, which splits a line, finds its row, calls
 * the row's function and sends a failure text through Fail. A quit set by a command, or asked of
 * the headless runner, ends the loops between two lines. Answers that come in later frames print
 * through a function that first checks whether the runner still exists. GameState::Capture stands
 * apart from the runner and reads the game's managers.
 */
#include "client/shell/ScriptRunner.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "client/shell/CommunityCommands.hpp"
#include "client/shell/CraftCommands.hpp"
#include "client/shell/EventCommands.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/GameState.hpp"
#include "client/shell/MineCommands.hpp"
#include "client/shell/ProgressionCommands.hpp"
#include "client/shell/ScriptCommands.hpp"
#include "client/shell/ShellCommands.hpp"
#include "client/shell/ShopCommands.hpp"
#include "client/shell/SocialCommands.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/IterationData.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/IncomeObject.hpp"
#include "logic/economy/IncomeObjects.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/economy/Research.hpp"
#include "logic/economy/Researches.hpp"
#include "logic/items/Gift.hpp"
#include "platform/frame/HeadlessRunner.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;

// Splits at whitespace only. There is no quoting, so runs of blanks collapse and a blank line
// gives an empty list. Commands that need the exact text get the untouched line beside the words.
std::vector<std::string> Words(std::string_view line)
{
    std::istringstream stream{std::string(line)};
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

} // namespace

// The command modules fill their own parts first, the rest is read here. Player, run, user and
// client may be absent; their fields then keep the values a new GameState has.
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
    // The invented test comes first, so a research lands in at most one of the two lists; one that
    // is neither finished nor running appears in none.
    for (const auto& research : GameManager::Researches().GetAll())
        if (research && research->IsInvented())
            state.FinishedResearches.push_back(research->Id);
        else if (research && research->IsInProgress())
            state.RunningResearches.push_back(research->Id);
    if (const auto* player = GameManager::Player()) {
        if (player->ActiveSkills)
            state.Skills.assign(player->ActiveSkills->begin(), player->ActiveSkills->end());
        if (player->UnlockedSpecies)
            state.UnlockedSpecies.assign(player->UnlockedSpecies->begin(), player->UnlockedSpecies->end());
        state.SkillResetsByGems = player->NumberOfDoneSkillResetsByGems;
    }
    for (const auto& incomeObject : GameManager::IncomeObjects().GetAll())
        if (incomeObject)
            state.IncomeObjects[incomeObject->Id] = incomeObject->Amount;
    const QuorlinLogic::Backend& backend = GameManager::Backend();
    state.Online.LoggedIn = backend.IsLoggedIn();
    // Logged out, the user id comes from the settings, while nickname and guild stay at their
    // initial values.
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

ScriptRunner::ScriptRunner(
    Platform::HeadlessRunner& runner, std::ostream& out, std::ostream& err, std::span<const ScriptCommand> commands)
    : _runner(runner)
    , _out(out)
    , _err(err)
    , _commands(commands)
    , _self(std::make_shared<ScriptRunner*>(this))
{
    // The runner's address is the key of this subscription, and the destructor removes it by the
    // same key. A null gift stands for a withdrawn offer.
    GameManager::EventManager().OnDisplayGift.Add(this, [this](QuorlinLogic::Gift* gift) {
        if (gift)
            _out << "gift offered: " << gift->Id << '\n';
        else
            _out << "gift withdrawn\n";
    });
}

// The gift callback holds a bare pointer to this object, so it has to leave the event before the
// object is gone. Clearing the shared pointer's target makes a late print find null even while
// something still holds a lock on it.
ScriptRunner::~ScriptRunner()
{
    *_self = nullptr;
    GameManager::EventManager().OnDisplayGift.Remove(this);
}

// Answers false so that a caller can count, print and return in one statement. The count is never
// reset, so a second Run returns the failures of the first as well.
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
    const std::string& name = words[0];
    const ScriptCommand* command = FindScriptCommand(name, _commands);
    // Without an extension a window row is treated like a name that is not in the table, and the
    // listed names then leave out the window's.
    if (!command || (command->WindowOnly && !_extension))
        return Fail(name,
            "unknown command (" + ScriptCommandNames(false, _commands)
                + (_extension ? ", " + ScriptCommandNames(true, _commands) : std::string()) + ")");
    // Commands may copy this function into callbacks that outlive the runner, so it holds a weak
    // reference instead of this.
    std::weak_ptr<ScriptRunner*> self = _self;
    const std::function<void(const std::string&)> print = [self](const std::string& text) {
        if (auto alive = self.lock(); alive && *alive) {
            (*alive)->_out << text << '\n';
            (*alive)->_out.flush();
        }
    };
    // The call refers to locals of this function. A command that answers later must copy the print
    // function and the words it needs, as both are gone once Execute returns.
    ScriptCall call{words, line, _runner, print, _out, _quit, _extension};
    const std::string failure = command->Run(call);
    return failure.empty() ? true : Fail(name, failure);
}

void ScriptRunner::SetExtension(Extension extension)
{
    _extension = std::move(extension);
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

// A read error goes through Fail under the name "script", so it raises the returned count like a
// failed command.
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
        // A timeout and a wait broken by a signal both go back to the loop's condition, which is
        // where a quit request is noticed.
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
        // At the end of the input this appends nothing, and the loop below runs the completed last
        // line.
        pending.append(buffer, static_cast<std::size_t>(count));
        std::size_t start = 0;
        // Runs the complete lines and keeps the rest for the next read. With "settings\nawa"
        // pending, "settings" runs, start becomes 9 and "awa" stays until its line break arrives.
        // The views point into pending, so it may only be shortened after the loop.
        for (std::size_t end; !Ended() && (end = pending.find('\n', start)) != std::string::npos; start = end + 1)
            Execute(std::string_view(pending).substr(start, end - start));
        pending.erase(0, start);
    }
    return _failures;
}

} // namespace Velmora

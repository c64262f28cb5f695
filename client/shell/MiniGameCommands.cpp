/*
 * Runs the mini-game command, whose second word picks the action; each action checks its own words
 * before it acts. Opening goes through the popup manager, while a practice round and the state
 * look up the popup that is open now, the runner before the flappy flight. The lookup helpers
 * answer null at a missing link, so with no game open the command ends in a message. An empty text
 * means success, and the state action also hands its line to the print callback.
 */
#include "client/shell/MiniGameCommands.hpp"

#include <charconv>

#include "client/shell/GameMaster.hpp"
#include "client/shell/PopAbleType.hpp"
#include "client/ui/minigames/FlappyScreen.hpp"
#include "client/ui/minigames/MiniGameBasics.hpp"
#include "client/ui/minigames/RunnerScreen.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"

namespace Velmora::MiniGameCommands {
namespace {

// Accepts the text only if the number fills it to the last character. The target type sets the
// range: an event is an int and may be negative, whereas a seed is unsigned 64-bit, so "-1" is
// refused there.
template <class T> bool Parse(const std::string& text, T& value)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Null means that there is no popup manager yet, that the kind is not open, or that the registered
// popup is not of the class asked for. Popup has to be the class that belongs to the kind, or the
// cast fails even for an open popup.
template <class Popup> Popup* OpenPopup(PopAbleType kind)
{
    Velmora::PopupManager* popups = GameMaster::PopupManager();
    if (!popups || !popups->IsOpened(kind))
        return nullptr;
    return dynamic_cast<Popup*>(popups->GetRegisteredPopup(kind));
}

// The content may be null even when the popup is open, so callers test the result before going on
// to the game or the scene.
MiniGameContentBehaviour* OpenRunner()
{
    RunnerMiniGamePopup* popup = OpenPopup<RunnerMiniGamePopup>(PopAbleType::RunnerMiniGame);
    return popup ? popup->Content.Get() : nullptr;
}

FlappyEventContent* OpenFlappy()
{
    FlappyMiniGamePopup* popup = OpenPopup<FlappyMiniGamePopup>(PopAbleType::FlappyMiniGame);
    return popup ? popup->Content.Get() : nullptr;
}

} // namespace

std::optional<std::string> Execute(const std::vector<std::string>& words, const Print& print)
{
    const std::string usage = "usage: minigame runner|flappy [EVENT] | seed N | practice | state";
    if (words.size() < 2)
        return usage;
    const std::string& action = words[1];
    if (action == "runner" || action == "flappy") {
        // The event number is optional: "minigame runner" takes the first mini-game event,
        // "minigame runner 12" replaces that default with 12.
        int eventId = FirstMiniGameEventId();
        if (words.size() > 3 || (words.size() == 3 && !Parse(words[2], eventId)))
            return usage;
        const PopAbleType kind = action == "runner" ? PopAbleType::RunnerMiniGame : PopAbleType::FlappyMiniGame;
        Velmora::PopupManager* popups = GameMaster::PopupManager();
        // Asking first lets the script get an error text for a kind without a registered popup.
        if (!popups || !popups->IsRegistered(kind))
            return "the mini game " + action + " is not built";
        popups->Show(kind, eventId, 0);
        return std::string();
    }
    if (action == "seed") {
        std::uint64_t seed = 0;
        if (words.size() != 3 || !Parse(words[2], seed))
            return usage;
        // The seed applies to the next scene, so a script gives it before the scene it is meant
        // for is made.
        SetNextMiniGameSeed(seed);
        return std::string();
    }
    if (action == "practice") {
        if (words.size() != 2)
            return usage;
        // A round without the event's checks, for pictures; nothing is reported unless claimed,
        // and the server takes the try price with a report.
        if (MiniGameContentBehaviour* runner = OpenRunner(); runner && runner->Game()) {
            runner->Game()->StartGame();
            // The round was started directly and not through the start button, so the button is
            // hidden here.
            runner->_startMiniGame->_button.SetActive(false);
            return std::string();
        }
        // A flight that is already running does not match, so asking for practice during it ends
        // in the message below and leaves the round alone.
        if (FlappyEventContent* flappy = OpenFlappy(); flappy && flappy->Scene() && !flappy->IsRunning()) {
            // The flight is started through the logic's events: first the start of the round, then
            // the refresh of the display.
            QuorlinLogic::GameManager::EventManager().OnFlappyRoundStarted.Invoke();
            QuorlinLogic::GameManager::EventManager().OnFlappyUiUpdated.Invoke();
            return std::string();
        }
        return "no mini game is open and waiting for a round";
    }
    if (action == "state") {
        if (words.size() != 2)
            return usage;
        if (MiniGameContentBehaviour* runner = OpenRunner(); runner && runner->Scene()) {
            MiniGameInfiniteRunnerBehaviour& game = runner->Scene()->Runner();
            // The line has a fixed order of game, phase and score, for example "minigame runner
            // running 120".
            print("minigame runner " + std::string(game.IsGameStarted() ? "running" : "idle") + " "
                + std::to_string(game.GetScore()));
            return std::string();
        }
        if (FlappyEventContent* flappy = OpenFlappy(); flappy && flappy->Scene()) {
            print("minigame flappy " + std::string(flappy->IsRunning() ? "running" : "idle") + " "
                + std::to_string(flappy->GameplayScore()));
            return std::string();
        }
        return "no mini game is open";
    }
    // Reached when the second word is none of the known actions.
    return usage;
}

} // namespace Velmora::MiniGameCommands

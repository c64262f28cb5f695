/*
 * Lets a script do what a player does in the client shell: watch a rewarded video, press back,
 * change the scene and answer a yes/no question. Each command checks its words, then that the
 * manager it needs exists, and only then acts. Video and Scene hand over a callback that prints
 * when the answer comes, while Back and Confirm print during the call. Capture reads the same
 * managers for the state and skips those that are absent.
 */
#include "client/shell/ShellCommands.hpp"

#include <utility>

#include "client/services/AdsManager.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/GameState.hpp"
#include "client/shell/LoadingPanelBehaviour.hpp"
#include "client/shell/SceneManager.hpp"
#include "client/ui/main/PopupBases.hpp"

namespace Velmora::ShellCommands {
// Takes print by value because it moves into the callback, which may run after this call. An empty
// return means only that the video was asked for; the printed line tells whether it was rewarded.
std::string Video(const std::vector<std::string>& words, Print print)
{
    if (words.size() != 2)
        return "usage: video PLACEMENT";
    AdsManager* ads = GameMaster::AdsManager();
    if (!ads)
        return "no ads manager is running";
    const std::string placement = words[1];
    ads->ShowRewardedVideo(
        [placement, print = std::move(print)](bool rewarded) {
            if (print)
                print("video " + placement + (rewarded ? " true" : " false"));
        },
        placement);
    return std::string();
}

std::string Back(const std::vector<std::string>& words, const Print& print)
{
    if (words.size() != 1)
        return "usage: back";
    GameMaster* game = GameMaster::Instance();
    if (!game)
        return "no game is running";
    // Indexed by the number of the action HandleBackKey returns, so the order must match that enum
    // and a new action needs a name here. Action 1 prints "back closed-popups".
    const char* names[] = {"ignored", "closed-popups", "main-scene", "quit-asked"};
    const auto action = game->HandleBackKey();
    if (print)
        print(std::string("back ") + names[static_cast<int>(action)]);
    return std::string();
}

std::string Scene(const std::vector<std::string>& words, const Print& print)
{
    if (words.size() != 2 || (words[1] != "main" && words[1] != "heaven"))
        return "usage: scene main|heaven";
    SceneManager* scenes = GameMaster::SceneManager();
    if (!scenes)
        return "no game is running";
    const std::string name = words[1];
    // The callback owns copies of print and name, since the caller's words may be gone when it
    // runs.
    scenes->ShowGameScene(name == "main" ? GameSceneType::Main : GameSceneType::Heaven, [print, name] {
        if (print)
            print("scene " + name);
    });
    return std::string();
}

// The yes/no question is a popup of the shell: the answer presses its button, as a player would.
std::string Confirm(const std::vector<std::string>& words, const Print& print)
{
    if (words.size() != 2 || (words[1] != "yes" && words[1] != "no"))
        return "usage: confirm yes|no";
    Velmora::PopupManager* popups = GameMaster::PopupManager();
    if (!popups || !popups->CurrentPopup() || popups->CurrentPopup()->PopupType != PopAbleType::ConfirmPopup)
        return "no yes/no question is open";
    auto* popup = popups->GetCurrentPopup<ConfirmPopup>();
    if (!popup)
        return "no yes/no question is open";
    // Text and answer are printed before the button is pressed, so their line precedes whatever
    // the press prints, and the popup is not used again after the press.
    const std::string text = popup->Config() ? popup->Config()->text : std::string();
    if (print)
        print("confirm " + words[1] + " " + text);
    if (words[1] == "yes")
        popup->OnClickYes();
    else
        popup->OnClickNo();
    return std::string();
}

void Capture(GameState& state)
{
    if (const LoadingPanelBehaviour* panel = LoadingPanelBehaviour::Instance()) {
        state.Loading.Running = panel->IsLoading();
        state.Loading.Done = panel->DoneActions();
        state.Loading.ToDo = panel->ToDoActions();
        state.Loading.Loads = panel->LoadsFinished();
    }
    if (const SceneManager* scenes = GameMaster::SceneManager()) {
        // A null scene means the main one; whichever scene is set counts as heaven.
        const GameScene* shown = scenes->GetCurrentGameScene();
        state.Scene = shown ? "heaven" : "main";
    }
    const Velmora::PopupManager* popups = GameMaster::PopupManager();
    if (!popups)
        return;
    // Stacked popups go in first and the current one after them, which keeps the top popup last in
    // the list.
    for (const auto& stacked : popups->StackedPopups())
        state.Popups.push_back(ToString(stacked.PopupType));
    if (const auto& current = popups->CurrentPopup())
        state.Popups.push_back(ToString(current->PopupType));
}

} // namespace Velmora::ShellCommands

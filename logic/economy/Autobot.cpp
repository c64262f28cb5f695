/*
 * Taps for the player from the logic tick, passing each tap through Pocket and announcing what it
 * earned.
 */
#include "logic/economy/Autobot.hpp"

#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/Pocket.hpp"

namespace QuorlinLogic {

void Autobot::Initialize()
{
    GameManager::EventManager().Loop.Remove(this);
    GameManager::EventManager().Loop.Add(this, [this] { Loop(); });
}

void Autobot::Loop()
{
    Player* player = GameManager::Player();
    const Config* config = GameManager::Config();
    if (!GameManager::IsPlaying() || !player || !config || !player->GetInventory().IsEnough(config->AutobotItemId, 1)) {
        // Back at zero, the timer lets the first tick that meets the conditions again tap without
        // waiting.
        _lastAutoClickTimestamp = 0;
        return;
    }
    const double now = Timer::ServerTimestamp();
    // After a tap at 100.0, a tick at 100.05 is skipped and one at 100.12 taps. Intervals missed
    // between ticks are not made up.
    if (now < _lastAutoClickTimestamp + SECONDS_BETWEEN_CLICKS)
        return;
    _lastAutoClickTimestamp = now;
    const double earned = GameManager::Pocket().Click(true);
    GameManager::EventManager().OnAutoBotClicked.Invoke(earned);
}

} // namespace QuorlinLogic

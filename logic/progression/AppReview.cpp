/*
 * Offers the store review by polling: Initialize sets the requirements and the start time and
 * subscribes Update to Loop. Update raises the display event once the conditions hold and ends the
 * subscription, as does SetAsSeen, which also stores the seen flag in the player record.
 */
#include "logic/progression/AppReview.hpp"

#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Timer.hpp"

namespace QuorlinLogic {

void AppReview::Unsubscribe()
{
    GameManager::EventManager().Loop.Remove(this);
}

bool AppReview::IsArmed() const
{
    return GameManager::EventManager().Loop.IsSubscribed(this);
}

void AppReview::Initialize()
{
    if (Timer::CleanTimestamp() < EARLIEST_DEVICE_TIME)
        return;
    // Dropping the old subscription first keeps a repeated initialisation from running Update
    // twice per Loop, and leaves the prompt disarmed when one of the returns below is taken.
    Unsubscribe();
    const QuorlinLogic::Player* player = GameManager::Player();
    if (!player) {
        LogicLog::Warning("Player in initialization of the app review is still null");
        return;
    }
    if (player->IsAppReviewAlreadySeen)
        return;
    _minRequirements = std::make_unique<Requirements>();
    _minRequirements->Level = 3;
    _minRequirements->MinimumAge = AgeType::Proterozoik;
    _startTimestamp = Timer::Timestamp();
    GameManager::EventManager().Loop.Add(this, [this] { Update(); });
}

bool AppReview::IsMeetingTimeRequirement() const
{
    // With a start at 1000 the answer turns true at 1120; without a start time it is false.
    return _startTimestamp && Timer::Timestamp() >= *_startTimestamp + MIN_TIME_BEFORE_APP_REVIEW;
}

void AppReview::ResetCurrentSessionsState()
{
    _startTimestamp = Timer::Timestamp();
}

void AppReview::Update()
{
    if (!GameManager::IsPlaying() || !_minRequirements || !_startTimestamp || !IsMeetingTimeRequirement())
        return;
    const QuorlinLogic::Player* player = GameManager::Player();
    if (!player || player->IsAppReviewAlreadySeen || !_minRequirements->IsUnlocked())
        return;
    // Disarming comes before the event, so one arming raises it at most once.
    Unsubscribe();
    GameManager::EventManager().OnDisplayAppReview.Invoke();
}

void AppReview::SetAsSeen()
{
    Unsubscribe();
    if (QuorlinLogic::Player* player = GameManager::Player())
        player->IsAppReviewAlreadySeen = true;
}

} // namespace QuorlinLogic

/*
 * Spends the player's idle time on research by running passes from the logic tick. A pass copies
 * the available researches, then repeatedly handles the cheapest one left until a step fails or
 * the limit is reached. Its state lives in members because steps may be spread over frames, and
 * _passRunning keeps a second pass from overwriting it. When the pass ends, the stored callback
 * may advance the age and then asks for the notifications to be shown.
 */
#include "logic/economy/Autoresearch.hpp"

#include <algorithm>
#include <string>

#include "engine/core/CoroutineInvoker.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/Age.hpp"
#include "logic/economy/Ages.hpp"
#include "logic/economy/Research.hpp"
#include "logic/economy/Researches.hpp"

namespace QuorlinLogic {

namespace {

void Notify(const std::string& key, const Research& research)
{
    GameManager::EventManager().OnAddToQueueNotificationPopup.Invoke(
        Harrowby::LanguageDictionary::Get(key, {research.GetName()}));
}

} // namespace

void Autoresearch::Initialize()
{
    GameManager::EventManager().Loop.Remove(this);
    GameManager::EventManager().Loop.Add(this, [this] { Update(); });
}

void Autoresearch::Update()
{
    const double now = Timer::ServerTimestamp();
    // A gap of exactly one interval still waits. The timestamp moves only when a pass is
    // requested, so switching the feature on after a long pause takes effect on the next tick.
    if (now - _lastUpdateTimestamp <= UPDATE_INTERVAL || !IsAbleToUseAutoResearch())
        return;
    TryInvent([this] { ShowNotification(); });
    _lastUpdateTimestamp = now;
}

bool Autoresearch::IsActive() const
{
    const Player* player = GameManager::Player();
    return GameManager::IsPlaying() && player && player->IsVip();
}

void Autoresearch::SetValue(bool value)
{
    _isAutoresearchRunning = value;
    AlertManager::Show(value ? "AUTORESEARCH_TOGGLED_ON" : "AUTORESEARCH_TOGGLED_OFF");
}

void Autoresearch::TryInvent(std::function<void()> onFinish)
{
    // The given callback is dropped in this case, not queued for the running pass.
    if (_passRunning)
        return;
    ResearchAndInventIfAvaiable([this, onFinish = std::move(onFinish)](bool) {
        if (_numberOfResearchesQueedToShow == 0)
            ProceedToNextEonIfPossible();
        if (onFinish)
            onFinish();
    });
}

void Autoresearch::ShowNotification()
{
    GameManager::EventManager().OnShowNotifications.Invoke();
}

bool Autoresearch::ProceedResearch(Research& research)
{
    const char* key = nullptr;
    // The ticket is tried first; Start is called only when no ticket can be used, and its result
    // decides whether the research counts as handled.
    if (research.IsAbleToBeSkippedWithTicket()) {
        research.InstantByTicket();
        key = "NOTIFICATION_ON_RESEARCH_DONE";
    } else if (research.Start()) {
        key = "NOTIFICATION_ON_RESEARCH_STARTED";
    } else {
        return false;
    }
    // An open popup only suppresses the message; the research still counts as handled.
    if (!OpenPopups::IsAnythingOpened())
        Notify(key, research);
    return true;
}

bool Autoresearch::IfAnyAvaiableFindAndInvetCheapest(const std::vector<std::shared_ptr<Research>>& candidates)
{
    std::shared_ptr<Research> cheapest;
    for (const auto& candidate : candidates) {
        if (!candidate || candidate->IsInProgress())
            continue;
        // A research finished by ticket is no longer in progress but is still in the copied
        // candidates, so only its id keeps it from being picked twice.
        if (std::find(_queuedResearchesIds.begin(), _queuedResearchesIds.end(), candidate->Id)
            != _queuedResearchesIds.end())
            continue;
        // Compares the plain InventionCost field, not GetInventionCost. On a tie the earlier
        // candidate stays: of 50, 30 and 30 the second is chosen.
        if (!cheapest || candidate->InventionCost < cheapest->InventionCost)
            cheapest = candidate;
    }
    // If the cheapest cannot be handled, the dearer ones are not tried and the pass ends.
    if (!cheapest || !ProceedResearch(*cheapest))
        return false;
    _queuedResearchesIds.push_back(cheapest->Id);
    ++_numberOfResearchesQueedToShow;
    return true;
}

void Autoresearch::ProceedToNextEonIfPossible()
{
    auto next = GameManager::Ages().GetNextAge();
    if (!next || !next->IsAbleToBeResearched() || next->IsInventedAlready || next->IsInProgress())
        return;
    // As with researches, a ticket takes precedence over a normal start, but here the message is
    // queued even while a popup is open.
    if (next->IsAbleToBeSkippedWithTicket()) {
        Notify("NOTIFICATION_ON_AGE_DONE", *next);
        next->InstantByTicket();
    } else if (next->Start()) {
        Notify("NOTIFICATION_ON_AGE_STARTED", *next);
    }
}

void Autoresearch::ResearchAndInventIfAvaiable(std::function<void(bool)> finished)
{
    _passRunning = true;
    _finished = std::move(finished);
    _numberOfResearchesQueedToShow = 0;
    _queuedResearchesIds.clear();
    // A copy: the researches list is reused by every caller of GetAbleToBeInvented.
    _candidates = GameManager::Researches().GetAbleToBeInvented();
    ScheduleStep();
}

void Autoresearch::ScheduleStep()
{
    // The first step runs now. Later steps wait a frame on the engine's task runner; a host
    // without one (a headless game) runs them back to back, so a pass always ends.
    while (Step()) {
        if (Harrowby::CoroutineInvoker::Instance()) {
            Harrowby::CoroutineInvoker::RunNextFrame([this] { ScheduleStep(); });
            return;
        }
    }
}

bool Autoresearch::Step()
{
    const bool handled = IfAnyAvaiableFindAndInvetCheapest(_candidates);
    // Successes one to nine continue the pass; the tenth ends it even if candidates remain.
    if (handled && _numberOfResearchesQueedToShow < MAX_RESEARCHES_PER_PASS)
        return true;
    // The running flag, candidates and callback are all released before the call, so a callback
    // that starts a new pass is neither refused nor has its state wiped afterwards.
    _passRunning = false;
    _candidates.clear();
    auto finished = std::move(_finished);
    _finished = nullptr;
    if (finished)
        finished(true);
    return false;
}

} // namespace QuorlinLogic

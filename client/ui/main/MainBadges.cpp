/*
 * Ties each badge of the main screen to the BadgeActions functions that work out its mark and to
 * the events after which the mark must be worked out again. GetDelegates fills three slots in the
 * order count, check, exclamation, with null for a kind of mark the badge does not have.
 * ListenEvents then points the events at the badge's one RefreshMark(), so whichever of them is
 * raised leads to the same refresh.
 */
#include "client/ui/main/MainBadges.hpp"

#include "client/shell/EventsManager.hpp"
#include "client/shell/GameMaster.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"

namespace Velmora {
namespace {

QuorlinLogic::EventManager& Events()
{
    return QuorlinLogic::GameManager::EventManager();
}

} // namespace

BadgeBehaviour::DelegateValues EonBadgeBehaviour::GetDelegates()
{
    return {nullptr, &BadgeActions::EonBadge, nullptr};
}

void EonBadgeBehaviour::ListenEvents()
{
    auto& events = Events();
    // The loop holds the events by address in one braced list, which compiles only while they
    // share a type; an event with another signature needs a MarkOn call of its own.
    for (auto* event : {&events.OnAgeStateChanged, &events.OnBigBangDone, &events.OnResearchesStateChanged,
             &events.OnIncomeStateChanged, &events.OnQuestsStateChanged})
        Subscriptions().MarkOn(*event, RefreshMark());
}

BadgeBehaviour::DelegateValues ResearchesBadgeBehaviour::GetDelegates()
{
    return {&BadgeActions::ResearchesToStart, nullptr, nullptr};
}

void ResearchesBadgeBehaviour::ListenEvents()
{
    auto& events = Events();
    // Currency changes are followed as well, because a new amount can alter what is startable
    // while no research changes state.
    for (auto* event :
        {&events.OnAgeStateChanged, &events.OnBigBangDone, &events.OnResearchesStateChanged, &events.OnCurrencyChanged})
        Subscriptions().MarkOn(*event, RefreshMark());
}

BadgeBehaviour::DelegateValues SkillsBadgeBehaviour::GetDelegates()
{
    return {&BadgeActions::SkillsToChoose, nullptr, nullptr};
}

void SkillsBadgeBehaviour::ListenEvents()
{
    auto& events = Events();
    for (auto* event : {&events.OnSkillsStateChanged, &events.OnBigBangDone})
        Subscriptions().MarkOn(*event, RefreshMark());
}

BadgeBehaviour::DelegateValues IncomeObjectsBadgeBehaviour::GetDelegates()
{
    return {nullptr, &BadgeActions::IncomeObjectsBadge, nullptr};
}

void IncomeObjectsBadgeBehaviour::ListenEvents()
{
    auto& events = Events();
    for (auto* event : {&events.OnResearchesStateChanged, &events.OnIncomeStateChanged})
        Subscriptions().MarkOn(*event, RefreshMark());
}

BadgeBehaviour::DelegateValues MenuMoreBadgeBehaviour::GetDelegates()
{
    return {nullptr, &BadgeActions::MenuMoreBadgeChecker, &BadgeActions::MenuMoreBadgeExclamation};
}

void MenuMoreBadgeBehaviour::ListenEvents()
{
    Subscriptions().MarkOn(Events().OnUserRefreshed, RefreshMark());
    // The client's events manager may be null; the badge then follows the user refresh alone.
    if (EventsManager* client = GameMaster::Events())
        Subscriptions().MarkOn(client->OnGameSceneChanged, RefreshMark());
}

BadgeBehaviour::DelegateValues HeavenBadgeBehaviour::GetDelegates()
{
    return {nullptr, &BadgeActions::HeavenBadgeChecker, &BadgeActions::HeavenBadgeExclamation};
}

void HeavenBadgeBehaviour::ListenEvents()
{
    Subscriptions().MarkOn(Events().OnGuildRefreshed, RefreshMark());
    Subscriptions().MarkOn(Events().OnGuildPartyRefreshed, RefreshMark());
    // Entering or leaving Heaven changes the answer without a guild event, so the scene change has
    // to trigger the refresh itself.
    if (EventsManager* client = GameMaster::Events())
        Subscriptions().MarkOn(client->OnGameSceneChanged, RefreshMark());
}

} // namespace Velmora

/*
 * Picks the one marker a badge shows, drives the fade of the badge's group, and answers the
 * questions that badges and screens ask of the game logic. On waking, a badge takes its questions
 * from its subclass; enabling it hides the group, refreshes it and subscribes its events, which
 * later only mark it for a refresh in LateUpdate. Refresh asks the questions in order of rank and
 * ends in FadeIn or FadeOut, which share one tween. The BadgeActions functions are stateless: they
 * count or test on each call, and the combined ones are built from the simpler ones.
 */
#include "client/ui/kit/Badges.hpp"

#include <cmath>
#include <string>

#include "client/shell/ClientSettings.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/SceneManager.hpp"
#include "engine/core/CanvasGroupExtensions.hpp"
#include "engine/tweens/TweenKinds.hpp"
#include "engine/tweens/TweensExtension.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/Age.hpp"
#include "logic/economy/Ages.hpp"
#include "logic/economy/IncomeObject.hpp"
#include "logic/economy/IncomeObjects.hpp"
#include "logic/economy/Research.hpp"
#include "logic/economy/Researches.hpp"
#include "logic/economy/SkillTree.hpp"
#include "logic/events/EventQuest.hpp"
#include "logic/events/NewEvents.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/Item.hpp"
#include "logic/progression/Achievement.hpp"
#include "logic/progression/AchievementsManager.hpp"
#include "logic/progression/DailyTasks.hpp"
#include "logic/progression/Quest.hpp"
#include "logic/progression/Quests.hpp"
#include "logic/social/GuildParty.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Canvas.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;
using G = Harrowby::CanvasGroupExtensions;

// ---- BadgeBehaviour

void BadgeBehaviour::Awake()
{
    if (!GetSceneObject()->GetComponent<Platform::Canvas>())
        GetSceneObject()->AddComponent<Platform::Canvas>();
    // A subclass may leave any of the three questions empty: Refresh tests each one before it
    // calls it. GetDelegates is not asked again later, so the questions must read live state
    // themselves.
    DelegateValues delegates = GetDelegates();
    _getNumberToDisplay = std::move(delegates.Counter);
    _getBoolValueToDisplay = std::move(delegates.Checker);
    _getExclamationValueToDisplay = std::move(delegates.Exclamation);
    _refresh.SetAction([this] { Refresh(); });
}

// The group is hidden before Refresh because Fade starts from the alpha it finds. Without that, a
// badge that was visible when it was disabled would come back already shown.
void BadgeBehaviour::OnEnable()
{
    // Both branches ask the same virtual question, so ListenEvents runs exactly once per enable,
    // either before or after the first refresh.
    if (SubscribeFirst())
        ListenEvents();
    G::Disable(Group.Get());
    Refresh();
    if (!SubscribeFirst())
        ListenEvents();
}

void BadgeBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

void BadgeBehaviour::LateUpdate()
{
    _refresh.Flush();
}

void BadgeBehaviour::Refresh()
{
    // A true answer without a Check group does not end the search; the count and the exclamation
    // still get their turn. With checker false, counter 0 and exclamation true, the exclamation is
    // shown.
    if (_getBoolValueToDisplay && Check && _getBoolValueToDisplay()) {
        G::Enable(Check.Get());
        G::Disable(Count.Get());
        G::Disable(Exclamation.Get());
        FadeIn();
        return;
    }
    // The counter is called only when both the group and its label are there. A count of 0 or less
    // falls through to the exclamation.
    if (_getNumberToDisplay && Count && CountText) {
        const int count = _getNumberToDisplay();
        if (count > 0) {
            G::Disable(Check.Get());
            G::Enable(Count.Get());
            G::Disable(Exclamation.Get());
            CountText->SetText(std::to_string(count));
            FadeIn();
            return;
        }
    }
    if (_getExclamationValueToDisplay && Exclamation && _getExclamationValueToDisplay()) {
        G::Disable(Check.Get());
        G::Disable(Count.Get());
        G::Enable(Exclamation.Get());
        FadeIn();
        return;
    }
    // The markers keep their last state under the faded badge.
    FadeOut();
}

void BadgeBehaviour::FadeIn()
{
    Fade(1.0f, true);
}

void BadgeBehaviour::FadeOut()
{
    Fade(0.0f, false);
}

void BadgeBehaviour::Fade(float to, bool enable)
{
    // The running fade goes before the alpha is read, so two tweens never pull the same group in
    // different directions.
    if (_fadeTween) {
        _fadeTween->StopAndDestroy(true);
        _fadeTween.reset();
    }
    Platform::CanvasGroup* group = Group.Get();
    // An alpha within 0.01 of the target counts as arrived: 0.995 on the way to 1 starts nothing,
    // while 0.5 starts a fade from 0.5. This is why repeated refreshes of a shown badge do not
    // flicker.
    if (!group || std::abs(group->Alpha() - to) <= 0.01f)
        return;
    // Touches are switched at the start of the fade, so a badge fading out stops taking them while
    // it can still be seen.
    group->SetInteractable(enable);
    group->SetBlocksRaycasts(enable);
    // The end callback holds a Ref instead of the bare pointer, because the badge or its group may
    // be gone when the fade ends; it then does nothing.
    _fadeTween = Harrowby::TweensExtension::TweenAlpha(
        group, this, group->Alpha(), to, TIME_FOR_FADE, [self = Platform::Ref<BadgeBehaviour>(this), enable] {
            BadgeBehaviour* badge = self.Get();
            if (!badge || !badge->Group)
                return;
            if (enable)
                G::Enable(badge->Group.Get());
            else
                G::Disable(badge->Group.Get());
        });
}

bool BadgeBehaviour::IsFading() const
{
    return _fadeTween && !_fadeTween->IsFinished() && !_fadeTween->IsWaitingToBeDestroyed();
}

// ---- BadgeActions

namespace {

// With no scene manager or no current scene the answer is false, so the heaven badges are not held
// back.
bool IsHeavenShown()
{
    const SceneManager* scenes = SceneManager::Instance();
    const GameScene* scene = scenes ? scenes->GetCurrentGameScene() : nullptr;
    return scene && scene->Type == GameSceneType::Heaven;
}

} // namespace

int BadgeActions::AchievementsToClaim()
{
    int count = 0;
    for (const auto& achievement : GameManager::Achievements().GetAll())
        if (achievement && achievement->IsAbleToBeClaimed())
            ++count;
    return count;
}

int BadgeActions::NormalQuestsToClaim()
{
    int count = 0;
    // A quest that could be claimed but may not be displayed is left out, so the number matches
    // what the player can find.
    for (const auto& quest : GameManager::Quests().GetAll())
        if (quest && quest->IsAbleToBeDisplayed() && quest->IsAbleToBeClaimed())
            ++count;
    return count;
}

int BadgeActions::EventsQuestToClaim()
{
    QuorlinLogic::Backend& backend = GameManager::Backend();
    if (!backend.IsLoggedIn())
        return 0;
    int count = 0;
    for (const auto& quest : backend.NewEvents().GetQuests())
        if (quest && quest->IsAbleToBeClaimed())
            ++count;
    return count;
}

int BadgeActions::QuestsToClaim()
{
    return NormalQuestsToClaim() + EventsQuestToClaim();
}

int BadgeActions::ResearchesToStart()
{
    int count = 0;
    for (const auto& research : GameManager::Researches().GetAll())
        if (research && research->IsAbleToBeResearched() && research->InventCanBeStarted())
            ++count;
    return count;
}

bool BadgeActions::EonBadge()
{
    const std::shared_ptr<QuorlinLogic::Age> next = GameManager::Ages().GetNextAge();
    // False when there is no next age, and also while that age is already in progress.
    return next && next->IsAbleToBeResearched() && !next->IsInProgress();
}

bool BadgeActions::IncomeObjectsBadge()
{
    const auto* objects
        = GameManager::IncomeObjects().GetIncomeObjectsForCurrencyType(QuorlinLogic::CurrencyType::Basic);
    if (!objects)
        return false;
    // One displayable object with an amount of 0 is enough, so the search stops at the first.
    for (const auto& object : *objects)
        if (object && object->GetIsAbleToBeDisplayed() && object->Amount == 0)
            return true;
    return false;
}

int BadgeActions::SkillsToChoose()
{
    const QuorlinLogic::Player* player = GameManager::Player();
    if (!player)
        return 0;
    const int current = player->GetCurrentLevel();
    const int maximal = player->GetMaximalLevel();
    int count = 0;
    // Levels run from 1 to the smaller of the current and the maximal level. At level 5 with a
    // maximum of 3, levels 1 to 3 are checked; if 2 and 3 offer skills and 2 is chosen, the result
    // is 1.
    for (int level = 1; level <= maximal && level <= current; ++level)
        if (GameManager::Skills().AreSkillsAvailableForLevel(level) && !player->IsSkillChosenOnLevel(level))
            ++count;
    return count;
}

int BadgeActions::NotSeenItems()
{
    QuorlinLogic::Player* player = GameManager::Player();
    Settings* settings = GameMaster::Settings();
    if (!player || !player->SaveAbleInventory || !settings)
        return 0;
    const std::set<int>& seen = settings->SeenItems();
    int count = 0;
    // Seen items are known by id, so two unseen entries with the same id count as two.
    for (const auto& item : player->SaveAbleInventory->GetItems())
        if (item && !seen.contains(item->Id()))
            ++count;
    return count;
}

bool BadgeActions::IsAnyDailyTaskToClaim()
{
    const QuorlinLogic::DailyTasks& tasks = GameManager::DailyTasks();
    return tasks.IsAnyMilestoneAbleToBeClaimed() || tasks.IsAnyDailyTaskAbleToBeClaimed();
}

bool BadgeActions::AreDailyTasksNotSeen()
{
    const Settings* settings = GameMaster::Settings();
    // Without settings the last view counts as time 0. A view exactly at the day's timestamp
    // counts as seen: with a day starting at 1000, 999 gives true and 1000 gives false.
    const double viewed = settings ? settings->DailyTaskViewTimestamp() : 0.0;
    return viewed < QuorlinLogic::Timer::DayTimestamp();
}

bool BadgeActions::IsMailToDownload()
{
    const QuorlinLogic::Backend& backend = GameManager::Backend();
    if (!backend.IsLoggedIn())
        return false;
    const auto& user = backend.LoggedInUser();
    return user && user->IsMailReceived();
}

bool BadgeActions::IsGuildPartyActive()
{
    return GameManager::Backend().GuildParty().IsActive();
}

bool BadgeActions::IsAnyGuildPartyMilestoneToClaim()
{
    QuorlinLogic::GuildParty& party = GameManager::Backend().GuildParty();
    // An opened party that is not active still counts if the user put an ingredient in, so those
    // who took part can be told of their milestones.
    if (!party.IsOpened() || !(party.IsActive() || party.IsAnyIngredientInsertedByUser()))
        return false;
    const auto& milestones = party.Milestones();
    for (const auto& milestone : milestones)
        if (milestone && milestone->GetIsAbleToBeClaimed())
            return true;
    return false;
}

bool BadgeActions::HeavenBadgeChecker()
{
    // The badge leads to the heaven scene, so it stays off while that scene is shown, and the
    // party is then not asked at all.
    return !IsHeavenShown() && IsAnyGuildPartyMilestoneToClaim();
}

bool BadgeActions::HeavenBadgeExclamation()
{
    return !IsHeavenShown() && IsGuildPartyActive();
}

bool BadgeActions::MenuMoreBadgeChecker()
{
    // Mail counts in every scene; only the party part depends on the scene shown.
    return IsMailToDownload() || HeavenBadgeChecker();
}

bool BadgeActions::MenuMoreBadgeExclamation()
{
    return HeavenBadgeExclamation();
}

} // namespace Velmora

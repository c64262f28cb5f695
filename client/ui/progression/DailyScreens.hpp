#pragma once
// The daily loop's screens: the login calendar and the daily tasks with their milestone chests and
// badge. The rules (what a day or a task needs, what a claim grants, the reset at the day start)
// are the logic's; these screens read it, call its claims and redraw on its events.
//
// DailyCalendarPopupBehaviour (kind DailyCalendar): the calendar's days as a grid of reward
// slots that appear one after another (0.03 s apart), the progress through the row and the claim
// button. A claim the calendar accepts redraws the popup and closes it; a refused one changes
// nothing. Opened with DailyCalendarPopupBehaviour::Open().
//
//   DailyCalendar   Dim, Window: Title, Close, Content/Progress (Fill, Value), Content/Grid/Day[n]
//                   (Background, Day, Reward, Claimed), Claim
//
// DailyTasksPanel (kind DailyTasks): the day's unclaimed tasks (all or the pinned ones), the
// points collected, a bar towards the day's maximum (never below 0.035 of it, never above full),
// the milestone chests over it, and the time to the reset, rewritten once a second. Every set-up
// marks the tasks viewed, which the badge follows. Opened with DailyTasksPanel::Open().
//
//   DailyTasks      Dim, Window: Title, Close, Content/Top (Score, Bar (Fill, Value), Timer,
//                   Chests/Milestone[n] (Locked, Ready, Claimed)), Content/Tabs (All, Pinned, each
//                   with its Overlay), Content/List/Viewport/Content/Cell[n] (Title, Description,
//                   Points, Progress, Claim, Skip, Pin/Mark)
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "client/ui/kit/Badges.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "logic/progression/DailyLoginCalendar.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tasks/TaskHandle.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/RecyclingListView.hpp"

namespace Harrowby {
class SwitchBehaviour;
}

namespace Platform {
class Button;
class Image;
class Text;
} // namespace Platform

namespace QuorlinLogic {
class DailyLoginCalendar;
class DailyTask;
} // namespace QuorlinLogic

namespace Velmora {

class RewardBehaviour;

class DailyCalendarDaySlotBehaviour : public Platform::Component {
public:
    // Template settings.
    Platform::Ref<Platform::Text> _dayLabel;
    Platform::Ref<Harrowby::SwitchBehaviour> _isClaimed;
    std::vector<Platform::Color> _backgroundColors;
    Platform::Ref<Platform::Image> _backgroundToColor;
    Platform::Ref<RewardBehaviour> _reward;

    // Shows the day (none: an empty slot, logged as an error).
    void Setup(const QuorlinLogic::DailyLoginCalendarSlot* day);
    const std::optional<QuorlinLogic::DailyLoginCalendarSlot>& Day() const { return _day; }
    // The colour index of a day: the colours repeat every seven days, clamped to the list.
    static int ColorIndex(int dayNumber, int colorCount);

private:
    std::optional<QuorlinLogic::DailyLoginCalendarSlot> _day;
};

class DailyCalendarPopupBehaviour : public PopableObject {
public:
    using SlotBuilder = std::function<DailyCalendarDaySlotBehaviour*(Platform::SceneObject& grid, int index)>;

    // Template settings: the slot template is a builder of one slot under the grid.
    SlotBuilder _daySlotTemplate;
    Platform::Ref<Platform::Button> _claimButton;
    Platform::Ref<Platform::Text> _progressLabel;
    Kit::ProgressBar _progressBar;
    Platform::Ref<Platform::SceneObject> _gridForSlots;
    float _delayBetweenSpawns = 0.03f;

    // The bottom menu's, the start-up's and the script's way in.
    static void Open();

    QuorlinLogic::DailyLoginCalendar* Calendar() const;
    void Setup(const Harrowby::PopupParameter& parameter) override;
    void SetupProgressBar();
    void StartSpawnTask();
    void StopSpawnTask();
    void SetupButton();
    void OnClickClaim();
    void Hide() override;
    DailyCalendarDaySlotBehaviour* GetSlot(int index);
    // The slots made so far and how many of them show (for tests).
    int SlotsMade() const { return static_cast<int>(_spawnedSlots.size()); }
    int SlotsShown() const;
    DailyCalendarDaySlotBehaviour* SlotAt(int index) const;
    bool IsSpawning() const { return _spawnTask.IsRunning(); }

private:
    Platform::Task SpawnDaySlots();

    std::map<int, Platform::Ref<DailyCalendarDaySlotBehaviour>> _spawnedSlots;
    Platform::TaskHandle _spawnTask;
};

class DailyTaskSlotBehaviour : public Platform::Component, public Platform::IRecyclingListCell {
public:
    // Template settings.
    Platform::Ref<Platform::CanvasGroup> _canvasGroup;
    Platform::Ref<Platform::Text> _titleLabel;
    Platform::Ref<Platform::Text> _descriptionLabel;
    Platform::Ref<Platform::Text> _rewardPoints;
    Platform::Ref<Platform::Button> _claimButton;
    Platform::Ref<Platform::Button> _skipButton;
    float _alphaWhenClaimed = 0.5f;
    Kit::ProgressBar _progress;
    Platform::Ref<Platform::SceneObject> _checkMark;

    void ScrollCellIndex(const Platform::RecyclingCellData& data) override;
    void Setup(const std::shared_ptr<QuorlinLogic::DailyTask>& task);
    void OnClickClaim();
    // Finishes the task for the configured gems (the logic refuses when they fall short).
    void OnClickSkip();
    void OnClickCheckMark();
    const std::shared_ptr<QuorlinLogic::DailyTask>& Task() const { return _dailyTask; }
    bool IsSame() const { return _isSame; }

private:
    std::shared_ptr<QuorlinLogic::DailyTask> _dailyTask;
    int _dailyTaskId = 0;
    bool _isSame = false;
};

class DailyMilestoneBehaviour : public Platform::Component {
public:
    // Template settings.
    int _dailyMilestoneId = 0;
    Platform::Ref<Platform::SceneObject> _notAbleToClaimObj;
    Platform::Ref<Platform::SceneObject> _unclaimedChestObj;
    Platform::Ref<Platform::SceneObject> _claimedChestObj;
    Platform::Ref<Platform::SceneObject> _claimedNormal;
    Platform::Ref<Platform::SceneObject> _claimedEvent;
    Platform::Ref<Platform::SceneObject> _notAbleNormal;
    Platform::Ref<Platform::SceneObject> _notAbleEvent;
    Platform::Ref<Platform::SceneObject> _unclaimedNormal;
    Platform::Ref<Platform::SceneObject> _unclaimedEvent;

    void Setup();
    void OnClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Subscriptions _subscriptions;
};

class DailyTasksPanel : public PopableObject {
public:
    // The bar never looks empty: its share is at least this.
    static constexpr float MIN_BAR_VALUE = 0.035f;

    // Template settings.
    Platform::Ref<Platform::Text> _timerLabel;
    Platform::Ref<Platform::RecyclingListView> _scrollRect;
    Kit::ProgressBar _progressBar;
    Platform::Ref<Platform::SceneObject> _pinnedQuestsOverlay;
    Platform::Ref<Platform::SceneObject> _allQuestsOverlay;
    Platform::Ref<Platform::Text> _scoreText;
    Platform::Color _normalBarColor = Theme::Positive;
    Platform::Color _eventBarColor = Theme::Gems;
    std::vector<Platform::Ref<DailyMilestoneBehaviour>> _milestones;

    // The bottom menu's and the script's way in.
    static void Open();
    // The bar's share for the collected points and the day's maximum.
    static float BarValue(double progress, int maxProgress);

    void Setup(const Harrowby::PopupParameter& parameter) override;
    void Refresh();
    void SetupButtons();
    void SetupScroll();
    void SetupProgressBar();
    void SetScore();
    void SetupTopBar();
    void OnClickShowPinnedQuests();
    void OnClickShowAllQuests();
    bool IsShowingPinnedQuests() const { return _isShowingPinnedQuests; }
    // How often the timer label was written (for tests).
    int TimerWrites() const { return _timerWrites; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool _isShowingPinnedQuests = false;
    int _lastSeconds = -1;
    int _timerWrites = 0;
    Platform::Subscriptions _subscriptions;
};

class DailyTasksBadgeBehaviour : public BadgeBehaviour {
public:
    // Refreshes only while the day's points are below the day's maximum.
    void RefreshInternal();

protected:
    DelegateValues GetDelegates() override;
    void ListenEvents() override;
};

// The daily tasks badge at the upper-right corner of a button ("Badge": Check, Exclamation).
BadgeBehaviour* AttachDailyTasksBadge(Platform::SceneObject& button);

} // namespace Velmora

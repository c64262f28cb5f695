/*
 * Shows the daily login calendar and the daily task panel with its milestone chests and badge, and
 * builds their object trees. The builders at the end create the components and wire their
 * references and buttons; the popups' Setup methods then read the state from GameManager and write
 * it into those references. Clicks go to the logic objects, and the screens follow by being set up
 * again, directly or through event subscriptions held while enabled. Calendar cells are spawned
 * one after another by a task and kept for reuse, while task cells belong to a recycling list that
 * refills them.
 */
#include "client/ui/progression/DailyScreens.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "client/shell/ClientSettings.hpp"
#include "client/shell/EventsManager.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/ui/items/ItemLists.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/progression/ScreenParts.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "engine/localisation/StringFormatter.hpp"
#include "engine/widgets/SwitchBehaviour.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Timer.hpp"
#include "logic/progression/DailyTasks.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;
using namespace ScreenParts;

// ---- DailyCalendarDaySlotBehaviour

int DailyCalendarDaySlotBehaviour::ColorIndex(int dayNumber, int colorCount)
{
    // Days repeat the colours weekly: with seven colours day 6 takes index 6, day 7 takes 0 and
    // day 8 takes 1. With fewer colours the rest of the week gets the last one, so with three
    // colours day 5 takes index 2. A count of 0 still returns 0, so the caller has to check for an
    // empty list itself.
    return std::max(0, std::min(colorCount - 1, dayNumber % 7));
}

void DailyCalendarDaySlotBehaviour::Setup(const QuorlinLogic::DailyLoginCalendarSlot* day)
{
    // The slot keeps a copy, as the pointer leads into a list that lives no longer than the spawn
    // task.
    if (day)
        _day = *day;
    else
        _day.reset();
    if (!day)
        QuorlinLogic::LogicLog::Error("Given dayly calendar day is null");
    SetText(_dayLabel, day ? Translate("DAILY_LOGIN_DAY", {std::to_string(day->DayNumber)}) : std::string());
    if (RewardBehaviour* reward = _reward.Get())
        reward->SetupReward(day ? day->Reward : nullptr, false, false);
    // Without a day or without colours the picture goes back to the untinted colour, so a reused
    // cell does not keep the tint of its former day.
    if (Platform::Image* background = _backgroundToColor.Get()) {
        const int count = static_cast<int>(_backgroundColors.size());
        background->SetColor(day && count > 0 ? _backgroundColors[ColorIndex(day->DayNumber, count)] : Theme::Untinted);
    }
    if (Harrowby::SwitchBehaviour* claimed = _isClaimed.Get())
        claimed->SetValue(day && day->IsClaimed(), true);
}

// ---- DailyCalendarPopupBehaviour

void DailyCalendarPopupBehaviour::Open()
{
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        popups->Show(PopAbleType::DailyCalendar, {}, 0);
}

QuorlinLogic::DailyLoginCalendar* DailyCalendarPopupBehaviour::Calendar() const
{
    // The logic object exists before its data does; callers get null until it is loaded and then
    // show an empty bar, no day cells and a disabled button.
    QuorlinLogic::DailyLoginCalendar& calendar = GameManager::DailyLoginCalendar();
    return calendar.IsLoaded() ? &calendar : nullptr;
}

void DailyCalendarPopupBehaviour::Setup(const Harrowby::PopupParameter&)
{
    SetupProgressBar();
    StartSpawnTask();
    SetupButton();
}

void DailyCalendarPopupBehaviour::SetupProgressBar()
{
    QuorlinLogic::DailyLoginCalendar* calendar = Calendar();
    if (!calendar) {
        SetBar(_progressBar, 0.0f);
        SetText(_progressLabel, {});
        return;
    }
    SetBar(_progressBar, calendar->GetProgress());
    SetText(_progressLabel,
        Translate("DAILY_LOGIN_PROGRESS",
            {std::to_string(calendar->GetCurrentCalendarDay()), std::to_string(calendar->TotalDaysNumber())}));
}

void DailyCalendarPopupBehaviour::StartSpawnTask()
{
    // The running task is stopped first, or two tasks would fill the same cells at different
    // paces. Old cells are hidden and not destroyed: GetSlot hands them out again, and those
    // beyond a shorter calendar simply stay hidden.
    StopSpawnTask();
    for (auto& [index, slot] : _spawnedSlots)
        if (DailyCalendarDaySlotBehaviour* s = slot.Get())
            s->GetSceneObject()->SetActive(false);
    _spawnTask = StartTask(SpawnDaySlots());
}

void DailyCalendarPopupBehaviour::StopSpawnTask()
{
    _spawnTask.Stop();
    _spawnTask = {};
}

void DailyCalendarPopupBehaviour::SetupButton()
{
    QuorlinLogic::DailyLoginCalendar* calendar = Calendar();
    SetButtonEnabled(_claimButton, calendar && calendar->IsAbleToBeClaimedToday());
}

void DailyCalendarPopupBehaviour::OnClickClaim()
{
    QuorlinLogic::DailyLoginCalendar* calendar = Calendar();
    // A refused claim leaves the popup open and unchanged.
    if (!calendar || !calendar->ClaimCurrentDay())
        return;
    Setup({});
    OnClickExitButton();
}

void DailyCalendarPopupBehaviour::Hide()
{
    // Stopped before the base class hides the popup, so no further cells are filled or created for
    // a popup that is no longer shown.
    StopSpawnTask();
    PopableObject::Hide();
}

DailyCalendarDaySlotBehaviour* DailyCalendarPopupBehaviour::GetSlot(int index)
{
    // A cell that was destroyed in the meantime leaves an empty reference in the map; the search
    // then falls through, and the new cell replaces that entry.
    if (auto found = _spawnedSlots.find(index); found != _spawnedSlots.end())
        if (DailyCalendarDaySlotBehaviour* slot = found->second.Get())
            return slot;
    Platform::SceneObject* grid = _gridForSlots.Get();
    if (!grid || !_daySlotTemplate)
        return nullptr;
    // The template returns the cell inactive, so the caller can fill it before it is shown.
    DailyCalendarDaySlotBehaviour* slot = _daySlotTemplate(*grid, index);
    _spawnedSlots[index] = slot;
    return slot;
}

int DailyCalendarPopupBehaviour::SlotsShown() const
{
    int shown = 0;
    // Hidden cells stay in the map for reuse, so the map's size would count too many. The cell's
    // own active flag is tested, which does not depend on whether the popup around it is shown.
    for (const auto& [index, slot] : _spawnedSlots)
        if (DailyCalendarDaySlotBehaviour* s = slot.Get(); s && s->GetSceneObject()->ActiveSelf())
            ++shown;
    return shown;
}

DailyCalendarDaySlotBehaviour* DailyCalendarPopupBehaviour::SlotAt(int index) const
{
    auto found = _spawnedSlots.find(index);
    return found == _spawnedSlots.end() ? nullptr : found->second.Get();
}

Platform::Task DailyCalendarPopupBehaviour::SpawnDaySlots()
{
    // The popup can be destroyed during a wait, so the loop goes through this reference and
    // fetches the popup anew on each round instead of touching members directly.
    Platform::Ref<DailyCalendarPopupBehaviour> self(this);
    if (!Calendar())
        co_return;
    // Copied, so that a change of the calendar during the waits cannot invalidate the loop. The
    // copy does not see a later claim, which is why a claim runs Setup and starts the spawning
    // again.
    const std::vector<QuorlinLogic::DailyLoginCalendarSlot> days = Calendar()->GetAllDays();
    for (int i = 0; i < static_cast<int>(days.size()); ++i) {
        DailyCalendarPopupBehaviour* popup = self.Get();
        if (!popup)
            co_return;
        if (DailyCalendarDaySlotBehaviour* slot = popup->GetSlot(i)) {
            slot->Setup(&days[static_cast<std::size_t>(i)]);
            slot->GetSceneObject()->SetActive(true);
        }
        // The first cell appears without delay and the others one delay apart: with a delay of
        // 0.05 seconds the tenth appears after about 9 * 0.05 = 0.45 seconds.
        co_await Platform::WaitForSeconds(popup->_delayBetweenSpawns);
    }
}

// ---- DailyTaskSlotBehaviour

void DailyTaskSlotBehaviour::ScrollCellIndex(const Platform::RecyclingCellData& data)
{
    // The pointer form of any_cast gives null for data of another type instead of throwing, and
    // the cell is then set up empty.
    const auto* task = std::any_cast<std::shared_ptr<QuorlinLogic::DailyTask>>(&data.Data);
    Setup(task ? *task : nullptr);
}

void DailyTaskSlotBehaviour::Setup(const std::shared_ptr<QuorlinLogic::DailyTask>& task)
{
    _dailyTask = task;
    if (task) {
        // Compared before the id is overwritten. A cell that gets the task it already shows, as
        // after a refill, keeps its name, description and points and renews just the parts that
        // change: buttons, dimming, progress and pin.
        _isSame = task->Id() == _dailyTaskId;
        _dailyTaskId = task->Id();
    } else {
        QuorlinLogic::LogicLog::Warning("Given daily task is null");
        _isSame = false;
        // Forgetting the id makes the next task count as a new one, so the texts cleared below are
        // written again.
        _dailyTaskId = 0;
    }
    if (!_isSame) {
        SetText(_titleLabel, task ? task->GetName() : std::string());
        SetText(_descriptionLabel, task ? task->GetDescription() : std::string());
        SetText(_rewardPoints, task ? std::to_string(task->DailyPoints()) : std::string());
    }
    // An unclaimed task is either claimable, with the claim button enabled, or skippable, with the
    // skip button instead. A claimed task is neither, so it shows the claim button disabled, and
    // so does a cell without a task.
    const bool claimable = task && !task->IsClaimed() && task->IsAbleToBeClaimed();
    SetButtonEnabled(_claimButton, claimable);
    // An unfinished task offers the skip in the claim button's place.
    const bool skippable = task && !task->IsClaimed() && !claimable;
    if (Platform::Button* skip = _skipButton.Get())
        skip->GetSceneObject()->SetActive(skippable);
    if (Platform::Button* claim = _claimButton.Get())
        claim->GetSceneObject()->SetActive(!skippable);
    if (Platform::CanvasGroup* group = _canvasGroup.Get()) {
        // A claimed task is dimmed and takes no input at all, which includes its pin: it can no
        // longer be pinned or unpinned from this cell.
        const bool claimed = task && task->IsClaimed();
        group->SetAlpha(claimed ? _alphaWhenClaimed : 1.0f);
        group->SetBlocksRaycasts(!claimed);
        group->SetInteractable(!claimed);
    }
    if (_progress.Root) {
        _progress.Root->SetActive(task != nullptr);
        if (task)
            Kit::SetProgress(_progress, task->GetProgress(),
                Translate(
                    "DAILY_TASKS_PROGRESS", {Amount(task->GetProgressAmount()), std::to_string(task->ReqValue())}));
    }
    QuorlinLogic::Player* player = GameManager::Player();
    SetActive(_checkMark, task && player && player->GetPinnedDailyTasks().contains(task->Id()));
}

void DailyTaskSlotBehaviour::OnClickClaim()
{
    // Tested again at the press, because the task may have changed since the cell was last set up.
    if (_dailyTask && _dailyTask->IsAbleToBeClaimed())
        _dailyTask->Claim(false);
}

void DailyTaskSlotBehaviour::OnClickSkip()
{
    if (_dailyTask && !_dailyTask->IsClaimed())
        _dailyTask->SkipForGems();
}

void DailyTaskSlotBehaviour::OnClickCheckMark()
{
    QuorlinLogic::Player* player = GameManager::Player();
    if (!player || !_dailyTask)
        return;
    // This is the player's own set, taken by reference, so the edit takes effect at once. The mark
    // is switched by hand since the cell is not set up again, and the list is not refilled here: a
    // task unpinned on the pinned tab keeps its cell until the next refill.
    std::set<int>& pinned = player->GetPinnedDailyTasks();
    if (pinned.contains(_dailyTask->Id())) {
        pinned.erase(_dailyTaskId);
        SetActive(_checkMark, false);
    } else {
        pinned.insert(_dailyTask->Id());
        SetActive(_checkMark, true);
    }
}

// ---- DailyMilestoneBehaviour

void DailyMilestoneBehaviour::OnEnable()
{
    QuorlinLogic::EventManager& events = GameManager::EventManager();
    // Cleared first, so that a repeated enable cannot leave two handlers for one event. The Setup
    // at the end catches up with whatever changed while the chest was disabled and heard nothing.
    _subscriptions.Reset();
    _subscriptions.Add(events.OnDailyTasksUpdated, [this] { Setup(); });
    _subscriptions.AddIgnoringArguments(events.DailyTaskStateChanged, [this] { Setup(); });
    _subscriptions.Add(events.DailyTaskChanged, [this] { Setup(); });
    Setup();
}

void DailyMilestoneBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

void DailyMilestoneBehaviour::Setup()
{
    const QuorlinLogic::DailyTasks& tasks = GameManager::DailyTasks();
    const bool reached = tasks.IsMilestoneReached(_dailyMilestoneId);
    const bool claimed = tasks.IsMilestoneClaimed(_dailyMilestoneId);
    // Exactly one of these three objects is active. Being reached is tested first, so an unreached
    // milestone shows the not-able state whatever its claimed flag says. The event flag then picks
    // between the normal and the event look for all three states alike, so the right look is ready
    // when the state changes.
    SetActive(_notAbleToClaimObj, !reached);
    SetActive(_claimedChestObj, reached && claimed);
    SetActive(_unclaimedChestObj, reached && !claimed);
    const bool event = tasks.IsEventRewardCollectingActive();
    SetActive(_claimedNormal, !event);
    SetActive(_notAbleNormal, !event);
    SetActive(_unclaimedNormal, !event);
    SetActive(_claimedEvent, event);
    SetActive(_notAbleEvent, event);
    SetActive(_unclaimedEvent, event);
}

void DailyMilestoneBehaviour::OnClick()
{
    QuorlinLogic::DailyTasks& tasks = GameManager::DailyTasks();
    // The chest's button is not disabled in the other states, so this test is what makes a press
    // on an unreached or already claimed chest do nothing.
    if (tasks.IsMilestoneAbleToBeClaimed(_dailyMilestoneId))
        tasks.ClaimMilestone(_dailyMilestoneId);
}

// ---- DailyTasksPanel

void DailyTasksPanel::Open()
{
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        popups->Show(PopAbleType::DailyTasks, {}, 0);
}

float DailyTasksPanel::BarValue(double progress, int maxProgress)
{
    // A progress of 150 of 100 gives 1.5 and is cut to 1, while 0 of 100 is raised to
    // MIN_BAR_VALUE. A maximum of 0 or less would divide by zero or turn the sign, so it counts as
    // full; that is also what the bar shows while there is no config.
    const float share = maxProgress > 0 ? static_cast<float>(progress) / static_cast<float>(maxProgress) : 1.0f;
    return std::clamp(share, MIN_BAR_VALUE, 1.0f);
}

void DailyTasksPanel::Setup(const Harrowby::PopupParameter&)
{
    // Any set-up counts as a view, also the ones after a claim or a change of tab. Server time is
    // stored, so the player's device clock plays no part.
    if (Settings* settings = GameMaster::Settings())
        settings->SetDailyTaskViewTimestamp(QuorlinLogic::Timer::ServerTimestamp());
    SetupButtons();
    SetupScroll();
    SetupProgressBar();
    SetScore();
}

void DailyTasksPanel::Refresh()
{
    Setup({});
}

void DailyTasksPanel::SetupButtons()
{
    // The overlay lies on the tab that is not selected: while the pinned tasks are shown, it is
    // the one for all tasks that is active.
    SetActive(_allQuestsOverlay, _isShowingPinnedQuests);
    SetActive(_pinnedQuestsOverlay, !_isShowingPinnedQuests);
}

void DailyTasksPanel::SetupScroll()
{
    Platform::RecyclingListView* list = _scrollRect.Get();
    if (!list)
        return;
    list->Data().clear();
    const QuorlinLogic::DailyTasks& daily = GameManager::DailyTasks();
    std::vector<std::shared_ptr<QuorlinLogic::DailyTask>> tasks
        = _isShowingPinnedQuests ? daily.GetPinnedTasksForDisplay() : daily.GetAllTasksForDisplay();
    // The sort works on a local vector and leaves the logic's own order alone. It is stable, so
    // tasks that compare equal keep the order in which the logic gave them and do not swap places
    // between two refills.
    std::stable_sort(
        tasks.begin(), tasks.end(), [](const auto& a, const auto& b) { return a && a->CompareTo(b.get()) < 0; });
    // The cells cast the data back to exactly this shared pointer type; storing anything else here
    // would make them come out empty.
    for (const auto& task : tasks)
        list->Data().emplace_back(task);
    list->SetTotalCount(-1);
    list->RefillCells(0);
}

void DailyTasksPanel::SetupProgressBar()
{
    const QuorlinLogic::DailyTasks& tasks = GameManager::DailyTasks();
    if (_progressBar.Fill)
        _progressBar.Fill->SetColor(tasks.IsEventRewardCollectingActive() ? _eventBarColor : _normalBarColor);
    const QuorlinLogic::Config* config = GameManager::Config();
    SetBar(_progressBar, BarValue(tasks.Progress(), config ? config->DailyTasksMaxProgress : 0));
}

void DailyTasksPanel::SetScore()
{
    SetText(_scoreText, std::to_string(GameManager::DailyTasks().GetCollectedDailyPoints()));
}

void DailyTasksPanel::SetupTopBar()
{
    SetupProgressBar();
    SetScore();
}

void DailyTasksPanel::OnClickShowPinnedQuests()
{
    // Set before Setup, which reads the flag twice: for the overlays and for the choice of the
    // task list.
    _isShowingPinnedQuests = true;
    Setup({});
}

void DailyTasksPanel::OnClickShowAllQuests()
{
    _isShowingPinnedQuests = false;
    Setup({});
}

void DailyTasksPanel::OnEnable()
{
    _subscriptions.Reset();
    // A claim sets up the whole panel again, so bar, score and list change together; the list is
    // refilled from its first cell.
    _subscriptions.Add(GameManager::EventManager().OnDailyTaskClaimed, [this] { Refresh(); });
}

void DailyTasksPanel::OnDisable()
{
    _subscriptions.Reset();
}

void DailyTasksPanel::Update()
{
    const int seconds = QuorlinLogic::Timer::DailyResetSecondsLeft(false);
    // Update runs every frame, but the text is built and laid out just when the second changes: at
    // 60 frames a second that is one write in about 60 calls. _timerWrites counts these writes.
    if (seconds == _lastSeconds)
        return;
    _lastSeconds = seconds;
    ++_timerWrites;
    // The clock icon is the screen's own rich text: it is not escaped.
    SetText(_timerLabel,
        Harrowby::LanguageDictionary::Get("DAILY_RESET_IN_TIMER",
            {IconStringGetter::GetIcon(TextIcon::Clock), Harrowby::StringFormatter::TimeWithSymbols(seconds)}),
        true);
}

// ---- DailyTasksBadgeBehaviour

BadgeBehaviour::DelegateValues DailyTasksBadgeBehaviour::GetDelegates()
{
    return {nullptr, [] { return BadgeActions::IsAnyDailyTaskToClaim(); },
        [] { return BadgeActions::AreDailyTasksNotSeen(); }};
}

void DailyTasksBadgeBehaviour::RefreshInternal()
{
    const QuorlinLogic::Config* config = GameManager::Config();
    const int max = config ? config->DailyTasksMaxProgress : 0;
    // The cast drops the fraction, so 99.6 of 100 counts as 99 and still marks the badge. From the
    // maximum on, task events no longer mark it. Without a config the maximum is 0, and they do
    // not mark it either.
    if (static_cast<int>(GameManager::DailyTasks().Progress()) < max)
        MarkDirty();
}

void DailyTasksBadgeBehaviour::ListenEvents()
{
    QuorlinLogic::EventManager& events = GameManager::EventManager();
    Subscriptions().Add(events.DailyTaskChanged, [this] { RefreshInternal(); });
    Subscriptions().AddIgnoringArguments(events.DailyTaskStateChanged, [this] { RefreshInternal(); });
    // Marks the badge directly, past the progress test, because looking at the tasks changes what
    // is unseen even when the progress is full.
    if (EventsManager* client = GameMaster::Events())
        Subscriptions().Add(client->DailyTasksViewed, [this] { MarkDirty(); });
}

BadgeBehaviour* AttachDailyTasksBadge(Platform::SceneObject& button)
{
    return AttachMarkBadge<DailyTasksBadgeBehaviour>(button);
}

// ---- The builders

namespace {

// Seven entries to match the weekly remainder in ColorIndex. The first one belongs to days 7, 14
// and so on, not to day 1.
const std::vector<Platform::Color> DAY_COLORS{Theme::PanelRaised, Theme::Hex(0x2D4C7A), Theme::Hex(0x3A3F8F),
    Theme::Hex(0x46407A), Theme::Hex(0x2F5A6B), Theme::Hex(0x4A3A75), Theme::Hex(0x5A4A2A)};

DailyCalendarDaySlotBehaviour* BuildDaySlot(Platform::SceneObject& grid, int index)
{
    const std::string name = "Day[" + std::to_string(index) + "]";
    Platform::SceneObject* cell = Kit::Element(name.c_str(), grid);
    auto* slot = cell->AddComponent<DailyCalendarDaySlotBehaviour>();
    Platform::SceneObject* background = Kit::Stretched("Background", *cell);
    slot->_backgroundToColor = Kit::Picture(*background, Theme::PanelSprite, Theme::PanelRaised);
    slot->_backgroundColors = DAY_COLORS;
    Platform::SceneObject* day = Kit::TopBand("Day", *cell, 64.0f, Theme::Step, Theme::Step);
    slot->_dayLabel = Kit::Label(*day, Kit::Heading);
    Platform::SceneObject* reward = Kit::Centred("Reward", *cell, {0.0f, -24.0f}, {180.0f, 180.0f});
    slot->_reward = BuildRewardRow(*reward);
    // The claimed look: a veil with a check over the whole slot.
    Platform::SceneObject* claimed = Kit::Stretched("Claimed", *cell);
    Kit::Picture(*claimed, Theme::PanelSprite, Theme::Hex(0x000000, 0.55f));
    Kit::LabelStyle check = Kit::Amount;
    check.Size = Theme::BodySize;
    check.Alignment = Platform::TextAnchor::MiddleCenter;
    check.Color = Theme::Positive;
    Kit::KeyLabel(*Kit::BottomBand("Mark", *claimed, 64.0f, Theme::Step, Theme::Step * 2.0f), "CLAIMED", check);
    // No object is set for the false state: an unclaimed day simply has the veil switched off. The
    // veil was made last, so it lies over the background, the label and the reward.
    auto* switcher = cell->AddComponent<Harrowby::SwitchBehaviour>();
    switcher->TrueObject = claimed;
    switcher->TrueObjectCanvasGroup = claimed->AddComponent<Platform::CanvasGroup>();
    slot->_isClaimed = switcher;
    // Stays hidden until SpawnDaySlots has filled it, so an empty cell never flashes up in the
    // grid.
    cell->SetActive(false);
    return slot;
}

} // namespace

PopableObject* MakeDailyCalendarPopup(Platform::RectTransform& parent)
{
    const Kit::PopupFrame frame = PopupWithClose("DailyCalendar", parent, "DAILY_LOGIN", {936.0f, 1240.0f});
    auto* popup = frame.Root->AddComponent<DailyCalendarPopupBehaviour>();
    popup->SetCanvasGroup(frame.Group);
    BindClose(frame, popup);
    Platform::SceneObject* content = Kit::ContentArea("Content", frame);
    popup->_progressBar = Kit::MakeProgressBar("Progress", *content, {0.0f, 0.0f}, {760.0f, Theme::ProgressHeight});
    PlaceAtTop(*popup->_progressBar.Root, 0.0f);
    // The label is the bar's own value text, so the day count stands on the bar.
    popup->_progressLabel = popup->_progressBar.Value;
    Platform::SceneObject* grid = Kit::Stretched("Grid", *content);
    // The grid's upper edge is lowered by the bar's height and two row gaps, so the first row does
    // not run under the bar.
    grid->GetComponent<Platform::RectTransform>()->SetOffsetMax({0.0f, -(Theme::ProgressHeight + Theme::RowGap * 2)});
    auto* layout = grid->AddComponent<Platform::GridLayoutGroup>();
    // Four columns take 4 * 200 = 800 pixels plus three row gaps, which have to fit into the
    // content of a popup 936 pixels wide; wider cells need a wider popup or fewer columns.
    layout->CellSize = {200.0f, 300.0f};
    layout->Spacing = {Theme::RowGap, Theme::RowGap};
    layout->GridConstraint = Platform::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->ConstraintCount = 4;
    layout->ChildAlignment = Platform::TextAnchor::UpperCenter;
    popup->_gridForSlots = grid;
    // Only the function is stored. GetSlot calls it when a day first needs a cell, so the popup is
    // built without any.
    popup->_daySlotTemplate = BuildDaySlot;
    Platform::Button* claim = Kit::FooterButton("Claim", frame, 0, 1, Kit::ButtonKind::Primary, "BUTTON_CLAIM_REWARD");
    popup->_claimButton = claim;
    Bind(claim, popup, &DailyCalendarPopupBehaviour::OnClickClaim);
    return popup;
}

namespace {

// Lays out and wires one cell without any task in it. The list reuses the cell for different
// tasks, so whatever depends on the task has to be written by DailyTaskSlotBehaviour::Setup and
// not here.
void BuildTaskCell(Platform::SceneObject& cell)
{
    Kit::Card(cell);
    auto* slot = cell.AddComponent<DailyTaskSlotBehaviour>();
    slot->_canvasGroup = cell.AddComponent<Platform::CanvasGroup>();
    slot->_alphaWhenClaimed = 0.5f;
    // The pin at the left, the texts in the middle, points and buttons at the right.
    Platform::SceneObject* pin = Kit::Anchored("Pin", cell, {0.0f, 0.5f}, {Theme::PanelPadding, 0.0f}, {96.0f, 96.0f});
    Kit::Picture(*pin, Theme::ButtonSprite, Theme::Track, true);
    Platform::SceneObject* mark = Kit::Stretched("Mark", *pin, Theme::Step * 2.0f);
    Kit::Picture(*mark, Theme::ButtonSprite, Theme::Jules);
    slot->_checkMark = mark;
    Bind(pin->AddComponent<Platform::Button>(), slot, &DailyTaskSlotBehaviour::OnClickCheckMark);
    Kit::LabelStyle title = Kit::Amount;
    title.Size = Theme::BodySize;
    slot->_titleLabel
        = Kit::Label(*Kit::Anchored("Title", cell, {0.0f, 1.0f}, {160.0f, -40.0f}, {490.0f, 56.0f}), title);
    Kit::LabelStyle description = Kit::Small;
    description.Alignment = Platform::TextAnchor::MiddleLeft;
    slot->_descriptionLabel
        = Kit::Label(*Kit::Anchored("Description", cell, {0.0f, 0.5f}, {160.0f, 4.0f}, {490.0f, 72.0f}), description);
    slot->_progress = Kit::MakeProgressBar("Progress", cell, {0.0f, 0.0f}, {480.0f, 40.0f});
    PlaceAt(*slot->_progress.Root, {0.0f, 0.0f}, {160.0f, 32.0f});
    Kit::LabelStyle points = Kit::Amount;
    points.Alignment = Platform::TextAnchor::MiddleCenter;
    points.Color = Theme::Jules;
    slot->_rewardPoints
        = Kit::Label(*Kit::Anchored("Points", cell, {1.0f, 1.0f}, {-130.0f, -40.0f}, {200.0f, 56.0f}), points);
    // Claim and skip have the same place and size; the slot's Setup shows one of them at a time.
    Platform::Button* claim = Kit::TextButton(
        "Claim", cell, {330.0f, -40.0f}, {200.0f, 96.0f}, Kit::ButtonKind::Primary, "BUTTON_CLAIM_REWARD");
    slot->_claimButton = claim;
    Bind(claim, slot, &DailyTaskSlotBehaviour::OnClickClaim);
    const QuorlinLogic::Config* config = GameManager::Config();
    const Kit::PriceButton skip
        = Kit::MakePriceButton("Skip", cell, {330.0f, -40.0f}, {200.0f, 96.0f}, Platform::SpriteRef("gems"));
    // The price is read once, when the cell is built, and Setup does not renew it. Without a
    // config it reads 0.
    Kit::SetPrice(skip, std::to_string(config ? config->PremiumCostOfDailyTaskSkip : 0), true);
    slot->_skipButton = skip.Button;
    Bind(skip.Button, slot, &DailyTaskSlotBehaviour::OnClickSkip);
}

} // namespace

PopableObject* MakeDailyTasksPanel(Platform::RectTransform& parent)
{
    const Kit::PopupFrame frame = PopupWithClose("DailyTasks", parent, "DAILY_TASKS", {1000.0f, 1640.0f}, false);
    auto* panel = frame.Root->AddComponent<DailyTasksPanel>();
    panel->SetCanvasGroup(frame.Group);
    BindClose(frame, panel);
    Platform::SceneObject* content = Kit::ContentArea("Content", frame);
    constexpr float TOP = 300.0f;
    Platform::SceneObject* top = Kit::TopBand("Top", *content, TOP, 0.0f, 0.0f);
    Kit::LabelStyle score = Kit::Amount;
    score.Color = Theme::Jules;
    panel->_scoreText
        = Kit::Label(*Kit::Anchored("Score", *top, {0.0f, 1.0f}, {90.0f, -40.0f}, {180.0f, 64.0f}), score);
    Kit::LabelStyle timer = Kit::Small;
    timer.Alignment = Platform::TextAnchor::MiddleRight;
    timer.Wrap = false;
    panel->_timerLabel
        = Kit::Label(*Kit::Anchored("Timer", *top, {1.0f, 1.0f}, {0.0f, -40.0f}, {640.0f, 64.0f}), timer);
    panel->_progressBar = Kit::MakeProgressBar("Bar", *top, {0.0f, 0.0f}, {880.0f, Theme::ProgressHeight});
    PlaceAt(*panel->_progressBar.Root, {0.5f, 1.0f}, {0.0f, -110.0f});
    // The chests stand in a row under the bar, in the order of their scores, each labelled with
    // the points it needs.
    Platform::SceneObject* chests = Kit::TopBand("Chests", *top, 150.0f, 0.0f, 140.0f);
    const auto& milestones = GameManager::DailyTasks().GetMilestones();
    // At least 1, so the division below can never be by zero.
    const float count = static_cast<float>(std::max<std::size_t>(milestones.size(), 1));
    int index = 0;
    for (const auto& milestone : milestones) {
        if (!milestone)
            continue;
        const std::string name = "Milestone[" + std::to_string(index) + "]";
        // Each chest is centred in an equal part of the row: four milestones stand at 0.125,
        // 0.375, 0.625 and 0.875 of its width. A null milestone is skipped without using up an
        // index but still counts in the divisor, so the free space ends up at the right.
        const float share = (static_cast<float>(index) + 0.5f) / count;
        ++index;
        Platform::SceneObject* chest
            = Kit::Anchored(name.c_str(), *chests, {share, 0.5f}, {0.0f, 8.0f}, {180.0f, 110.0f});
        auto* behaviour = chest->AddComponent<DailyMilestoneBehaviour>();
        behaviour->_dailyMilestoneId = milestone->Id();
        BuildChestStates(*chest, *behaviour, milestone->RequiredScore());
        Bind(chest->AddComponent<Platform::Button>(), behaviour, &DailyMilestoneBehaviour::OnClick);
        panel->_milestones.emplace_back(behaviour);
    }
    Platform::SceneObject* tabs = Kit::TopBand("Tabs", *content, Theme::ButtonHeight, 0.0f, TOP + Theme::RowGap);
    // The builder also fills the overlay reference passed last, which SetupButtons switches later;
    // swapping the two references would mark the wrong tab.
    Platform::SceneObject* all
        = BuildTabWithOverlay("All", *tabs, -216.0f, "DAILY_TASKS_ALL", panel->_allQuestsOverlay);
    Platform::SceneObject* pinned
        = BuildTabWithOverlay("Pinned", *tabs, 216.0f, "DAILY_TASKS_PINNED", panel->_pinnedQuestsOverlay);
    Bind(all->GetComponent<Platform::Button>(), panel, &DailyTasksPanel::OnClickShowAllQuests);
    Bind(pinned->GetComponent<Platform::Button>(), panel, &DailyTasksPanel::OnClickShowPinnedQuests);
    Platform::SceneObject* area = Kit::Stretched("Tasks", *content);
    // The list starts below the top part, a gap, the tabs and one more gap. The tabs begin at TOP
    // plus one gap, so changing their height or place has to be matched here.
    area->GetComponent<Platform::RectTransform>()->SetOffsetMax(
        {0.0f, -(TOP + Theme::ButtonHeight + Theme::RowGap * 2)});
    const Kit::ListParts list = Kit::MakeList("List", *area, 220.0f, BuildTaskCell, "DAILY_TASKS_ALL_DONE");
    panel->_scrollRect = list.List;
    return panel;
}

} // namespace Velmora

/*
 * Runs the quests popup with its normal and event tabs, the achievements popup, the cells of their
 * lists and the badges that count what can be claimed. The Make functions at the end build the
 * objects and fill the template fields, so they must run before Setup has anything to draw. A
 * panel's Setup puts shared pointers from the logic into its list's Data, and each cell takes its
 * own back in ScrollCellIndex and writes its texts, bar, reward and button from it. A click goes
 * to the logic's claim and changes no widget itself; redrawing follows from the logic's events,
 * which panels and cells subscribe to in OnEnable and drop in OnDisable.
 */
#include "client/ui/progression/GoalScreens.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "client/services/GameCenter.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/ui/kit/ThingPictures.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/progression/ScreenParts.hpp"
#include "engine/localisation/TranslatorBehaviour.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/HelpersSetup.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/TutorialManager.hpp"
#include "logic/core/TutorialStep.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/events/Event.hpp"
#include "logic/events/EventQuest.hpp"
#include "logic/events/NewEvents.hpp"
#include "logic/items/TextIcon.hpp"
#include "logic/progression/Achievement.hpp"
#include "logic/progression/AchievementsManager.hpp"
#include "logic/progression/Quests.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RichText.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;
using namespace ScreenParts;

namespace {

// A button whose label the screen writes itself: its translator is dropped.
void SetFixedLabel(const Platform::Ref<Platform::Button>& button, const std::string& key)
{
    if (Platform::Text* label = ButtonLabel(button)) {
        // The translator goes before the text is written, so it cannot put its own key's text back
        // over this one. Cells are reused, so later calls usually find no translator and only
        // replace the text. The key is translated once, here: the label stays as it is until the
        // next call.
        if (auto* translator = label->GetSceneObject()->GetComponent<Harrowby::TranslatorBehaviour>())
            translator->Destroy();
        label->SetText(Translate(key));
    }
}

// Writes share and text together, and does nothing for a bar that was never built, so cells may
// leave their bar unset.
void SetProgressText(Kit::ProgressBar& bar, float share, const std::string& text)
{
    if (bar.Fill)
        Kit::SetProgress(bar, share, text);
}

} // namespace

// ---- QuestsPanelBehaviour

void QuestsPanelBehaviour::Open()
{
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        popups->Show(PopAbleType::Quests, {}, 0);
}

// The base handler runs as well, since the minimising popup does its own work there. Reset comes
// before the Adds so that enabling twice cannot leave two handlers on one event. Both slot
// handlers may fire whichever tab is on show; the one for the hidden tab only switches its list
// and note off.
void QuestsPanelBehaviour::OnEnable()
{
    MinimizablePopup::OnEnable();
    QuorlinLogic::EventManager& events = GameManager::EventManager();
    _subscriptions.Reset();
    _subscriptions.Add(events.OnQuestsStateChanged, [this] { SetSlots(); });
    _subscriptions.Add(events.OnEventsProgressesRefreshed, [this] { SetEventSlots(); });
    // The price turns red or back as the gems change.
    _subscriptions.Add(events.OnCurrencyChanged, [this] { SetupPrice(); });
}

void QuestsPanelBehaviour::OnDisable()
{
    MinimizablePopup::OnDisable();
    _subscriptions.Reset();
}

// The parameter is ignored, which lets the tab handlers call Setup({}) to redraw everything after
// changing _isEventTabSelected. Both slot methods must run on each change of tab: one hides its
// list while the other shows and fills its own.
void QuestsPanelBehaviour::Setup(const Harrowby::PopupParameter&)
{
    SetupButton();
    SetSlots();
    SetEventSlots();
}

void QuestsPanelBehaviour::SetupButton()
{
    if (Platform::Button* claimAll = _claimAllButton.Get())
        Kit::SetButtonKind(*claimAll, _isEventTabSelected ? Kit::ButtonKind::Disabled : Kit::ButtonKind::Primary);
    SetupPrice();
    // These two fields are named after the selected tab, not the tab they cover: MakeQuestsPanel
    // puts _normalQuestTablOverlay over the Events tab and _eventQuestTablOverlay over the Quests
    // tab. With the normal tab selected the Events tab is therefore the covered one.
    SetActive(_normalQuestTablOverlay, !_isEventTabSelected);
    SetActive(_eventQuestTablOverlay, _isEventTabSelected);
}

void QuestsPanelBehaviour::SetupPrice()
{
    // The remote price, so the player sees what claiming all costs before pressing it; red while
    // the gems do not reach it.
    Platform::Text* price = _claimAllPrice.Get();
    if (!price)
        return;
    const int cost = QuorlinLogic::Quests::ClaimAllPrice();
    Kit::SetText(_claimAllPrice, IconStringGetter::GetIcon(QuorlinLogic::TextIcon::Premium) + std::to_string(cost));
    // The event tab is tested first, so there the price takes the disabled colour even when the
    // gems fall short. On the normal tab a price of 50 is drawn in the plain text colour if
    // Premium().IsEnough(50) holds and in the negative colour if not.
    price->SetColor(_isEventTabSelected                      ? Theme::DisabledText
            : GameManager::Pocket().Premium().IsEnough(cost) ? Theme::Text
                                                             : Theme::Negative);
}

void QuestsPanelBehaviour::SetSlots()
{
    Platform::RecyclingListView* list = _loopVerticalScroll.Get();
    if (list)
        list->GetSceneObject()->SetActive(!_isEventTabSelected);
    // While the event tab is selected the normal list is hidden and keeps its old entries. That
    // does no harm, because OnClickNormalQuestsTab runs Setup, which fetches the available quests
    // again before the list is seen.
    if (_isEventTabSelected) {
        SetActive(_noQuestsToDo, false);
        return;
    }
    const auto quests = GameManager::Quests().GetAvailable();
    if (list) {
        // Data is replaced completely before RefillCells, since the cells read their quest from
        // it. The entries must be held as std::shared_ptr<QuorlinLogic::Quest>:
        // QuestSlotBehaviour::ScrollCellIndex asks for exactly that type and shows an empty cell
        // for anything else. Refilling from 0 also takes the player back to the top of the list.
        list->Data().clear();
        for (const auto& quest : quests)
            list->Data().emplace_back(quest);
        list->SetTotalCount(-1);
        list->RefillCells(0);
    }
    // The note follows the fetched quests and not the list, so it is right even when no list is
    // set.
    SetActive(_noQuestsToDo, quests.empty());
}

void QuestsPanelBehaviour::SetEventSlots()
{
    Platform::RecyclingListView* list = _loopEventsVerticalScroll.Get();
    if (list)
        list->GetSceneObject()->SetActive(_isEventTabSelected);
    if (!_isEventTabSelected) {
        SetActive(_noEventQuestsToDo, false);
        return;
    }
    // Counts what really went into the list, not what the events returned: three quests of which
    // two are locked give shown = 1 and no note, while three locked ones give 0 and the note
    // appears.
    int shown = 0;
    if (list) {
        list->Data().clear();
        // Locked quests are left out even if the events' list should hold one.
        for (const auto& quest : GameManager::Backend().NewEvents().GetQuests())
            if (quest && quest->IsUnlocked()) {
                list->Data().emplace_back(quest);
                ++shown;
            }
        list->SetTotalCount(-1);
        list->RefillCells(0);
    }
    SetActive(_noEventQuestsToDo, shown == 0);
}

void QuestsPanelBehaviour::ClaimAllButton()
{
    QuorlinLogic::Quests& quests = GameManager::Quests();
    // Tested before ClaimAll so that a press with nothing to claim is answered with an alert and
    // never reaches the price.
    if (!quests.AreAnyQuestsToClaim()) {
        QuorlinLogic::AlertManager::Show("QUESTS_ALERT_NOTHING_TO_CLAIM");
        return;
    }
    // The logic shows the gems' not-enough alert itself and then claims nothing.
    quests.ClaimAll();
}

void QuestsPanelBehaviour::OnClickEventQuestsTab()
{
    QuorlinLogic::Backend& backend = GameManager::Backend();
    if (backend.IsLoggedIn()) {
        OnClickEventQuestsTabInternal();
        return;
    }
    // Input stays blocked until the login answers, so the player cannot press the tab again and
    // start a second login. The callback unblocks before it looks at the result, which releases
    // the input on success and on failure alike.
    QuorlinLogic::InputBlocker::Block();
    // The answer may come after the popup is gone, so the callback holds a Ref and not this. Get()
    // is checked before use, and a panel that no longer exists is left alone. The failure alert
    // does not need the panel and is shown either way.
    Platform::Ref<QuestsPanelBehaviour> self(this);
    backend.LogIn([self](bool success) {
        QuorlinLogic::InputBlocker::Unblock();
        if (!success) {
            QuorlinLogic::AlertManager::Show("WE_CANT_CONNECT_TO_SERVER_NOT_LOGGED_IN");
            return;
        }
        if (QuestsPanelBehaviour* panel = self.Get())
            panel->OnClickEventQuestsTabInternal();
    });
}

void QuestsPanelBehaviour::OnClickEventQuestsTabInternal()
{
    // The flag is set only here, after a login is known to exist, so a failed login leaves the
    // player on the tab they were on. It must change before Setup, which reads it in all its
    // steps.
    _isEventTabSelected = true;
    Setup({});
}

void QuestsPanelBehaviour::OnClickNormalQuestsTab()
{
    _isEventTabSelected = false;
    Setup({});
}

void QuestsPanelBehaviour::OnClickGoToAges()
{
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        popups->Show(PopAbleType::Age, {}, 0);
}

// ---- QuestSlotBehaviour

void QuestSlotBehaviour::OnEnable()
{
    _subscriptions.Reset();
    // A finished research can change a requirement while the cell is on screen, so the cell
    // redraws itself without waiting for the panel to refill the list. Refresh copes with an empty
    // cell, as _quest may still be null here.
    _subscriptions.Add(GameManager::EventManager().OnResearchesStateChanged, [this] { Refresh(); });
}

void QuestSlotBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

void QuestSlotBehaviour::ScrollCellIndex(const Platform::RecyclingCellData& data)
{
    // The pointer form of any_cast gives null for an empty value or another type instead of
    // throwing. The cell then goes through SetQuest(nullptr), which clears what the previous quest
    // left in it.
    const auto* quest = std::any_cast<std::shared_ptr<QuorlinLogic::Quest>>(&data.Data);
    SetQuest(quest ? *quest : nullptr);
}

void QuestSlotBehaviour::SetQuest(const std::shared_ptr<QuorlinLogic::Quest>& quest)
{
    // The quest is stored first because Refresh and its four steps read _quest. Name, description
    // and reward are written only here; Refresh repeats just the parts that change while the same
    // quest is shown.
    _quest = quest;
    SetText(_nameLabel, quest ? quest->GetTranslatedName() : std::string());
    SetText(_descriptionLabel, quest ? quest->GetTranslatedDescription() : std::string());
    if (RewardBehaviour* reward = _rewardBehaviour.Get())
        reward->SetupReward(quest ? quest->Reward : nullptr, false, false);
    Refresh();
}

void QuestSlotBehaviour::Refresh()
{
    SetupProgress();
    SetupRequirement();
    SetupButton();
    SetupTutorialHighlight();
}

void QuestSlotBehaviour::SetupProgress()
{
    // No quest and a requirement of zero units take the same path: an empty bar without text. This
    // also keeps the division below from dividing by zero.
    const std::uint64_t units = _quest ? _quest->QuestRequirement.RequirementsNumber() : 0;
    if (units == 0) {
        SetProgressText(_progressBar, 0.0f, {});
        return;
    }
    // A count past the goal (600 taps of 100) reads as the goal reached.
    const std::uint64_t met = std::min(_quest->QuestRequirement.CurrentProgress(), units);
    // The bar and the text use the same capped count, so they cannot disagree: 30 of 120 gives a
    // share of 0.25 and the numbers 30 and 120, and 600 of 100 gives 1.0 and the numbers 100 and
    // 100.
    SetProgressText(_progressBar, static_cast<float>(met) / static_cast<float>(units),
        Translate("QUEST_PROGRESS", {std::to_string(met), std::to_string(units)}));
}

void QuestSlotBehaviour::SetupRequirement()
{
    SetText(_requairementsLabel, _quest ? RequirementText(_quest->QuestRequirement) : std::string(), true);
}

void QuestSlotBehaviour::SetupButton()
{
    if (!_quest) {
        SetButtonEnabled(_buttonClaim, false);
        return;
    }
    SetButtonEnabled(_buttonClaim, _quest->QuestRequirement.IsUnlocked());
    // The label is chosen by reading the button's state back, so SetButtonEnabled has to come
    // first. A cell without a quest returned earlier and keeps its old label on a disabled button.
    SetFixedLabel(
        _buttonClaim, IsButtonEnabled(_buttonClaim) ? "BUTTON_CLAIM_REWARD" : "BUTTON_QUEST_NOT_MEETING_REQUAIREMENTS");
}

void QuestSlotBehaviour::SetupTutorialHighlight()
{
    // Both start as false and are always written at the end, so a reused cell loses the rings of
    // the quest it showed before. At most one ring shows: a done but unclaimed target lights the
    // claim button, an unfinished one lights the progress. The first helper that matches decides,
    // and a claimed quest matches none.
    bool claim = false;
    bool stats = false;
    if (_quest && !QuorlinLogic::TutorialManager::IsFinished()) {
        const auto step = GameManager::TutorialManager().GetCurrentStep();
        if (step && step->HelpersSetup)
            for (const auto& helper : step->HelpersSetup->QuestHelpers)
                if (helper.IsQuestLightEnabled && helper.QuestTargetId == _quest->Id && !_quest->IsClaimed()) {
                    claim = _quest->IsDone();
                    stats = !claim;
                    break;
                }
    }
    SetActive(_buttonLightUpButtonObject, claim);
    SetActive(_buttonLightUpStatsObject, stats);
}

void QuestSlotBehaviour::OnClickClaimReward()
{
    // Asked again at the click, because the quest's state may have changed since the button was
    // last drawn.
    if (_quest && _quest->IsAbleToBeClaimed())
        _quest->Claim();
}

// ---- EventQuestSlotBehaviour

namespace {

// "<color=#RRGGBB>" of a theme colour.
std::string ColorTag(const Platform::Color& color)
{
    // Clamping keeps each channel within 0 to 255 and so within two hex digits. A channel of 0.5
    // becomes 127.5, is rounded to 128 and printed as 80; 1.2 is cut to 1.0 and printed as FF. The
    // finished tag is 15 characters long, well inside the buffer.
    auto channel = [](float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); };
    char tag[32];
    std::snprintf(tag, sizeof(tag), "<color=#%02X%02X%02X>", channel(color.R), channel(color.G), channel(color.B));
    return tag;
}

// The opening tag of one of the logic's colour formats ("<color=#...>{0}</color>").
std::string_view OpeningTag(std::string_view format)
{
    // The result is a view into the format, so the format's text must outlive it. A format without
    // {0} is returned whole, since substr then runs to the end.
    return format.substr(0, format.find("{0}"));
}

void ReplaceAll(std::string& text, std::string_view from, const std::string& to)
{
    // An empty search text is found at every position, so without this the loop below would never
    // end.
    if (from.empty())
        return;
    // The search goes on behind the inserted text, so a replacement that itself contains the
    // searched text is not replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Rounds to the nearest whole number, halves away from zero: 2.4 gives 2 and 2.5 gives 3.
std::string WholeNumber(double value)
{
    return std::to_string(static_cast<long long>(std::llround(value)));
}

} // namespace

// Gives the logic's requirement text the theme's colours. Only the opening tags are exchanged; the
// closing tags are the same for any colour and stay. The not-met pass also runs over what the met
// pass wrote, so the theme's positive tag must not equal the logic's not-met tag, or met lines
// would turn negative.
std::string EventQuestSlotBehaviour::RequirementOnCard(const std::string& text)
{
    std::string shown = text;
    ReplaceAll(shown, OpeningTag(QuorlinLogic::EventQuestRequirement::REQ_MET_COLOR_FORMAT), ColorTag(Theme::Positive));
    ReplaceAll(
        shown, OpeningTag(QuorlinLogic::EventQuestRequirement::REQ_NOT_MET_COLOR_FORMAT), ColorTag(Theme::Negative));
    // Each line ends with a break: the last one would leave an empty line under the text.
    while (!shown.empty() && shown.back() == '\n')
        shown.pop_back();
    return shown;
}

void EventQuestSlotBehaviour::OnEnable()
{
    _subscriptions.Reset();
    _subscriptions.Add(GameManager::EventManager().OnEventsProgressesRefreshed, [this] { ProgressChanged(); });
}

void EventQuestSlotBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

void EventQuestSlotBehaviour::ScrollCellIndex(const Platform::RecyclingCellData& data)
{
    const auto* quest = std::any_cast<std::shared_ptr<QuorlinLogic::EventQuest>>(&data.Data);
    _quest = quest ? *quest : nullptr;
    Setup();
}

// Every step accepts a missing quest, so a cell whose data did not hold an event quest is cleared
// and does not keep the last one's contents.
void EventQuestSlotBehaviour::Setup()
{
    SetupEventName();
    SetupRequirement();
    SetupReward();
    SetupProgress();
    SetupEventIcon();
    SetupButton();
}

void EventQuestSlotBehaviour::SetupEventName()
{
    std::shared_ptr<QuorlinLogic::Event> event = _quest ? _quest->Event() : nullptr;
    // The name passes through EscapeRichText so that it is shown as plain text, while the
    // requirement below goes in unescaped because its colour tags have to work.
    SetText(_eventName, event ? Platform::EscapeRichText(event->Name()) : std::string(), true);
}

void EventQuestSlotBehaviour::SetupRequirement()
{
    SetText(_requirement, _quest ? RequirementOnCard(_quest->Requirement().ToString()) : std::string(), true);
}

void EventQuestSlotBehaviour::SetupReward()
{
    if (RewardBehaviour* reward = _reward.Get())
        reward->SetupBackendReward(_quest ? _quest->Reward() : nullptr, false, false);
}

void EventQuestSlotBehaviour::SetupProgress()
{
    // Points into the quest, which _quest keeps alive for the length of this call. Without a quest
    // the bar is empty and both numbers read 0, unlike the normal quest's cell, which drops the
    // text.
    const QuorlinLogic::EventQuestRequirement* requirement = _quest ? &_quest->Requirement() : nullptr;
    SetProgressText(_progressBar, requirement ? requirement->GetProgress() : 0.0f,
        Translate("QUEST_PROGRESS",
            {WholeNumber(requirement ? requirement->Value() : 0.0),
                WholeNumber(requirement ? requirement->ReqValue() : 0.0)}));
}

void EventQuestSlotBehaviour::SetupEventIcon()
{
    Platform::Image* icon = _eventIcon.Get();
    if (!icon)
        return;
    // The event's picture is its symbol from the pictures table; an event without one shows none.
    std::shared_ptr<QuorlinLogic::Event> event = _quest ? _quest->Event() : nullptr;
    // The event's icon name only decides whether there is a picture at all; the picture itself is
    // looked up by the event's id. An event with an icon name but no entry in the table therefore
    // shows none either.
    std::optional<ThingPicture> picture
        = event && !event->GetIcon().empty() ? ThingPictures::Find(ThingKind::Event, event->EventId()) : std::nullopt;
    if (picture)
        icon->SetSprite(ThingPictures::SymbolSprite(picture->Symbol));
    // The symbol's parent is switched, so the frame disappears with it. The old sprite may stay on
    // the hidden symbol, as a new one is set before the frame is shown again.
    if (Platform::Transform* frame = icon->GetSceneObject()->GetTransform().Parent())
        frame->GetSceneObject()->SetActive(picture.has_value());
}

void EventQuestSlotBehaviour::SetupButton()
{
    SetButtonEnabled(_claimButton, _quest && _quest->IsAbleToBeClaimed());
}

void EventQuestSlotBehaviour::OnClickClaim()
{
    if (_quest)
        _quest->Claim();
}

// ---- QuestsBadgeBehaviour

int QuestsBadgeBehaviour::Count() const
{
    // Without events the normal quests are counted, whatever the other flag says. With events,
    // IncludeNormalQuests chooses between both kinds together and the event quests alone.
    if (!IncludeEvents)
        return BadgeActions::NormalQuestsToClaim();
    return IncludeNormalQuests ? BadgeActions::QuestsToClaim() : BadgeActions::EventsQuestToClaim();
}

BadgeBehaviour::DelegateValues QuestsBadgeBehaviour::GetDelegates()
{
    return {[this] { return Count(); }, nullptr, nullptr};
}

void QuestsBadgeBehaviour::ListenEvents()
{
    QuorlinLogic::EventManager& events = GameManager::EventManager();
    // The flags are read once, at subscription, while Count reads them on each call. Changing a
    // flag later would change the count but not the events that refresh it. The events in the
    // braces must all be of one type for the loop to compile, so one that carries an argument
    // needs its own Add.
    if (IncludeNormalQuests)
        for (auto* event : {&events.OnAgeStateChanged, &events.OnBigBangDone, &events.OnResearchesStateChanged,
                 &events.OnQuestsStateChanged, &events.OnIncomeStateChanged})
            Subscriptions().Add(*event, [this] { MarkDirty(); });
    if (IncludeEvents)
        Subscriptions().Add(events.OnEventsProgressesRefreshed, [this] { MarkDirty(); });
}

// ---- AchievementsPanelBehaviour

void AchievementsPanelBehaviour::Open()
{
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        popups->Show(PopAbleType::Achievements, {}, 0);
}

void AchievementsPanelBehaviour::OnEnable()
{
    GameCenter::Instance().ReportAllAchievemnts();
    QuorlinLogic::EventManager& events = GameManager::EventManager();
    _subscriptions.Reset();
    // Unlike the other events used here this one carries the achievement's id; the handler takes
    // it but reports and redraws everything.
    _subscriptions.Add(events.OnAchievementUnlocked, [this](int id) { OnAchievementUnlocked(id); });
    _subscriptions.Add(events.OnAchievementClaimed, [this] { Refresh(); });
}

void AchievementsPanelBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

void AchievementsPanelBehaviour::Setup(const Harrowby::PopupParameter&)
{
    Platform::RecyclingListView* list = _scrollList.Get();
    if (!list)
        return;
    // The sorted order is taken only here. Refresh refills the cells from these same entries, so
    // after a claim the rows keep their places until the next Setup.
    list->Data().clear();
    for (const auto& achievement : GameManager::Achievements().GetSorted())
        list->Data().emplace_back(achievement);
    list->SetTotalCount(static_cast<int>(list->Data().size()));
    list->RefillCells(0);
}

void AchievementsPanelBehaviour::Refresh()
{
    if (Platform::RecyclingListView* list = _scrollList.Get())
        list->RefillCells(0);
}

void AchievementsPanelBehaviour::OnAchievementUnlocked(int)
{
    GameCenter::Instance().ReportAllAchievemnts();
    Refresh();
}

// ---- AchievementSlotBehaviour

int AchievementSlotBehaviour::StarsIndex(const QuorlinLogic::Achievement* achievement)
{
    // Index 0 stands for no stars, which is also what an empty cell shows.
    if (!achievement)
        return 0;
    const bool claimable = achievement->IsAbleToBeClaimed();
    if (achievement->IsChained) {
        if (achievement->IsMaxReached())
            return QuorlinLogic::Achievement::TOP_STARS_NUMBER;
        // A chained achievement on its third star shows 3 while the reward waits and 2 while it is
        // still being worked on. With StarsNumber 0 and nothing to claim the result is -1, which
        // Setup treats as a bad index.
        return claimable ? achievement->StarsNumber : achievement->StarsNumber - 1;
    }
    return claimable ? QuorlinLogic::Achievement::TOP_STARS_NUMBER : 0;
}

void AchievementSlotBehaviour::ScrollCellIndex(const Platform::RecyclingCellData& data)
{
    const auto* achievement = std::any_cast<std::shared_ptr<QuorlinLogic::Achievement>>(&data.Data);
    Setup(achievement ? *achievement : nullptr);
}

void AchievementSlotBehaviour::Setup(const std::shared_ptr<QuorlinLogic::Achievement>& achievement)
{
    _achievement = achievement;
    SetText(_title, achievement ? achievement->GetTranslatedName() : std::string());
    SetText(_requirement, achievement ? RequirementText(achievement->QuestRequirement) : std::string());
    if (!achievement) {
        SetButtonEnabled(_claimButton, false);
    } else {
        SetButtonEnabled(_claimButton, achievement->IsAbleToBeClaimed());
        SetFixedLabel(_claimButton, achievement->IsMaxReached() ? "ACHIEVEMENT_MAXED" : "BUTTON_CLAIM_REWARD");
    }
    // A bad index keeps the stars shown, as a sprite switch keeps its sprite.
    const int stars = StarsIndex(achievement.get());
    // The index may equal TOP_STARS_NUMBER, since it is a count of stars and not a position. The
    // loop always writes TOP_STARS_NUMBER marks, the first ones filled, so the text keeps its
    // length: an index of 2 fills the marks for i = 0 and 1.
    if (stars >= 0 && stars <= QuorlinLogic::Achievement::TOP_STARS_NUMBER) {
        _shownStars = stars;
        std::string marks;
        for (int i = 0; i < QuorlinLogic::Achievement::TOP_STARS_NUMBER; ++i)
            marks += i < stars ? "\xE2\x98\x85" : "\xE2\x98\x86";
        SetText(_stars, marks);
    } else {
        QuorlinLogic::LogicLog::Error(
            "Can't get sprite by index: " + std::to_string(stars) + " in ImageSpriteSwitchBehaviour");
    }
    // Set before the return for a missing achievement, so that an empty cell is also handed an
    // empty reward.
    if (RewardBehaviour* reward = _rewardBehaviour.Get())
        reward->SetupReward(achievement ? achievement->Reward : nullptr, false, false);
    if (!achievement) {
        SetProgressText(_progressBar, 0.0f, {});
        return;
    }
    const auto& requirement = achievement->QuestRequirement;
    const std::uint64_t units = requirement.RequirementsNumber();
    // Capped for the text only; the bar takes the requirement's own Progress(). With zero units
    // the cap makes both numbers 0 and Progress() is not asked.
    const std::uint64_t met = std::min(requirement.CurrentProgress(), units);
    SetProgressText(_progressBar, units == 0 ? 0.0f : requirement.Progress(),
        Translate("ACHIEVEMENT_PROGRESS", {std::to_string(met), std::to_string(units)}));
}

void AchievementSlotBehaviour::OnClickClaimButton()
{
    if (_achievement && _achievement->IsAbleToBeClaimed())
        _achievement->Claim();
}

// ---- AchievementsBadgeBehaviour

BadgeBehaviour::DelegateValues AchievementsBadgeBehaviour::GetDelegates()
{
    return {[] { return BadgeActions::AchievementsToClaim(); }, nullptr, nullptr};
}

// Listens to more than its own claims because ages, researches, income and currency can each
// complete an achievement.
void AchievementsBadgeBehaviour::ListenEvents()
{
    QuorlinLogic::EventManager& events = GameManager::EventManager();
    for (auto* event : {&events.OnAgeStateChanged, &events.OnBigBangDone, &events.OnResearchesStateChanged,
             &events.OnIncomeStateChanged, &events.OnCurrencyChanged, &events.OnAchievementClaimed})
        Subscriptions().Add(*event, [this] { MarkDirty(); });
}

BadgeBehaviour* AttachQuestsBadge(Platform::SceneObject& button, bool includeEvents, bool includeNormalQuests)
{
    // The flags are set before the badge first becomes active, so its first subscription sees them.
    Platform::SceneObject* host = Kit::Element("BadgeHost", button);
    // The host covers the whole button, so a badge placed at the host's corner sits at the
    // button's corner.
    host->GetComponent<Platform::RectTransform>()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    host->SetActive(false);
    // The cast holds because AttachMarkBadge is asked for exactly this type and only returns it as
    // its base.
    auto* badge = static_cast<QuestsBadgeBehaviour*>(AttachMarkBadge<QuestsBadgeBehaviour>(*host));
    badge->IncludeEvents = includeEvents;
    badge->IncludeNormalQuests = includeNormalQuests;
    host->SetActive(true);
    return badge;
}

BadgeBehaviour* AttachAchievementsBadge(Platform::SceneObject& button)
{
    // This badge has no flags to set beforehand, so it goes straight onto the button without a
    // host.
    return AttachMarkBadge<AchievementsBadgeBehaviour>(button);
}

// ---- The builders

namespace {

// Shared by the three kinds of cell, so moving or resizing it here changes all of them.
Platform::Button* CellButton(Platform::SceneObject& cell, const char* key)
{
    return Kit::TextButton("Claim", cell, {330.0f, -50.0f}, {220.0f, 96.0f}, Kit::ButtonKind::Primary, key);
}

void BuildQuestCell(Platform::SceneObject& cell)
{
    Kit::Card(cell);
    auto* slot = cell.AddComponent<QuestSlotBehaviour>();
    // A copy of the shared style: changing its size leaves Kit::Amount as it is for other screens.
    Kit::LabelStyle name = Kit::Amount;
    name.Size = Theme::BodySize;
    slot->_nameLabel = Kit::Label(*Kit::Anchored("Name", cell, {0.0f, 1.0f}, {32.0f, -24.0f}, {600.0f, 56.0f}), name);
    Kit::LabelStyle small = Kit::Small;
    small.Alignment = Platform::TextAnchor::MiddleLeft;
    slot->_descriptionLabel
        = Kit::Label(*Kit::Anchored("Description", cell, {0.0f, 1.0f}, {32.0f, -84.0f}, {600.0f, 48.0f}), small);
    // Each row starts 4 below the one above: 24 + 56 + 4 = 84 and 84 + 48 + 4 = 136. The rows and
    // the bar at the bottom are laid out for the 260 that MakeQuestsPanel passes to MakeList, so
    // change them together.
    slot->_requairementsLabel
        = Kit::Label(*Kit::Anchored("Requirement", cell, {0.0f, 1.0f}, {32.0f, -136.0f}, {600.0f, 48.0f}), small);
    slot->_progressBar = Kit::MakeProgressBar("Progress", cell, {0.0f, 0.0f}, {600.0f, 40.0f});
    PlaceAt(*slot->_progressBar.Root, {0.0f, 0.0f}, {32.0f, 28.0f});
    Platform::SceneObject* reward = Kit::Anchored("Reward", cell, {1.0f, 1.0f}, {-32.0f, -24.0f}, {188.0f, 88.0f});
    slot->_rewardBehaviour = BuildRewardRow(*reward, 88.0f, 2);
    Platform::Button* claim = CellButton(cell, "BUTTON_CLAIM_REWARD");
    slot->_buttonClaim = claim;
    Bind(claim, slot, &QuestSlotBehaviour::OnClickClaimReward);
    // The tutorial's highlights: a ring around the claim button, one around the progress.
    Platform::SceneObject* lightClaim = Kit::Stretched("LightUpClaim", *claim->GetSceneObject(), -Theme::Step);
    Kit::Picture(*lightClaim, Theme::OutlineSprite, Theme::Jules);
    // Both rings start switched off and are turned on only by SetupTutorialHighlight. As children
    // of the button and the bar they move along with them.
    lightClaim->SetActive(false);
    slot->_buttonLightUpButtonObject = lightClaim;
    Platform::SceneObject* lightStats = Kit::Stretched("LightUpStats", *slot->_progressBar.Root, -Theme::Step);
    Kit::Picture(*lightStats, Theme::OutlineSprite, Theme::Jules);
    lightStats->SetActive(false);
    slot->_buttonLightUpStatsObject = lightStats;
}

void BuildEventQuestCell(Platform::SceneObject& cell)
{
    Kit::Card(cell);
    auto* slot = cell.AddComponent<EventQuestSlotBehaviour>();
    Platform::SceneObject* icon = Kit::Anchored("Icon", cell, {0.0f, 1.0f}, {32.0f, -24.0f}, {96.0f, 96.0f});
    Kit::Picture(*icon, Theme::FrameSprite, Theme::PanelRaised);
    slot->_eventIcon = Kit::Picture(*Kit::Stretched("Symbol", *icon, Theme::Step * 1.5f),
        ThingPictures::SymbolSprite(ThingPictures::UNKNOWN_SYMBOL));
    Kit::LabelStyle name = Kit::Amount;
    name.Size = Theme::BodySize;
    name.Alignment = Platform::TextAnchor::MiddleLeft;
    // The text column starts 16 right of the icon (32 + 96 + 16 = 144) and ends at 632, level with
    // the right end of the progress bar (32 + 600).
    slot->_eventName
        = Kit::Label(*Kit::Anchored("EventName", cell, {0.0f, 1.0f}, {144.0f, -24.0f}, {488.0f, 56.0f}), name);
    // One line per counter the quest counts; up to three fit beside the reward.
    Kit::LabelStyle requirement = Kit::Small;
    requirement.Alignment = Platform::TextAnchor::UpperLeft;
    requirement.Color = Theme::Text;
    slot->_requirement = Kit::Label(
        *Kit::Anchored("Requirement", cell, {0.0f, 1.0f}, {144.0f, -88.0f}, {488.0f, 132.0f}), requirement);
    Platform::SceneObject* reward = Kit::Anchored("Reward", cell, {1.0f, 1.0f}, {-32.0f, -24.0f}, {188.0f, 88.0f});
    slot->_reward = BuildRewardRow(*reward, 88.0f, 2);
    slot->_progressBar = Kit::MakeProgressBar("Progress", cell, {0.0f, 0.0f}, {600.0f, 40.0f});
    PlaceAt(*slot->_progressBar.Root, {0.0f, 0.0f}, {32.0f, 28.0f});
    Platform::Button* claim = CellButton(cell, "BUTTON_CLAIM_REWARD");
    slot->_claimButton = claim;
    Bind(claim, slot, &EventQuestSlotBehaviour::OnClickClaim);
}

void BuildAchievementCell(Platform::SceneObject& cell)
{
    Kit::Card(cell);
    auto* slot = cell.AddComponent<AchievementSlotBehaviour>();
    Kit::LabelStyle title = Kit::Amount;
    title.Size = Theme::BodySize;
    slot->_title = Kit::Label(*Kit::Anchored("Title", cell, {0.0f, 1.0f}, {32.0f, -24.0f}, {440.0f, 56.0f}), title);
    Kit::LabelStyle stars = Kit::Amount;
    stars.Color = Theme::Jules;
    slot->_stars = Kit::Label(*Kit::Anchored("Stars", cell, {0.0f, 1.0f}, {480.0f, -24.0f}, {160.0f, 56.0f}), stars);
    Kit::LabelStyle small = Kit::Small;
    small.Alignment = Platform::TextAnchor::MiddleLeft;
    slot->_requirement
        = Kit::Label(*Kit::Anchored("Requirement", cell, {0.0f, 1.0f}, {32.0f, -90.0f}, {600.0f, 56.0f}), small);
    slot->_progressBar = Kit::MakeProgressBar("Progress", cell, {0.0f, 0.0f}, {600.0f, 40.0f});
    PlaceAt(*slot->_progressBar.Root, {0.0f, 0.0f}, {32.0f, 28.0f});
    Platform::SceneObject* reward = Kit::Anchored("Reward", cell, {1.0f, 1.0f}, {-32.0f, -24.0f}, {188.0f, 88.0f});
    slot->_rewardBehaviour = BuildRewardRow(*reward, 88.0f, 2);
    Platform::Button* claim = CellButton(cell, "BUTTON_CLAIM_REWARD");
    slot->_claimButton = claim;
    Bind(claim, slot, &AchievementSlotBehaviour::OnClickClaimButton);
}

} // namespace

PopableObject* MakeQuestsPanel(Platform::RectTransform& parent)
{
    const Kit::PopupFrame frame = PopupWithClose("Quests", parent, "QUESTS", {1000.0f, 1640.0f});
    auto* panel = frame.Root->AddComponent<QuestsPanelBehaviour>();
    panel->SetCanvasGroup(frame.Group);
    BindClose(frame, panel);
    Platform::SceneObject* content = Kit::ContentArea("Content", frame);
    Platform::SceneObject* tabs = Kit::TopBand("Tabs", *content, Theme::ButtonHeight, 0.0f, 0.0f);
    // The overlays mark the tab that is not on show.
    Platform::SceneObject* questsTab
        = BuildTabWithOverlay("Quests", *tabs, -216.0f, "QUESTS", panel->_eventQuestTablOverlay);
    Platform::SceneObject* eventsTab
        = BuildTabWithOverlay("Events", *tabs, 216.0f, "EVENT_QUESTS", panel->_normalQuestTablOverlay);
    Bind(questsTab->GetComponent<Platform::Button>(), panel, &QuestsPanelBehaviour::OnClickNormalQuestsTab);
    Bind(eventsTab->GetComponent<Platform::Button>(), panel, &QuestsPanelBehaviour::OnClickEventQuestsTab);
    Platform::SceneObject* area = Kit::Stretched("Area", *content);
    // Lowers the top of the area by the tabs' height and a gap, so both lists start below the
    // tabs. They share this area, which works because only one of them is active at a time.
    area->GetComponent<Platform::RectTransform>()->SetOffsetMax({0.0f, -(Theme::ButtonHeight + Theme::RowGap)});
    const Kit::ListParts quests = Kit::MakeList("List", *area, 260.0f, BuildQuestCell, "NO_QUESTS_TO_DO");
    // The panel decides itself when its notes show, so the list's own empty state is removed here
    // and its Empty object is switched off further down. Left in place, it could show a second
    // note with the same text.
    quests.Root->GetComponent<Kit::ListEmptyState>()->Destroy();
    panel->_loopVerticalScroll = quests.List;
    const Kit::ListParts events = Kit::MakeList("Events", *area, 300.0f, BuildEventQuestCell, "NO_EVENT_QUESTS_TO_DO");
    events.Root->GetComponent<Kit::ListEmptyState>()->Destroy();
    panel->_loopEventsVerticalScroll = events.List;
    // The empty notes live beside the lists, so they show while a list is switched off.
    Platform::SceneObject* noQuests = Kit::Centred("NoQuests", *area, {0.0f, 0.0f}, {800.0f, 160.0f});
    Kit::KeyLabel(*noQuests, "NO_QUESTS_TO_DO", Kit::Small);
    panel->_noQuestsToDo = noQuests;
    Platform::SceneObject* noEvents = Kit::Centred("NoEventQuests", *area, {0.0f, 0.0f}, {800.0f, 160.0f});
    Kit::KeyLabel(*noEvents, "NO_EVENT_QUESTS_TO_DO", Kit::Small);
    noEvents->SetActive(false);
    panel->_noEventQuestsToDo = noEvents;
    quests.Empty->SetActive(false);
    events.Empty->SetActive(false);
    Platform::Button* claimAll
        = Kit::FooterButton("ClaimAll", frame, 0, 1, Kit::ButtonKind::Primary, "QUESTS_CLAIM_ALL");
    panel->_claimAllButton = claimAll;
    Bind(claimAll, panel, &QuestsPanelBehaviour::ClaimAllButton);
    // The name on the left, the price on the right.
    Platform::SceneObject* claimAllObject = claimAll->GetSceneObject();
    // Shortens the label from the right to leave room for the price. It is found by its name, so
    // if the footer button's child were called anything else it would keep its full width.
    if (Platform::Transform* label = claimAllObject->GetTransform().Find("Label"))
        if (auto* rect = label->GetSceneObject()->GetComponent<Platform::RectTransform>())
            rect->SetOffsetMax({-(Theme::Step * 2.0f + 120.0f), -Theme::Step * 2.0f});
    Kit::LabelStyle priceStyle = Kit::Heading;
    priceStyle.Alignment = Platform::TextAnchor::MiddleRight;
    panel->_claimAllPrice = Kit::Label(
        *Kit::Anchored("Price", *claimAllObject, {1.0f, 0.5f}, {-Theme::Step * 3.0f, 0.0f}, {120.0f, 96.0f}),
        priceStyle);
    return panel;
}

PopableObject* MakeAchievementsPanel(Platform::RectTransform& parent)
{
    const Kit::PopupFrame frame = PopupWithClose("Achievements", parent, "ACHIEVEMENTS", {1000.0f, 1640.0f}, false);
    auto* panel = frame.Root->AddComponent<AchievementsPanelBehaviour>();
    panel->SetCanvasGroup(frame.Group);
    BindClose(frame, panel);
    // This list keeps its own empty state, because the achievements panel has no note of its own
    // to switch.
    const Kit::ListParts list = Kit::MakeList(
        "List", *Kit::ContentArea("Content", frame), 240.0f, BuildAchievementCell, "THIS_LIST_IS_EMPTY");
    panel->_scrollList = list.List;
    return panel;
}

} // namespace Velmora

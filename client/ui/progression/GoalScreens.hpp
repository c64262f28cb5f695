#pragma once
// The screens of the long-running goals: quests and achievements, with their badges. The rules
// (requirements, rewards, the order, what may be listed, the claim-all price) are the logic's;
// these screens read it, call its claims and redraw on its events.
//
// QuestsPanelBehaviour (kind Quests): the listed quests, each with its requirement, progress,
// reward, claim button and tutorial highlight; a second tab lists the running events' unlocked
// quests (the tab logs in first); claim all claims every claimable quest for the remote price in
// gems. Opened with QuestsPanelBehaviour::Open().
//
//   Quests        Dim, Window: Title, Close, Content/Tabs (Quests, Events, each with its Overlay),
//                 Content/Area/List/Content/Cell[n] (Name, Description, Requirement, Progress,
//                 Reward, Claim, LightUpClaim, LightUpStats), Content/Area/Events/Content/Cell[n]
//                 (Icon/Symbol, EventName, Requirement, Reward, Progress, Claim), Content/Area/NoQuests,
//                 Content/Area/NoEventQuests, ClaimAll
//
// AchievementsPanelBehaviour (kind Achievements): the listed achievements with one to three
// stars, progress, reward and claim button. Opened with AchievementsPanelBehaviour::Open().
//
//   Achievements  Dim, Window: Title, Close, Content/List/Content/Cell[n] (Title, Stars,
//                 Requirement, Progress, Reward, Claim)
#include <memory>
#include <string>

#include "client/ui/kit/Badges.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/RecyclingListView.hpp"

namespace Platform {
class Button;
class Image;
class Text;
} // namespace Platform

namespace QuorlinLogic {
class Achievement;
class EventQuest;
class Quest;
} // namespace QuorlinLogic

namespace Velmora {

class RewardBehaviour;

class QuestsPanelBehaviour : public MinimizablePopup {
public:
    // Template settings.
    Platform::Ref<Platform::RecyclingListView> _loopVerticalScroll;
    Platform::Ref<Platform::RecyclingListView> _loopEventsVerticalScroll;
    Platform::Ref<Platform::Button> _claimAllButton;
    // The claim-all price in gems, on the button beside its name.
    Platform::Ref<Platform::Text> _claimAllPrice;
    Platform::Ref<Platform::SceneObject> _normalQuestTablOverlay;
    Platform::Ref<Platform::SceneObject> _eventQuestTablOverlay;
    Platform::Ref<Platform::SceneObject> _noQuestsToDo;
    Platform::Ref<Platform::SceneObject> _noEventQuestsToDo;

    // The bottom menu's and the big bang panel's way in.
    static void Open();

    void Setup(const Harrowby::PopupParameter& parameter) override;
    void SetupButton();
    void SetupPrice();
    void SetSlots();
    void SetEventSlots();
    void ClaimAllButton();
    void OnClickEventQuestsTab();
    void OnClickEventQuestsTabInternal();
    void OnClickNormalQuestsTab();
    void OnClickGoToAges();
    bool IsEventTabSelected() const { return _isEventTabSelected; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _isEventTabSelected = false;
    Platform::Subscriptions _subscriptions;
};

class QuestSlotBehaviour : public Platform::Component, public Platform::IRecyclingListCell {
public:
    // Template settings.
    Platform::Ref<Platform::Button> _buttonClaim;
    Platform::Ref<Platform::Text> _nameLabel;
    Platform::Ref<Platform::Text> _descriptionLabel;
    Platform::Ref<Platform::Text> _requairementsLabel;
    Kit::ProgressBar _progressBar;
    Platform::Ref<RewardBehaviour> _rewardBehaviour;
    Platform::Ref<Platform::SceneObject> _buttonLightUpButtonObject;
    Platform::Ref<Platform::SceneObject> _buttonLightUpStatsObject;

    void ScrollCellIndex(const Platform::RecyclingCellData& data) override;
    void SetQuest(const std::shared_ptr<QuorlinLogic::Quest>& quest);
    void Refresh();
    void OnClickClaimReward();
    const std::shared_ptr<QuorlinLogic::Quest>& Quest() const { return _quest; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetupProgress();
    void SetupRequirement();
    void SetupButton();
    void SetupTutorialHighlight();

    std::shared_ptr<QuorlinLogic::Quest> _quest;
    Platform::Subscriptions _subscriptions;
};

// A cell of the events tab: the quest's event (title and picture), its requirement lines, reward,
// progress and claim (through the backend). It redraws whenever the events progress is refreshed.
class EventQuestSlotBehaviour : public Platform::Component, public Platform::IRecyclingListCell {
public:
    Platform::Ref<Platform::Text> _eventName;
    Platform::Ref<Platform::Text> _requirement;
    Platform::Ref<RewardBehaviour> _reward;
    Kit::ProgressBar _progressBar;
    Platform::Ref<Platform::Button> _claimButton;
    // The event's picture: the symbol inside its frame (the frame is what is shown or hidden).
    Platform::Ref<Platform::Image> _eventIcon;

    void ScrollCellIndex(const Platform::RecyclingCellData& data) override;
    void Setup();
    void ProgressChanged() { Setup(); }
    void OnClickClaim();
    const std::shared_ptr<QuorlinLogic::EventQuest>& Quest() const { return _quest; }

    // The logic colours the requirement lines for a light page (dark teal when met, dark red when
    // not): on the kit's dark cards the two colours become the theme's positive and negative.
    static std::string RequirementOnCard(const std::string& text);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetupEventName();
    void SetupRequirement();
    void SetupReward();
    void SetupProgress();
    void SetupEventIcon();
    void SetupButton();

    std::shared_ptr<QuorlinLogic::EventQuest> _quest;
    Platform::Subscriptions _subscriptions;
};

class QuestsBadgeBehaviour : public BadgeBehaviour {
public:
    bool IncludeEvents = false;
    bool IncludeNormalQuests = true;
    int Count() const;

protected:
    DelegateValues GetDelegates() override;
    void ListenEvents() override;
};

class AchievementsPanelBehaviour : public PopableObject {
public:
    // Template settings.
    Platform::Ref<Platform::RecyclingListView> _scrollList;

    // The bottom menu's way in.
    static void Open();

    void Setup(const Harrowby::PopupParameter& parameter) override;
    void Refresh();
    void OnAchievementUnlocked(int id);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Subscriptions _subscriptions;
};

class AchievementSlotBehaviour : public Platform::Component, public Platform::IRecyclingListCell {
public:
    // Template settings.
    Platform::Ref<Platform::Text> _title;
    Platform::Ref<Platform::Text> _requirement;
    Platform::Ref<RewardBehaviour> _rewardBehaviour;
    Platform::Ref<Platform::Button> _claimButton;
    // The stars: three marks, the first StarsIndex() of them lit.
    Platform::Ref<Platform::Text> _stars;
    Kit::ProgressBar _progressBar;

    // The number of lit stars for an achievement (0 without one); -1 for a chained achievement
    // whose level and state give none, which keeps the stars shown.
    static int StarsIndex(const QuorlinLogic::Achievement* achievement);

    void ScrollCellIndex(const Platform::RecyclingCellData& data) override;
    void Setup(const std::shared_ptr<QuorlinLogic::Achievement>& achievement);
    void OnClickClaimButton();
    int ShownStars() const { return _shownStars; }

private:
    std::shared_ptr<QuorlinLogic::Achievement> _achievement;
    int _shownStars = 0;
};

class AchievementsBadgeBehaviour : public BadgeBehaviour {
protected:
    DelegateValues GetDelegates() override;
    void ListenEvents() override;
};

// The badges' counts at the upper-right corner of a button.
BadgeBehaviour* AttachQuestsBadge(Platform::SceneObject& button, bool includeEvents, bool includeNormalQuests);
BadgeBehaviour* AttachAchievementsBadge(Platform::SceneObject& button);

} // namespace Velmora

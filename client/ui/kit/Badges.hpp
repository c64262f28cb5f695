#pragma once
// Badges: the marker on a button that tells that something waits behind it.
//
// BadgeBehaviour shows at most one marker, in this order: the check (its question is true), the
// count (its number is above 0) or the exclamation (its question is true); otherwise it fades the
// whole badge out. A question is asked only when its marker is there. A badge is hidden at once
// each time it is enabled and then refreshed, so one that applies fades in from nothing; a refresh
// that leaves it shown starts no fade. Badges listen through self-removing subscriptions; many
// events in one frame mark the badge, and it refreshes once, late in that frame.
//
// BadgeActions: the questions, shared by badges and screens; each reads the logic at the moment
// of the call and keeps nothing.
#include <functional>
#include <memory>

#include "platform/core/Subscriptions.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Text.hpp"

namespace Harrowby {
class TweenCanvasGroup;
}

namespace Velmora {

class BadgeBehaviour : public Platform::Component {
public:
    static constexpr float TIME_FOR_FADE = 0.2f;
    using GetCount = std::function<int()>;
    using GetIsTrue = std::function<bool()>;
    struct DelegateValues {
        GetCount Counter;
        GetIsTrue Checker;
        GetIsTrue Exclamation;
    };

    // Template settings: the three markers' groups (each optional), the number's label and the
    // badge's own group.
    Platform::Ref<Platform::CanvasGroup> Check;
    Platform::Ref<Platform::CanvasGroup> Count;
    Platform::Ref<Platform::CanvasGroup> Exclamation;
    Platform::Ref<Platform::Text> CountText;
    Platform::Ref<Platform::CanvasGroup> Group;

    void Refresh();
    void RefreshManually() { Refresh(); }
    void FadeIn();
    void FadeOut();
    // Whether a fade runs (tests and benchmarks).
    bool IsFading() const;

protected:
    virtual DelegateValues GetDelegates() = 0;
    // Subscribes the badge's events (see SubscribeFirst); the handle set removes them on disable.
    virtual void ListenEvents() { }
    // Whether the badge subscribes before its first refresh on enable (else after it).
    virtual bool SubscribeFirst() const { return false; }

    // Adds a canvas when the object has none and takes the questions once.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Runs the refresh the events asked for, once per frame.
    void LateUpdate() override;

    // What the events call: marks the badge for the refresh at the end of the frame.
    void MarkDirty() { _refresh.MarkDirty(); }
    // The badge's handle set and its once-per-frame mark.
    Platform::Subscriptions& Subscriptions() { return _subscriptions; }
    Platform::RefreshOnce& RefreshMark() { return _refresh; }

private:
    void Fade(float to, bool enable);

    GetCount _getNumberToDisplay;
    GetIsTrue _getBoolValueToDisplay;
    GetIsTrue _getExclamationValueToDisplay;
    std::shared_ptr<Harrowby::TweenCanvasGroup> _fadeTween;
    Platform::RefreshOnce _refresh;
    Platform::Subscriptions _subscriptions;
};

class BadgeActions {
public:
    static int AchievementsToClaim();
    static int NormalQuestsToClaim();
    static int EventsQuestToClaim();
    static int QuestsToClaim();
    static int ResearchesToStart();
    static bool EonBadge();
    static bool IncomeObjectsBadge();
    static int SkillsToChoose();
    static int NotSeenItems();
    static bool IsAnyDailyTaskToClaim();
    static bool AreDailyTasksNotSeen();
    static bool IsMailToDownload();
    static bool IsGuildPartyActive();
    static bool IsAnyGuildPartyMilestoneToClaim();
    static bool HeavenBadgeChecker();
    static bool HeavenBadgeExclamation();
    static bool MenuMoreBadgeChecker();
    static bool MenuMoreBadgeExclamation();
};

} // namespace Velmora

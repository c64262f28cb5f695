#pragma once
// The base of badges: a check mark, a count or an exclamation mark over a button, chosen by three
// questions a derived badge supplies (GetDelegates). The check mark wins, then a count above 0,
// then the exclamation mark; when none applies the badge fades out. Nothing shows until the game
// has started (IsGameStarted); a badge waits for that in steps of 0.1 s when it starts.
#include <functional>
#include <memory>

#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/ui/Text.hpp"

namespace Harrowby {

class TweenCanvasGroup;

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

    // Editor settings: the groups of the three signs, the count's label, the badge's own group.
    Platform::Ref<Platform::CanvasGroup> Check;
    Platform::Ref<Platform::CanvasGroup> Count;
    Platform::Ref<Platform::CanvasGroup> Exclamation;
    Platform::Ref<Platform::Text> CountText;
    Platform::Ref<Platform::CanvasGroup> CanvasGroup;

    void Refresh();
    void RefreshManually() { Refresh(); }
    void FadeIn();
    void FadeOut();

protected:
    virtual DelegateValues GetDelegates() = 0;
    virtual bool IsGameStarted() = 0;
    // Adds a canvas when the object has none (a badge draws on its own) and takes the delegates.
    void Awake() override;
    void Start() override;
    // Hides the badge at once, then refreshes (so that it fades in each time its screen shows).
    void OnEnable() override;

    GetCount GetNumberToDisplay;
    GetIsTrue GetBoolValueToDisplay;
    GetIsTrue GetExclamationValueToDisplay;

private:
    Platform::Task WaitForGame();
    std::shared_ptr<TweenCanvasGroup> _fadeTween;
};

} // namespace Harrowby

/*
 * Asks the delegates which sign applies, shows that sign's group and hides the other two, then
 * fades the badge's own group in or out. Awake takes the delegates, and without them Refresh finds
 * no sign to show. _fadeTween holds the latest fade so that the next one can stop it first.
 */
#include "engine/widgets/BadgeBehaviour.hpp"

#include <cmath>
#include <string>

#include "engine/core/CanvasGroupExtensions.hpp"
#include "engine/core/TransformExtensions.hpp"
#include "engine/tweens/TweenKinds.hpp"
#include "engine/tweens/TweensExtension.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Canvas.hpp"

namespace Harrowby {

void BadgeBehaviour::Awake()
{
    if (!GetSceneObject()->GetComponent<Platform::Canvas>())
        GetSceneObject()->AddComponent<Platform::Canvas>();
    DelegateValues delegates = GetDelegates();
    GetNumberToDisplay = std::move(delegates.Counter);
    GetBoolValueToDisplay = std::move(delegates.Checker);
    GetExclamationValueToDisplay = std::move(delegates.Exclamation);
}

void BadgeBehaviour::Start()
{
    StartTask(WaitForGame());
}

Platform::Task BadgeBehaviour::WaitForGame()
{
    while (!IsGameStarted())
        co_await Platform::WaitForSeconds(0.1);
    Refresh();
}

void BadgeBehaviour::OnEnable()
{
    // FadeIn returns early when the alpha is already near 1, so without this step a badge shown
    // again would appear with no fade.
    CanvasGroupExtensions::Disable(CanvasGroup.Get());
    Refresh();
}

void BadgeBehaviour::Refresh()
{
    if (!IsGameStarted())
        return;
    using G = CanvasGroupExtensions;
    // A sign whose delegate or group is missing is passed over for the next in order. When the
    // check mark applies, the number is not even asked for.
    if (GetBoolValueToDisplay && Check && GetBoolValueToDisplay()) {
        G::Enable(Check.Get());
        G::Disable(Count.Get());
        G::Disable(Exclamation.Get());
    } else if (GetNumberToDisplay && Count && CountText && GetNumberToDisplay() > 0) {
        G::Disable(Check.Get());
        G::Enable(Count.Get());
        G::Disable(Exclamation.Get());
        CountText->SetText(std::to_string(GetNumberToDisplay()));
    } else if (GetExclamationValueToDisplay && GetExclamationValueToDisplay() && Exclamation) {
        G::Disable(Check.Get());
        G::Disable(Count.Get());
        G::Enable(Exclamation.Get());
    } else {
        // The signs are left as they were, so the last one shown fades out with the badge instead
        // of vanishing first.
        FadeOut();
        return;
    }
    FadeIn();
}

void BadgeBehaviour::FadeIn()
{
    if (_fadeTween)
        _fadeTween->StopAndDestroy(true);
    Platform::CanvasGroup* group = CanvasGroup.Get();
    if (!group || std::abs(group->Alpha() - 1.0f) <= 0.01f)
        return;
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
    Platform::Ref<BadgeBehaviour> self(this);
    // The fade starts from the current alpha, so turning round at 0.4 runs from 0.4 to 1 without a
    // jump. The callback goes through a Ref because the badge or its group may be gone when the
    // fade ends.
    _fadeTween = TweensExtension::TweenAlpha(group, this, group->Alpha(), 1.0f, TIME_FOR_FADE, [self] {
        if (!TransformExtensions::IsDestroyed(self.Get()) && self->CanvasGroup)
            CanvasGroupExtensions::Enable(self->CanvasGroup.Get());
    });
}

void BadgeBehaviour::FadeOut()
{
    if (_fadeTween)
        _fadeTween->StopAndDestroy(true);
    Platform::CanvasGroup* group = CanvasGroup.Get();
    if (!group || std::abs(group->Alpha()) <= 0.01f)
        return;
    // Input is switched off before the fade, so a badge on its way out no longer takes clicks.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    Platform::Ref<BadgeBehaviour> self(this);
    _fadeTween = TweensExtension::TweenAlpha(group, this, group->Alpha(), 0.0f, TIME_FOR_FADE, [self] {
        if (!TransformExtensions::IsDestroyed(self.Get()) && self->CanvasGroup)
            CanvasGroupExtensions::Disable(self->CanvasGroup.Get());
    });
}

} // namespace Harrowby

/*
 * SetValue stores the value and then either calls Refresh at once or starts two opposite fades,
 * whose end callbacks call Refresh. Refresh works from the stored value alone, so running it
 * twice, once for each fade, gives the same result.
 */
#include "engine/widgets/SwitchBehaviour.hpp"

#include "engine/core/CanvasGroupExtensions.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObjectExtensions.hpp"
#include "engine/core/TransformExtensions.hpp"
#include "engine/tweens/TweenKinds.hpp"
#include "engine/tweens/TweensExtension.hpp"

namespace Harrowby {

void SwitchBehaviour::Awake()
{
    Refresh();
}

void SwitchBehaviour::SetValue(bool value, bool animate)
{
    AnimateCanvasGroup = animate;
    SetValue(value);
}

void SwitchBehaviour::SetValue(bool value)
{
    // _wasSet lets a first write of false through, although _value is false already.
    if (value == _value && _wasSet)
        return;
    _wasSet = true;
    _value = value;
    if (!AnimateCanvasGroup) {
        Refresh();
        return;
    }
    if (!TrueObjectCanvasGroup && !FalseObjectCanvasGroup) {
        Log::Warning("Switch on " + Name() + " is set to fade but has no canvas group; its state is applied at once");
        Refresh();
        return;
    }
    Fade(TrueObjectCanvasGroup.Get(), _fadeAnimationOfTrueObject, value, true);
    Fade(FalseObjectCanvasGroup.Get(), _fadeAnimationOfFalseObject, !value, true);
}

void SwitchBehaviour::Refresh()
{
    if (TransformExtensions::IsDestroyed(this))
        return;
    SceneObjectExtensions::ChangeActive(TrueObject, _value);
    SceneObjectExtensions::ChangeActive(FalseObject, !_value);
    CanvasGroupExtensions::Enable(TrueObjectCanvasGroup.Get(), _value);
    CanvasGroupExtensions::Enable(FalseObjectCanvasGroup.Get(), !_value);
}

void SwitchBehaviour::Fade(
    Platform::CanvasGroup* target, std::shared_ptr<TweenCanvasGroup>& slot, bool enable, bool refresh)
{
    // The earlier fade of this group is stopped first, so that two tweens do not drive one alpha.
    if (slot) {
        slot->StopAndDestroy(true);
        slot.reset();
    }
    if (!target)
        return;
    // A group on its way out stops taking input now, not at the end of its fade.
    if (!enable) {
        target->SetInteractable(false);
        target->SetBlocksRaycasts(false);
    }
    // Starts from the present alpha, so a switch turned back halfway, say at 0.4, fades on from
    // 0.4 without a jump.
    slot = TweensExtension::TweenAlpha(target, this, target->Alpha(), enable ? 1.0f : 0.0f, FadeTime,
        refresh ? Tween::Callback([this] { Refresh(); }) : Tween::Callback(), true);
}

} // namespace Harrowby

/*
 * SetValue and UpdateAnimation store a clamped value and schedule a redraw, which runs Calculate
 * on the next frame. Prepare, started by Start, finds the bar's rectangle; until then Calculate
 * does nothing, and the redraw that Prepare schedules last draws whatever value was set meanwhile.
 */
#include "engine/widgets/UIProgressBar.hpp"

#include <algorithm>

#include "engine/core/CoroutineInvoker.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TransformExtensions.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Harrowby {

void UIProgressBar::SetValue(float value)
{
    _value = std::clamp(value, 0.0f, 1.0f);
    UpdateProgressBarNextFrame();
}

void UIProgressBar::UpdateAnimation()
{
    if (!Animated)
        return;
    _value = std::clamp(AnimatedVal, 0.0f, 1.0f);
    UpdateProgressBarNextFrame();
}

float UIProgressBar::GetWidth() const
{
    const Platform::RectTransform* own = _myRectTransform.Get();
    return own ? own->Size().X : 0.0f;
}

void UIProgressBar::Calculate(Platform::RectTransform* mask)
{
    if (!mask || !_myRectTransform)
        return;
    // The offset counts from the bar's right edge, where Prepare anchors the mask. With a width of
    // 200, a margin of 4 and a value of 0.75 it is -4 - 200 * 0.25 = -54. The vertical offset is
    // kept.
    mask->SetOffsetMax({-MarginOfMask - GetWidth() * (1.0f - _value), mask->OffsetMax().Y});
}

void UIProgressBar::UpdateProgressBarNextFrame()
{
    // A handle instead of a plain pointer, since the bar may be destroyed before the next frame.
    Platform::Ref<UIProgressBar> self(this);
    CoroutineInvoker::RunNextFrame([self] {
        UIProgressBar* bar = self.Get();
        if (TransformExtensions::IsDestroyed(bar) || !bar->Mask)
            return;
        bar->Calculate(bar->Mask.Get());
    });
}

void UIProgressBar::Start()
{
    StartTask(Prepare());
}

Platform::Task UIProgressBar::Prepare()
{
    _myRectTransform = GetSceneObject()->GetComponent<Platform::RectTransform>();
    if (!_myRectTransform) {
        Log::Error("Cannot get myRectTransform in UIProgressBar");
        co_return;
    }
    // The anchors come before the offsets, because offsets are measured from the anchors.
    if (Platform::RectTransform* mask = Mask.Get())
        mask->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    co_await Platform::EndOfFrame();
    if (Platform::RectTransform* mask = Mask.Get()) {
        mask->SetOffsetMin({MarginOfMask, MarginOfMask});
        mask->SetOffsetMax({-MarginOfMask, -MarginOfMask});
    }
    co_await Platform::NextFrame();
    UpdateProgressBarNextFrame();
}

void UIProgressBar::Update()
{
    if (Animated)
        UpdateAnimation();
}

} // namespace Harrowby

#pragma once
// Shortcuts that make a tween, set it up, play it and answer it.
#include <memory>

#include "engine/tweens/Easing.hpp"
#include "engine/tweens/Tween.hpp"
#include "engine/tweens/TweenKinds.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/UIRect.hpp"
#include "platform/scene/Vector.hpp"

namespace Harrowby {

class TweensExtension {
public:
    // The anchored position of the rectangle from `from` to `to`.
    static std::shared_ptr<TweenRectTransformPosition> TweenPosition(Platform::UIRect* rect,
        Platform::Component* creator, Platform::Vector2 from, Platform::Vector2 to, float time,
        Tween::Callback onFinish = nullptr, bool unscaledTime = false, EasingCurve animationCurve = nullptr);

    // The alpha of the canvas group from `from` to `to`, after `delay` seconds.
    static std::shared_ptr<TweenCanvasGroup> TweenAlpha(Platform::CanvasGroup* canvasGroup,
        Platform::Component* creator, float from, float to, float time, Tween::Callback onFinish = nullptr,
        bool unscaledTime = false, EasingCurve animationCurve = nullptr, float delay = 0.0f);
};

} // namespace Harrowby

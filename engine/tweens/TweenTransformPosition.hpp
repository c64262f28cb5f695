#pragma once
// Moves a transform (local position) or, without one, a UI rectangle (anchored position) between
// two points set in the editor, once, in a loop, or back and forth.
#include <functional>
#include <memory>

#include "engine/tweens/Tween.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scene/UIRect.hpp"
#include "platform/scene/Vector.hpp"

namespace Harrowby {

class TweenTransformPosition : public Platform::Component {
public:
    Platform::Ref<Platform::UIRect> ToMove;
    Platform::Ref<Platform::Transform> ToMoveTransform;
    Platform::Vector3 To;
    Platform::Vector3 From;
    float Time = 1.0f;
    bool RunOnEnable = false;
    bool Loop = false;
    bool LoopBackAndForth = false;

    // Stops the current pass and starts a new one. The direction comes from the back-and-forth
    // state, not from `inverted` (kept for callers). `onFinish` runs when this pass ends.
    void Play(bool inverted, std::function<void()> onFinish);
    const std::shared_ptr<Tween>& CurrentTween() const { return _tween; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _isInverted = false;
    std::shared_ptr<Tween> _tween;
};

} // namespace Harrowby

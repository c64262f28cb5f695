#pragma once
// Turns a transform between two sets of euler angles set in the editor. The rotation repeats for
// as long as the component exists (optionally back and forth); Loop only decides whether the
// finish callback runs: it runs after each pass when Loop is off.
#include <functional>
#include <memory>

#include "engine/tweens/Tween.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scene/Vector.hpp"

namespace Harrowby {

class TweenRotationComponent : public Platform::Component {
public:
    Platform::Ref<Platform::Transform> ToRotate;
    Platform::Vector3 To;
    Platform::Vector3 From;
    float Time = 1.0f;
    bool RunOnEnable = false;
    bool Loop = false;
    bool BackAndForth = false;

    void Play(std::function<void()> onFinish);
    const std::shared_ptr<Tween>& CurrentTween() const { return _tween; }

protected:
    void OnEnable() override;

private:
    bool _isInverted = false;
    std::shared_ptr<Tween> _tween;
};

} // namespace Harrowby

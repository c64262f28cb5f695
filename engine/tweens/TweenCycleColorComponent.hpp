#pragma once
// Fades a UI graphic between two colours set in the editor, once or back and forth forever.
#include <functional>
#include <memory>

#include "engine/tweens/Color.hpp"
#include "engine/tweens/Graphic.hpp"
#include "engine/tweens/Tween.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace Harrowby {

class TweenCycleColorComponent : public Platform::Component {
public:
    Platform::Ref<Graphic> ToChange;
    Color To;
    Color From;
    float Time = 1.0f;
    bool RunOnEnable = false;
    bool Loop = false;

    // From From to To when `fadeDirection` is true, the other way otherwise; with Loop the
    // opposite pass follows. `onFinish` runs when this pass ends.
    void Play(bool fadeDirection, std::function<void()> onFinish);
    const std::shared_ptr<Tween>& CurrentTween() const { return _tween; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Tween> _tween;
};

} // namespace Harrowby

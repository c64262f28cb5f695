#pragma once
// A two-state switch: shows its true object (and true canvas group) while the value is true, its
// false object (and false group) while it is false, at once or with a fade of the groups. With the
// fade, the objects change their active state when the fades end. A switch asked to fade without
// any canvas group applies its state at once and warns (nothing could ever end the fade).
#include <memory>

#include "engine/tweens/Tween.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Harrowby {

class TweenCanvasGroup;

class SwitchBehaviour : public Platform::Component {
public:
    // Editor settings; any of the four targets may be absent.
    Platform::Ref<Platform::SceneObject> TrueObject;
    Platform::Ref<Platform::SceneObject> FalseObject;
    Platform::Ref<Platform::CanvasGroup> TrueObjectCanvasGroup;
    Platform::Ref<Platform::CanvasGroup> FalseObjectCanvasGroup;
    bool AnimateCanvasGroup = false;
    float FadeTime = 0.2f;

    bool Value() const { return _value; }
    // The same value twice does nothing the second time; the very first write always applies.
    void SetValue(bool value);
    // Stores `animate` for this and every later change, then sets the value.
    void SetValue(bool value, bool animate);

protected:
    // The state is applied once when the switch is made.
    void Awake() override;

private:
    void Refresh();
    void Fade(Platform::CanvasGroup* target, std::shared_ptr<TweenCanvasGroup>& slot, bool enable, bool refresh);

    std::shared_ptr<TweenCanvasGroup> _fadeAnimationOfTrueObject;
    std::shared_ptr<TweenCanvasGroup> _fadeAnimationOfFalseObject;
    bool _wasSet = false;
    bool _value = false;
};

} // namespace Harrowby

#pragma once
// A horizontal progress bar: a fill mask stretched over the bar, inset by a margin, whose right
// edge sits at value times the bar's width (less the margin). The value is 0..1; a change is
// drawn at the end of the frame. An animated bar follows AnimatedVal every frame (an animation
// drives it).
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Harrowby {

class UIProgressBar : public Platform::Component {
public:
    // Editor settings: the fill mask, its margin in canvas units, the animated source.
    Platform::Ref<Platform::RectTransform> Mask;
    float MarginOfMask = 0.0f;
    float AnimatedVal = 0.0f;
    bool Animated = false;

    float Value() const { return _value; }
    // Clamped to 0..1; the fill is redrawn at the end of the frame.
    void SetValue(float value);
    // When animated: the value follows AnimatedVal (clamped) and a redraw is scheduled.
    void UpdateAnimation();
    // Places the mask's right edge for the value.
    void Calculate(Platform::RectTransform* mask);
    // The bar's own width (0 before it found its rectangle).
    float GetWidth() const;
    void UpdateProgressBarNextFrame();

protected:
    void Start() override;
    void Update() override;

private:
    Platform::Task Prepare();

    float _value = 0.0f;
    Platform::Ref<Platform::RectTransform> _myRectTransform;
};

} // namespace Harrowby

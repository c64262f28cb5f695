#pragma once
// The kinds of tween: each writes one value for the eased progress p. Values are interpolated
// with the factor clamped to 0..1, so the last step (p a little over 1) writes the end value.
// Targets are held through weak handles: a target that is gone is left alone. Curves of a kind
// are read with the progress clamped to 0..1.
#include <functional>
#include <vector>

#include "engine/tweens/Color.hpp"
#include "engine/tweens/Graphic.hpp"
#include "engine/tweens/SpriteRenderer.hpp"
#include "engine/tweens/Tween.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scene/UIRect.hpp"
#include "platform/scene/Vector.hpp"

namespace Harrowby {

// The alpha of a canvas group.
class TweenCanvasGroup : public Tween {
public:
    TweenCanvasGroup(Platform::CanvasGroup* canvasGroup, float from, float to);

protected:
    void DoProgress(float progress) override;

private:
    float _from;
    float _to;
    Platform::Ref<Platform::CanvasGroup> _canvasGroup;
};

// The colour of a UI graphic.
class TweenColor : public Tween {
public:
    TweenColor(Graphic* graphic, Color from, Color to);

protected:
    void DoProgress(float progress) override;

private:
    Color _from;
    Color _to;
    Platform::Ref<Graphic> _graphic;
};

// Any float, handed to a callback.
class TweenFloat : public Tween {
public:
    TweenFloat(std::function<void(float)> onChange, float from, float to);

protected:
    void DoProgress(float progress) override;

private:
    float _from;
    float _to;
    std::function<void(float)> _onChange;
};

// The position of a transform, local or in the world. With TimeToValueCurve set the position is
// (v, v, v), v being the curve at p.
class TweenPosition : public Tween {
public:
    TweenPosition(Platform::Transform* transform, Platform::Vector3 from, Platform::Vector3 to, bool local);

    EasingCurve TimeToValueCurve;

protected:
    void DoProgress(float progress) override;

private:
    Platform::Vector3 _from;
    Platform::Vector3 _to;
    Platform::Ref<Platform::Transform> _transform;
    bool _local;
};

// The anchored position of a UI rectangle along two curves of the progress, with a random
// sideways offset: (from.x + dx * XCurve(p) + r * XModiierRandomizer, from.y + dy * YCurve(p) +
// r * YModiierRandomizer), r = RandomizerWetDry(linear progress). A curve left empty counts as
// linear for XCurve and YCurve and as 0 for RandomizerWetDry.
class TweenPositionCurveControlled : public Tween {
public:
    TweenPositionCurveControlled(Platform::UIRect* target, Platform::Vector2 from, Platform::Vector2 to);

    EasingCurve XCurve;
    EasingCurve YCurve;
    EasingCurve RandomizerWetDry;
    float XModiierRandomizer = 1.0f;
    float YModiierRandomizer = 1.0f;

protected:
    void DoProgress(float progress) override;

private:
    Platform::Vector2 _from;
    Platform::Vector2 _to;
    Platform::Ref<Platform::UIRect> _target;
    float _xDistance;
    float _yDistance;
};

// The anchored position of a UI rectangle.
class TweenRectTransformPosition : public Tween {
public:
    TweenRectTransformPosition(Platform::Vector2 from, Platform::Vector2 to, Platform::UIRect* target);

protected:
    void DoProgress(float progress) override;

private:
    Platform::Vector2 _from;
    Platform::Vector2 _to;
    Platform::Ref<Platform::UIRect> _target;
};

// The colour of sprite renderers, from the colour the single target (or the first of the array)
// has when the tween is made.
class TweenRendererColor : public Tween {
public:
    TweenRendererColor(const std::vector<SpriteRenderer*>& targets, Color to);
    TweenRendererColor(SpriteRenderer* target, Color to);

protected:
    void DoProgress(float progress) override;

private:
    Color _from;
    Color _to;
    Platform::Ref<SpriteRenderer> _target;
    std::vector<Platform::Ref<SpriteRenderer>> _targets;
};

// World euler angles in degrees, component by component (no shortest-path turn).
class TweenRotation : public Tween {
public:
    TweenRotation(Platform::Vector3 from, Platform::Vector3 to, Platform::Transform* target);

protected:
    void DoProgress(float progress) override;

private:
    Platform::Vector3 _from;
    Platform::Vector3 _to;
    Platform::Ref<Platform::Transform> _target;
};

// The local scale of a transform (or of a UI rectangle's transform). With TimeToValueCurve set
// the scale is (v, v, v), v being the curve at p.
class TweenScale : public Tween {
public:
    TweenScale(Platform::Transform* transform, Platform::Vector3 from, Platform::Vector3 to);
    TweenScale(Platform::UIRect* rect, Platform::Vector3 from, Platform::Vector3 to);

    EasingCurve TimeToValueCurve;

protected:
    void DoProgress(float progress) override;

private:
    Platform::Vector3 _from;
    Platform::Vector3 _to;
    Platform::Ref<Platform::Transform> _transform;
};

} // namespace Harrowby

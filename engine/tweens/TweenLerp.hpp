#pragma once
// Linear interpolation with its factor clamped to 0..1, per component for vectors and colours.
#include <algorithm>

#include "engine/tweens/Color.hpp"
#include "platform/scene/Vector.hpp"

namespace Harrowby::TweenLerp {

inline float Clamp01(float t)
{
    return std::clamp(t, 0.0f, 1.0f);
}

inline float Lerp(float from, float to, float t)
{
    // Written so that the ends come out exactly: k = 0 gives from, k = 1 gives to.
    const float k = Clamp01(t);
    return from * (1.0f - k) + to * k;
}

inline Platform::Vector2 Lerp(Platform::Vector2 from, Platform::Vector2 to, float t)
{
    return {Lerp(from.X, to.X, t), Lerp(from.Y, to.Y, t)};
}

inline Platform::Vector3 Lerp(Platform::Vector3 from, Platform::Vector3 to, float t)
{
    return {Lerp(from.X, to.X, t), Lerp(from.Y, to.Y, t), Lerp(from.Z, to.Z, t)};
}

inline Color Lerp(Color from, Color to, float t)
{
    return {Lerp(from.R, to.R, t), Lerp(from.G, to.G, t), Lerp(from.B, to.B, t), Lerp(from.A, to.A, t)};
}

} // namespace Harrowby::TweenLerp

#pragma once
// Easing curves: a function from the linear progress (0..1, a little more on the last step) to
// the value handed to a tween's write. An empty curve means linear.
#include <cmath>
#include <functional>

namespace Harrowby {

using EasingCurve = std::function<float(float)>;

class Easing {
public:
    static float Linear(float t) { return t; }
    static float InQuad(float t) { return t * t; }
    static float OutQuad(float t) { return t * (2.0f - t); }
    static float InOutQuad(float t) { return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t; }
    static float InCubic(float t) { return t * t * t; }
    static float OutCubic(float t)
    {
        const float u = t - 1.0f;
        return u * u * u + 1.0f;
    }
    // Overshoots the end a little and settles back (for pop-in effects).
    static float OutBack(float t)
    {
        constexpr float S = 1.70158f;
        const float u = t - 1.0f;
        return u * u * ((S + 1.0f) * u + S) + 1.0f;
    }
    // Goes out to 1 and back to 0 over the progress (for pulses).
    static float PingPong(float t) { return t < 0.5f ? 2.0f * t : 2.0f - 2.0f * t; }
};

} // namespace Harrowby

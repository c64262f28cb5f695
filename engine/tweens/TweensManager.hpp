#pragma once
// Keeps every playing tween and advances them once per frame; the engine game master's update
// calls Update. Tweens register themselves when they first play.
//
// One step works on a snapshot of the registered tweens, in registration order, so callbacks
// may start, stop or register tweens during it (a tween registered during a step first moves in
// the next one). A tween whose creator (as it was at registration) is gone, or that was stopped,
// is dropped without a callback; a paused tween is skipped; a tween that finishes calls back in
// the step of its last write and is dropped.
#include <cstddef>
#include <memory>

namespace Harrowby {

class Tween;

class TweensManager {
public:
    static void RegisterTween(const std::shared_ptr<Tween>& tween);
    // One step with the current frame host's scaled and unscaled elapsed times (0 without a host).
    static void Update();
    // One step with the given elapsed times.
    static void Update(float scaledDelta, float unscaledDelta);

    // Registered tweens (playing, paused, or waiting to be dropped).
    static std::size_t Count();
    static bool IsRegistered(const Tween* tween);
    // Drops every tween without callbacks (shutdown and tests).
    static void Clear();
};

} // namespace Harrowby

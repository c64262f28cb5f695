#pragma once
// Keeps every playing tween and advances them once per frame. Tweens register themselves when
// they start playing; the engine game master's update calls Update.
#include <functional>
#include <vector>

namespace Harrowby {

class TweensManager {
public:
    // One step over all registered tweens. A step that answers false is finished and dropped.
    static void Update();
    static void Register(std::function<bool()> step);
    static std::size_t Count();
    static void Clear();
};

} // namespace Harrowby

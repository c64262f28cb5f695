#pragma once
#include "platform/scene/Camera.hpp"
#include "platform/scene/Vector.hpp"

namespace Harrowby {

class CameraExtensions {
public:
    // True when the world position falls inside the camera's viewport (0..1 on both axes) and
    // in front of it (depth greater than 0). False for a missing camera.
    static bool IsVisible(const Platform::Camera* cam, Platform::Vector3 pos)
    {
        if (!cam || cam->IsDestroyed())
            return false;
        Platform::Vector3 viewport = cam->WorldToViewportPoint(pos);
        return viewport.X >= 0.0f && viewport.X <= 1.0f && viewport.Y >= 0.0f && viewport.Y <= 1.0f
            && viewport.Z > 0.0f;
    }
};

} // namespace Harrowby

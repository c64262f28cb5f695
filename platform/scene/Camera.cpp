#include "platform/scene/Camera.hpp"

#include "platform/scene/Transform.hpp"

namespace Platform {

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    // The camera's view ignores the scale of its transform.
    const Transform& transform = *GetTransform();
    Vector3 local = transform.Rotation().Inverse().Rotate(world - transform.Position());
    float halfHeight = _orthographicSize;
    float halfWidth = _orthographicSize * _aspect;
    float x = halfWidth != 0.0f ? local.X / (2.0f * halfWidth) + 0.5f : 0.5f;
    float y = halfHeight != 0.0f ? local.Y / (2.0f * halfHeight) + 0.5f : 0.5f;
    return {x, y, local.Z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const
{
    const Transform& transform = *GetTransform();
    Vector3 local{(viewport.X - 0.5f) * 2.0f * _orthographicSize * _aspect,
        (viewport.Y - 0.5f) * 2.0f * _orthographicSize, viewport.Z};
    return transform.Position() + transform.Rotation().Rotate(local);
}

} // namespace Platform

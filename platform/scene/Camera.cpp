/*
 * Keeps a process-wide list of enabled cameras and converts points between world, viewport and
 * screen space for an orthographic view. The enable and disable hooks maintain the list, which
 * EnabledCameras filters by scene and orders by depth. Screen conversions are the viewport ones
 * scaled by the screen size, so the projection itself lives in a single pair of methods.
 */
#include "platform/scene/Camera.hpp"

#include <algorithm>

#include "platform/core/StableSort.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Screen.hpp"

namespace Platform {
namespace {

// Holds plain pointers that own nothing; OnDisable has to drop a camera before it goes away. Being
// a local static, the list exists by the first call, whatever the initialization order.
std::vector<Camera*>& Registry()
{
    static std::vector<Camera*> cameras;
    return cameras;
}

} // namespace

void Camera::OnEnable()
{
    Registry().push_back(this);
}

void Camera::OnDisable()
{
    std::erase(Registry(), this);
}

void Camera::EnabledCameras(const Scene& scene, std::vector<Camera*>& out)
{
    // Appends without clearing `out`, and the sort below then covers entries the caller already
    // had there. Lower depths come first.
    for (Camera* camera : Registry())
        if (!camera->IsDestroyed() && &camera->GetSceneObject()->GetScene() == &scene)
            out.push_back(camera);
    StableSortInPlace(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    // The camera's view ignores the scale of its transform.
    const Transform& transform = *GetTransform();
    Vector3 local = transform.Rotation().Inverse().Rotate(world - transform.Position());
    float halfHeight = _orthographicSize;
    float halfWidth = _orthographicSize * _aspect;
    // With size 5 and aspect 2 the half width is 10, so local X 5 gives 5 / 20 + 0.5 = 0.75. A
    // zero extent maps to the centre instead of dividing by zero.
    float x = halfWidth != 0.0f ? local.X / (2.0f * halfWidth) + 0.5f : 0.5f;
    float y = halfHeight != 0.0f ? local.Y / (2.0f * halfHeight) + 0.5f : 0.5f;
    return {x, y, local.Z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const
{
    const Transform& transform = *GetTransform();
    // Undoes WorldToViewportPoint: 0.75 becomes 0.25 * 2 * 5 * 2 = 5 again. Z stays the distance
    // along the camera's local axis in both directions.
    Vector3 local{(viewport.X - 0.5f) * 2.0f * _orthographicSize * _aspect,
        (viewport.Y - 0.5f) * 2.0f * _orthographicSize, viewport.Z};
    return transform.Position() + transform.Rotation().Rotate(local);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
    Vector3 viewport = WorldToViewportPoint(world);
    return {viewport.X * static_cast<float>(Screen::Width()), viewport.Y * static_cast<float>(Screen::Height()),
        viewport.Z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
    return ViewportToWorldPoint(
        {screen.X / static_cast<float>(Screen::Width()), screen.Y / static_cast<float>(Screen::Height()), screen.Z});
}

Ray Camera::ScreenPointToRay(Vector2 screen) const
{
    // Orthographic rays are parallel, so the screen point moves only the origin, which lies at the
    // near distance.
    return {ScreenToWorldPoint({screen.X, screen.Y, _near}), GetTransform()->Forward().Normalized()};
}

} // namespace Platform

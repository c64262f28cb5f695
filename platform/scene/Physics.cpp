/*
 * Moves bodies in the fixed step and finds the nearest box along a ray. Enabled boxes enter one
 * registry shared by the scenes and leave it when disabled, so Raycast filters by scene and layer
 * before it calls Intersect. Intersect clips the ray against the box in local space.
 */
#include "platform/scene/Physics.hpp"

#include <algorithm>
#include <cmath>

#include "platform/frame/FrameHost.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Platform {
namespace {

std::vector<BoxCollider*>& Registry()
{
    static std::vector<BoxCollider*> boxes;
    return boxes;
}

} // namespace

void BoxCollider::OnEnable()
{
    Registry().push_back(this);
}

void BoxCollider::OnDisable()
{
    std::erase(Registry(), this);
}

void Rigidbody::FixedUpdate()
{
    const FrameHost* host = FrameHost::Current();
    if (!host)
        return;
    Transform& transform = *GetTransform();
    transform.SetPosition(transform.Position() + Velocity * static_cast<float>(host->FixedDeltaTime()));
}

float Physics::Intersect(const BoxCollider& box, const Ray& ray)
{
    const Transform& transform = *box.GetTransform();
    // The ray in the box's local space; distances along it stay world distances by measuring
    // the local direction's length.
    const Vector3 origin = transform.InverseTransformPoint(ray.Origin);
    // A second point one world unit along the ray carries the scale over. With scale 2 and the
    // origin 5 units before the centre, the local origin is -2.5 and the step 0.5; a unit box is
    // entered at (-0.5 + 2.5) / 0.5 = 4 world units.
    const Vector3 ahead = transform.InverseTransformPoint(ray.Origin + ray.Direction);
    const Vector3 direction = ahead - origin;
    const Vector3 min = box.Center - box.Size * 0.5f;
    const Vector3 max = box.Center + box.Size * 0.5f;
    float enter = -1e30f;
    float leave = 1e30f;
    const float o[3] = {origin.X, origin.Y, origin.Z};
    const float d[3] = {direction.X, direction.Y, direction.Z};
    const float lo[3] = {min.X, min.Y, min.Z};
    const float hi[3] = {max.X, max.Y, max.Z};
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces can't be divided by its step: it misses when it
        // starts outside them, else the axis sets no limit.
        if (std::abs(d[axis]) < 1e-12f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis])
                return -1.0f;
            continue;
        }
        float t0 = (lo[axis] - o[axis]) / d[axis];
        float t1 = (hi[axis] - o[axis]) / d[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave)
            return -1.0f;
    }
    if (leave < 0.0f)
        return -1.0f;
    // One local step is one world unit along the ray (the direction was of length 1).
    return std::max(enter, 0.0f);
}

bool Physics::Raycast(const Scene& scene, const Ray& ray, RaycastInfo& hit, float maxDistance, int layerMask)
{
    bool found = false;
    for (BoxCollider* box : Registry()) {
        if (box->IsDestroyed() || !box->IsActiveAndEnabled() || &box->GetSceneObject()->GetScene() != &scene)
            continue;
        const int layer = box->GetSceneObject()->Layer();
        if (layer < 0 || layer >= 32 || (layerMask & (1 << layer)) == 0)
            continue;
        float distance = Intersect(*box, ray);
        // The found flag guards the first read of hit.Distance, so the caller's old value doesn't
        // matter. At equal distances the box registered earlier stays.
        if (distance < 0.0f || distance > maxDistance || (found && distance >= hit.Distance))
            continue;
        found = true;
        hit = {box, ray.GetPoint(distance), distance};
    }
    return found;
}

} // namespace Platform

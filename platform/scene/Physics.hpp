#pragma once
// Boxes that rays can hit: a BoxCollider is a box in its object's local space (a centre and a
// size), turned and scaled with the transform. Physics::Raycast finds the nearest enabled box on
// an active object along a ray (from the camera's screen ray, a tap on the world).
#include <vector>

#include "platform/scene/Camera.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Vector.hpp"

namespace Platform {

class Scene;

class BoxCollider : public Component {
public:
    Vector3 Center;
    Vector3 Size{1.0f, 1.0f, 1.0f};

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// A body moved by the physics step: each fixed step moves its object by its velocity times the
// step (no gravity, no collisions: the world's free cameras fly).
class Rigidbody : public Component {
public:
    Vector3 Velocity;

protected:
    void FixedUpdate() override;
};

struct RaycastInfo {
    BoxCollider* Collider = nullptr;
    Vector3 Point;
    float Distance = 0.0f;
};

class Physics {
public:
    // The nearest box of a scene hit by the ray within the distance, on a layer of the mask.
    static bool Raycast(
        const Scene& scene, const Ray& ray, RaycastInfo& hit, float maxDistance = 1e30f, int layerMask = ~0);
    // Where the ray enters the box (in the box's object's space), or a negative distance.
    static float Intersect(const BoxCollider& box, const Ray& ray);
};

} // namespace Platform

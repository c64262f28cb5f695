#pragma once
// An orthographic camera at its transform, looking along its local +Z axis. It shows a box of
// 2 * OrthographicSize in height and Aspect times that in width, between the clip planes.
#include "platform/scene/Component.hpp"
#include "platform/scene/Vector.hpp"

namespace Platform {

class Camera : public Component {
public:
    // Half the height of the view in world units.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    // Width over height of the view; a renderer sets it from the window.
    float Aspect() const { return _aspect; }
    void SetAspect(float aspect) { _aspect = aspect; }
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance) { _near = distance; }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float distance) { _far = distance; }

    // The viewport position of a world point: x and y in 0..1 across the view (0, 0 at the lower
    // left), z the depth along the view direction (greater than 0 in front of the camera).
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // The world point at a viewport position (z is the depth).
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

private:
    float _orthographicSize = 5.0f;
    float _aspect = 1.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
};

} // namespace Platform

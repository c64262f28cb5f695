#pragma once
// An orthographic camera at its transform, looking along its local +Z axis. It shows a box of
// 2 * OrthographicSize in height and Aspect times that in width, between the clip planes, and
// draws the sprite renderers of the layers in its culling mask (bit n for layer n), cameras of
// lower depth first, before the UI. The screen is the whole screen in pixels (origin at the lower
// left).
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Vector.hpp"

namespace Platform {

class Scene;

struct Ray {
    Vector3 Origin;
    Vector3 Direction; // length 1
    Vector3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

class Camera : public Component {
public:
    // Half the height of the view in world units.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    // Width over height of the view; the UI layout sets it from the screen.
    float Aspect() const { return _aspect; }
    void SetAspect(float aspect) { _aspect = aspect; }
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance) { _near = distance; }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float distance) { _far = distance; }
    // The layers drawn (every layer unless set); 0 draws nothing.
    int CullingMask() const { return _cullingMask; }
    void SetCullingMask(int mask) { _cullingMask = mask; }
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (_cullingMask & (1 << layer)) != 0; }
    // Cameras draw in increasing depth.
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }

    // The viewport position of a world point: x and y in 0..1 across the view (0, 0 at the lower
    // left), z the depth along the view direction (greater than 0 in front of the camera).
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // The world point at a viewport position (z is the depth).
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // The same in screen pixels (z stays the depth).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // The ray from the near plane through a screen point, along the view direction.
    Ray ScreenPointToRay(Vector2 screen) const;

    // The enabled cameras on active objects of a scene, by increasing depth.
    static void EnabledCameras(const Scene& scene, std::vector<Camera*>& out);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _orthographicSize = 5.0f;
    float _aspect = 1.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    int _cullingMask = ~0;
    float _depth = 0.0f;
};

} // namespace Platform

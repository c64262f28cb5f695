#pragma once
// Small operations on transforms: the "is it gone" test that tweens and delayed callbacks run
// before touching their owner, layers, UI rectangle sizes, child order, placing a UI element over
// a world point, and the alpha of a subtree.
#include <cstddef>

#include "platform/scene/Camera.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scene/UIRect.hpp"
#include "platform/scene/Vector.hpp"

namespace Harrowby {

class TransformExtensions {
public:
    // True when the component no longer exists (null, destroyed), or its transform or scene
    // object no longer exists. A raw pointer must not point at freed memory: hold components
    // across frames through Ref, whose overload is always safe.
    static bool IsDestroyed(const Platform::Component* component);
    static bool IsDestroyed(const Platform::SceneObject* object);
    static bool IsDestroyed(std::nullptr_t) { return true; }
    template <class T> static bool IsDestroyed(const Platform::Ref<T>& ref) { return IsDestroyed(ref.Get()); }

    // Gives the transform's scene object the layer of the given scene object; a missing scene
    // object logs "gameobject in set layer is null" and changes nothing.
    static void SetLayer(Platform::Transform* transform, const Platform::SceneObject* gameObject);
    // SetLayer on the transform, then depth first on every descendant in child order.
    static void SetLayerRecursive(Platform::Transform* transform, const Platform::SceneObject* gameObject);
    // Local position (0, 0, 0), local scale (1, 1, 1), world euler angles (0, 0, 0).
    static void ResetLocals(Platform::Transform* transform);
    // Orders the direct children by name, comparing code units (so "B" comes before "a").
    static void SortChilds(Platform::Transform* transform);

    // When the transform's object carries a UI rectangle: sets the width, the height or both of
    // its size delta, keeping the other; nothing otherwise.
    static void SetUIWidth(Platform::Transform* transform, float width);
    static void SetUIHeight(Platform::Transform* transform, float height);
    static void SetUISize(Platform::Transform* transform, float width, float height);

    // Places the rectangle over a world point on a canvas anchored at its centre: the anchored
    // position becomes (v.x * W - W * 0.5, v.y * H - H * 0.5), v being the point's viewport
    // position and W, H the canvas rectangle's size delta. A missing argument logs an error.
    static void SetCanvasPosition(Platform::UIRect* rect, Platform::Vector3 worldPosition,
        const Platform::UIRect* canvas, const Platform::Camera* camera);

    // Sets the alpha of the canvas renderers of the subtree. With the flag, a graphic raycaster
    // is switched off when it is on and the value is within 0.02 of 0, and switched on when it is
    // off and the value is above 0.02.
    static void SetAlphaRecursive(Platform::Transform* transform, float value, bool withDisablicRaycast);
};

} // namespace Harrowby

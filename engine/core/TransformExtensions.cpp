/*
 * Changes scene objects through their transforms. A missing or destroyed transform is skipped
 * quietly, but a missing scene object in SetLayer or a missing argument of SetCanvasPosition is
 * logged. The recursive methods treat the transform itself first and then call themselves on each
 * child, while the size setters reach their rectangle through RectOf.
 */
#include "engine/core/TransformExtensions.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.hpp"
#include "platform/scene/CanvasRenderer.hpp"
#include "platform/scene/GraphicRaycaster.hpp"

namespace Harrowby {
namespace {

constexpr float RAYCAST_ALPHA_THRESHOLD = 0.02f;

// Gives null for a missing transform as well as for an object without a UI rectangle, so the size
// setters need a single test.
Platform::UIRect* RectOf(Platform::Transform* transform)
{
    if (!transform || transform->IsDestroyed())
        return nullptr;
    return transform->GetSceneObject()->GetComponent<Platform::UIRect>();
}

} // namespace

bool TransformExtensions::IsDestroyed(const Platform::Component* component)
{
    if (!component || component->IsDestroyed())
        return true;
    // A live component is not enough: callers go on to use its object and transform, so either one
    // being gone counts as destroyed.
    const Platform::SceneObject* object = component->GetSceneObject();
    return !object || object->IsDestroyed() || object->GetTransform().IsDestroyed();
}

bool TransformExtensions::IsDestroyed(const Platform::SceneObject* object)
{
    return !object || object->IsDestroyed() || object->GetTransform().IsDestroyed();
}

void TransformExtensions::SetLayer(Platform::Transform* transform, const Platform::SceneObject* gameObject)
{
    // Tested before the transform, so a missing scene object is logged even when the transform is
    // gone too.
    if (!gameObject || gameObject->IsDestroyed()) {
        Log::Error("gameobject in set layer is null");
        return;
    }
    if (transform && !transform->IsDestroyed())
        transform->GetSceneObject()->SetLayer(gameObject->Layer());
}

void TransformExtensions::SetLayerRecursive(Platform::Transform* transform, const Platform::SceneObject* gameObject)
{
    if (!transform || transform->IsDestroyed())
        return;
    SetLayer(transform, gameObject);
    auto children = transform->Children();
    for (auto* child : children)
        SetLayerRecursive(child, gameObject);
}

void TransformExtensions::ResetLocals(Platform::Transform* transform)
{
    if (!transform || transform->IsDestroyed())
        return;
    transform->SetLocalPosition(Platform::Vector3::Zero());
    transform->SetLocalScale(Platform::Vector3::One());
    transform->SetEulerAngles(Platform::Vector3::Zero());
}

void TransformExtensions::SortChilds(Platform::Transform* transform)
{
    if (!transform || transform->IsDestroyed())
        return;
    // Sorts a separate list of pointers; the hierarchy itself changes only through SetSiblingIndex
    // below. The stable sort keeps children of equal name in their present order. Children named
    // "b", "B", "a" become "B", "a", "b" and get the indices 0, 1, 2.
    std::vector<Platform::Transform*> children = transform->Children();
    // std::string compares bytes as unsigned values: code-unit order of the UTF-8 names.
    std::stable_sort(children.begin(), children.end(), [](const Platform::Transform* a, const Platform::Transform* b) {
        return a->GetSceneObject()->Name() < b->GetSceneObject()->Name();
    });
    for (std::size_t i = 0; i < children.size(); ++i)
        children[i]->SetSiblingIndex(static_cast<int>(i));
}

void TransformExtensions::SetUIWidth(Platform::Transform* transform, float width)
{
    if (auto* rect = RectOf(transform))
        rect->SetSizeDelta({width, rect->SizeDelta().Y});
}

void TransformExtensions::SetUIHeight(Platform::Transform* transform, float height)
{
    if (auto* rect = RectOf(transform))
        rect->SetSizeDelta({rect->SizeDelta().X, height});
}

void TransformExtensions::SetUISize(Platform::Transform* transform, float width, float height)
{
    if (auto* rect = RectOf(transform))
        rect->SetSizeDelta({width, height});
}

void TransformExtensions::SetCanvasPosition(Platform::UIRect* rect, Platform::Vector3 worldPosition,
    const Platform::UIRect* canvas, const Platform::Camera* camera)
{
    if (IsDestroyed(rect) || IsDestroyed(canvas) || IsDestroyed(camera)) {
        Log::Error("SetCanvasPosition needs a rectangle, a canvas and a camera");
        return;
    }
    Platform::Vector3 viewport = camera->WorldToViewportPoint(worldPosition);
    Platform::Vector2 size = canvas->SizeDelta();
    // Viewport coordinates run from 0 to 1 across the view, so subtracting half the size moves the
    // origin to the canvas centre. On an 800 by 600 canvas, a viewport point of (0.75, 0.5) gives
    // (600 - 400, 300 - 300) = (200, 0).
    rect->SetAnchoredPosition({viewport.X * size.X - size.X * 0.5f, viewport.Y * size.Y - size.Y * 0.5f});
}

void TransformExtensions::SetAlphaRecursive(Platform::Transform* transform, float value, bool withDisablicRaycast)
{
    if (!transform || transform->IsDestroyed())
        return;
    auto* object = transform->GetSceneObject();
    // An object without a renderer is passed over, yet its children are still visited below.
    if (auto* renderer = object->GetComponent<Platform::CanvasRenderer>())
        renderer->SetAlpha(value);
    if (withDisablicRaycast) {
        if (auto* raycaster = object->GetComponent<Platform::GraphicRaycaster>()) {
            // Switching off compares the magnitude, switching on the signed value. So 0.01 turns
            // an enabled raycaster off and 0.5 turns a disabled one on, while -0.5 leaves either
            // as it is. A raycaster already in the wanted state is not set again.
            if (raycaster->Enabled() && std::abs(value) <= RAYCAST_ALPHA_THRESHOLD)
                raycaster->SetEnabled(false);
            else if (!raycaster->Enabled() && value > RAYCAST_ALPHA_THRESHOLD)
                raycaster->SetEnabled(true);
        }
    }
    auto children = transform->Children();
    for (auto* child : children)
        SetAlphaRecursive(child, value, withDisablicRaycast);
}

} // namespace Harrowby

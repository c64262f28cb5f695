/*
 * Base behaviour of drawable elements: finding their rectangle, testing hits against it and
 * mapping its corners to the screen.
 */
#include "platform/ui/Graphic.hpp"

#include "platform/scene/SceneObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Platform {

RectTransform* Graphic::Rect() const
{
    // Looked up on first use and again once the cached component is gone.
    if (_rect.IsGone() && GetSceneObject())
        _rect = GetSceneObject()->GetComponent<RectTransform>();
    return _rect.Get();
}

void Graphic::Populate(GraphicDrawContext&) { }

bool Graphic::HitsLocalPoint(Vector2 local) const
{
    const RectTransform* rect = Rect();
    return rect && rect->GetRect().Contains(local);
}

void Graphic::CornersOf(const Platform::Rect& local, Vector2 corners[4]) const
{
    // Without a rectangle the local coordinates pass through unchanged.
    const RectTransform* rect = Rect();
    const Affine2D map = rect ? rect->LocalToScreen() : Affine2D::Identity();
    corners[0] = map.Apply({local.XMin(), local.YMin()});
    corners[1] = map.Apply({local.XMin(), local.YMax()});
    corners[2] = map.Apply({local.XMax(), local.YMax()});
    corners[3] = map.Apply({local.XMax(), local.YMin()});
}

} // namespace Platform

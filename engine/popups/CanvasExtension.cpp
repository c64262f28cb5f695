/*
 * Gives a canvas its own sorting order, but only while it is alive, active and enabled.
 */
#include "engine/popups/CanvasExtension.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/TransformExtensions.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Harrowby {

void CanvasExtension::SetDepth(Canvas* cnv, int depth)
{
    // The destroyed check comes first because the later ones dereference the pointer.
    if (TransformExtensions::IsDestroyed(cnv) || !cnv->GetSceneObject()->ActiveInHierarchy() || !cnv->Enabled()) {
        Log::Error("Can't set depth the popup is disabled");
        return;
    }
    cnv->SetOverrideSorting(true);
    cnv->SetSortingOrder(depth);
}

} // namespace Harrowby

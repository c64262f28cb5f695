#pragma once
// Showing, hiding and testing canvas groups: alpha, raycast blocking and interactability are
// switched together. A missing (null or destroyed) group is left alone.
#include <cmath>

#include "platform/scene/CanvasGroup.hpp"

namespace Harrowby {

class CanvasGroupExtensions {
public:
    // False for a missing group; otherwise true when the alpha differs from 0 by more than
    // 0.01, or the group blocks raycasts, or it is interactable.
    static bool IsActive(const Platform::CanvasGroup* group)
    {
        if (!Exists(group))
            return false;
        return std::abs(group->Alpha()) > 0.01f || group->BlocksRaycasts() || group->Interactable();
    }

    // Alpha 1 or 0, raycast blocking and interactable set to the flag.
    static void Enable(Platform::CanvasGroup* group, bool enable)
    {
        if (!Exists(group))
            return;
        group->SetAlpha(enable ? 1.0f : 0.0f);
        group->SetBlocksRaycasts(enable);
        group->SetInteractable(enable);
    }

    // Fully on, unless it counts as active already.
    static void Enable(Platform::CanvasGroup* group)
    {
        if (Exists(group) && !IsActive(group))
            Enable(group, true);
    }

    // Fully off, unless it counts as inactive already.
    static void Disable(Platform::CanvasGroup* group)
    {
        if (Exists(group) && IsActive(group))
            Enable(group, false);
    }

private:
    static bool Exists(const Platform::CanvasGroup* group) { return group && !group->IsDestroyed(); }
};

} // namespace Harrowby

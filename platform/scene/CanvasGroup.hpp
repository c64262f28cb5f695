#pragma once
// Alpha, raycast blocking and interactability for a whole UI subtree. Groups nest: an element's
// alpha is the product of the alphas of the enabled groups above it (its own object's included),
// and it blocks raycasts and is interactable only when every one of them says so. A group that
// ignores the parent groups starts the product afresh.
#include "platform/scene/Component.hpp"

namespace Platform {

class CanvasGroup : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

private:
    bool _ignoreParentGroups = false;
    float _alpha = 1.0f;
    bool _blocksRaycasts = true;
    bool _interactable = true;
};

} // namespace Platform

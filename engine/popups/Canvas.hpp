#pragma once
// The canvas a popup is drawn on, as far as popups need it: whether it overrides the sorting of
// the canvases above it, and its sorting order. Popups are ordered by this sorting order (higher
// is drawn on top); the sibling order of their scene objects is left alone.
#include "platform/scene/Component.hpp"

namespace Harrowby {

class Canvas : public Platform::Component {
public:
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool overrideSorting) { _overrideSorting = overrideSorting; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

private:
    bool _overrideSorting = false;
    int _sortingOrder = 0;
};

} // namespace Harrowby

#pragma once
// A canvas: the root of a tree of UI elements drawn over the screen. A root canvas (one with no
// enabled canvas above it) covers the whole screen: its rectangle is the screen size divided by
// its scale factor (see CanvasScaler), so its children are laid out in canvas units. A canvas
// inside another one draws as part of it, unless it overrides the sorting: then it is drawn (and
// hit) as a layer of its own, ordered among all layers by its sorting order (higher on top, equal
// orders in scene order). Graphics under a canvas receive pointer input only while the nearest
// GraphicRaycaster above them is enabled.
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Vector.hpp"

namespace Platform {

class Scene;

class Canvas : public Component {
public:
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool overrideSorting) { _overrideSorting = overrideSorting; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // No enabled canvas on an object above this one.
    bool IsRootCanvas() const;
    // The root canvas this one belongs to (itself for a root).
    Canvas* RootCanvas();
    // Canvas units to screen pixels, the same for a whole tree (set by the layout from the root's
    // CanvasScaler; 1 without one).
    float ScaleFactor() const;
    void SetScaleFactor(float scale) { _scaleFactor = scale; }

    // The enabled canvases on active objects of a scene, in the order they were enabled.
    static void EnabledCanvases(const Scene& scene, std::vector<Canvas*>& out);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _overrideSorting = false;
    int _sortingOrder = 0;
    float _scaleFactor = 1.0f;
};

// How a root canvas turns the screen size into canvas units.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode UiScaleMode() const { return _mode; }
    void SetUiScaleMode(ScaleMode mode) { _mode = mode; }
    // ScaleWithScreenSize: the screen size the layout is made for (1080 by 1920 unless set) and
    // how much the width (0) or the height (1) decides the scale, blended on a logarithmic scale.
    Vector2 ReferenceResolution() const { return _reference; }
    void SetReferenceResolution(Vector2 size) { _reference = size; }
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match) { _match = match; }
    // ConstantPixelSize: the fixed scale.
    float ConstantScaleFactor() const { return _constant; }
    void SetConstantScaleFactor(float scale) { _constant = scale; }

    // The scale factor for a screen of that size in pixels (1 for an empty screen).
    float ScaleFor(Vector2 screen) const;

private:
    ScaleMode _mode = ScaleMode::ScaleWithScreenSize;
    Vector2 _reference{1080.0f, 1920.0f};
    float _match = 0.5f;
    float _constant = 1.0f;
};

} // namespace Platform

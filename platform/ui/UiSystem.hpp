#pragma once
// The UI of a frame host. It installs two frame hooks:
//
//   UI events  the input queued for the frame (by the window, or scheduled by a driver for this
//              frame) goes through the event system;
//   layout     every root canvas of the host's scene takes the screen size (scaled by its
//              CanvasScaler), the layout controllers (layout groups, fitters, lists) place their
//              children, and one walk over the canvases builds the frame's draw list and the
//              raycast targets.
//
// Before the canvases, each enabled camera (in depth order) draws the sprite renderers of the
// layers in its culling mask. Canvases that override sorting are layers of their own, ordered with the root canvases by
// sorting order. The walk skips inactive objects and disabled graphics; canvas groups multiply
// their alpha and AND their raycast and interaction flags down the tree; RectMask2D clips.
// Drawing is the renderer's: the window's render hook hands it the draw list. A draw list equal
// to the previous one needs no drawing (DrawListChanged).
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/scene/Ref.hpp"
#include "platform/ui/DrawList.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Input.hpp"

namespace Platform {

class Canvas;
class FrameHost;
class Graphic;
class RectTransform;
class SceneObject;
class Transform;

class UiSystem {
public:
    struct HitTarget {
        Ref<Graphic> Target;
        bool Clipped = false;
        Rect Clip;
    };

    explicit UiSystem(FrameHost& host);
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;
    // Removes the hooks.
    ~UiSystem();

    // The UI system made last that still lives, or none.
    static UiSystem* Current();

    FrameHost& Host() const { return _host; }
    Platform::Input& Input() { return _input; }
    Platform::EventSystem& Events() { return _events; }
    const Platform::EventSystem& Events() const { return _events; }

    // Queues an input event for the UI-events phase of that frame (the next frame when it is not
    // in the future).
    void ScheduleInput(std::uint64_t frame, InputEvent event);
    std::size_t ScheduledInputCount() const { return _scheduled.size(); }

    // The layout phase; tests and drivers may also call it between frames.
    void RunLayout();
    const DrawList& GetDrawList() const { return _drawList; }
    // Whether the last layout's draw list differs from the one before it.
    bool DrawListChanged() const { return _changed; }
    // Grows with every layout whose draw list changed.
    std::uint64_t DrawListVersion() const { return _drawVersion; }
    // The raycast targets of the last layout, back to front.
    const std::vector<HitTarget>& HitTargets() const { return _hits; }

    // The canvas groups above (and on) an object: their alpha product, and whether they let it
    // take raycasts and interaction.
    static float GroupAlpha(const SceneObject* object);
    static bool GroupsBlockRaycasts(const SceneObject* object);
    static bool GroupsAllowInteraction(const SceneObject* object);

private:
    struct Layer {
        int SortingOrder = 0;
        std::size_t Sequence = 0;
        std::vector<DrawCommand> Commands;
        std::vector<HitTarget> Hits;
    };
    struct WalkState {
        std::size_t Layer = 0;
        float Alpha = 1.0f;
        bool Blocks = true;
        bool Raycast = false;
        bool Clipped = false;
        Rect Clip;
        float PixelsPerUnit = 1.0f;
    };

    void ProcessEvents();
    void DrawWorld();
    void PlaceRootCanvases();
    void RunControllers();
    std::size_t NewLayer(int sortingOrder);
    void Walk(Transform& transform, WalkState state, const Canvas* root);

    FrameHost& _host;
    Platform::Input _input;
    Platform::EventSystem _events;
    std::vector<std::pair<std::uint64_t, InputEvent>> _scheduled;
    std::vector<Canvas*> _canvases;
    std::vector<Layer> _layers;
    std::size_t _layerCount = 0;
    std::vector<std::size_t> _order;
    DrawList _drawList;
    DrawList _previous;
    std::vector<HitTarget> _hits;
    std::vector<DrawCommand> _world;
    bool _changed = true;
    std::uint64_t _drawVersion = 0;
    UiSystem* _previousCurrent = nullptr;
};

} // namespace Platform

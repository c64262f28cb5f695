/*
 * Feeds queued input to the event system and turns the scene into a draw list and raycast targets.
 * The constructor ties ProcessEvents and RunLayout to two phases of the host's frame. RunLayout
 * gathers the canvases, places the root ones, runs the layout controllers and walks each root
 * canvas, which fills layers; the layers are then sorted and joined behind the world sprites.
 * Layers are pooled between layouts and named by index, since the pool can grow during a walk.
 */
#include "platform/ui/UiSystem.hpp"

#include <algorithm>

#include "platform/core/StableSort.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/scene/Camera.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/CanvasRenderer.hpp"
#include "platform/scene/GraphicRaycaster.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/RectMask2D.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/SpriteRenderer.hpp"

namespace Platform {
namespace {

UiSystem* g_current = nullptr;

} // namespace

UiSystem::UiSystem(FrameHost& host)
    : _host(host)
    , _events(*this)
    , _previousCurrent(g_current)
{
    g_current = this;
    host.SetHook(FramePhase::UiEvents, [this](FrameHost&) { ProcessEvents(); });
    host.SetHook(FramePhase::Layout, [this](FrameHost&) { RunLayout(); });
}

UiSystem::~UiSystem()
{
    // The hooks hold `this`, so they are emptied before the object goes; otherwise the host's next
    // frame would call into a dead system.
    _host.SetHook(FramePhase::UiEvents, {});
    _host.SetHook(FramePhase::Layout, {});
    if (g_current == this)
        g_current = _previousCurrent;
}

UiSystem* UiSystem::Current()
{
    return g_current;
}

// Appends without sorting; ProcessEvents sorts when it next runs. A frame number already reached,
// such as 0, is due at that next run because the test there is "at or before now".
void UiSystem::ScheduleInput(std::uint64_t frame, InputEvent event)
{
    _scheduled.emplace_back(frame, std::move(event));
}

void UiSystem::ProcessEvents()
{
    if (!_scheduled.empty()) {
        const std::uint64_t now = _host.FrameCount();
        // Stable: events of one frame keep the order they were scheduled in.
        StableSortInPlace(
            _scheduled.begin(), _scheduled.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // After the sort the due events are a prefix. With now = 7 and frames 5, 7, 7, 9, `due`
        // ends at 3 and the event for frame 9 stays queued.
        std::size_t due = 0;
        while (due < _scheduled.size() && _scheduled[due].first <= now)
            ++due;
        for (std::size_t i = 0; i < due; ++i)
            _input.Push(std::move(_scheduled[i].second));
        _scheduled.erase(_scheduled.begin(), _scheduled.begin() + static_cast<std::ptrdiff_t>(due));
    }
    // Runs even with nothing scheduled, because input can also reach `_input` directly through
    // Input().
    _events.Process(_input);
}

float UiSystem::GroupAlpha(const SceneObject* object)
{
    float alpha = 1.0f;
    for (const Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent()) {
        const auto* group = t->GetSceneObject()->CanvasGroupComponent();
        if (group && group->Enabled()) {
            alpha *= group->Alpha();
            if (group->IgnoreParentGroups())
                break;
        }
    }
    return alpha;
}

// The first enabled group on the way up that refuses decides. A group's own flag is tested before
// its IgnoreParentGroups, so ignoring the parents does not excuse it from its own refusal. Null
// gives true.
bool UiSystem::GroupsBlockRaycasts(const SceneObject* object)
{
    for (const Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent()) {
        const auto* group = t->GetSceneObject()->CanvasGroupComponent();
        if (group && group->Enabled()) {
            if (!group->BlocksRaycasts())
                return false;
            if (group->IgnoreParentGroups())
                break;
        }
    }
    return true;
}

bool UiSystem::GroupsAllowInteraction(const SceneObject* object)
{
    for (const Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent()) {
        const auto* group = t->GetSceneObject()->CanvasGroupComponent();
        if (group && group->Enabled()) {
            if (!group->Interactable())
                return false;
            if (group->IgnoreParentGroups())
                break;
        }
    }
    return true;
}

// Sizes each root canvas in canvas units. A 1920x1080 screen at scale 2 gives a 960x540 rectangle;
// half of it, (480, 270), times the scale is the screen's centre (960, 540), where the centred
// pivot belongs.
void UiSystem::PlaceRootCanvases()
{
    const Vector2 screen = Screen::Size();
    for (Canvas* canvas : _canvases) {
        // Nested canvases keep the rectangle their parents give them.
        if (!canvas->IsRootCanvas())
            continue;
        auto* rect = canvas->GetSceneObject()->GetComponent<RectTransform>();
        if (!rect)
            continue;
        const auto* scaler = canvas->GetSceneObject()->GetComponent<CanvasScaler>();
        const float scale = scaler && scaler->Enabled() ? scaler->ScaleFor(screen) : 1.0f;
        canvas->SetScaleFactor(scale);
        const Vector2 size{screen.X / scale, screen.Y / scale};
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition({});
        rect->SetRootScreenMap(
            Affine2D::Scaling({scale, scale}) * Affine2D::Translation({size.X * 0.5f, size.Y * 0.5f}));
    }
}

void UiSystem::RunControllers()
{
    static thread_local std::vector<LayoutController*> controllers;
    controllers.clear();
    LayoutController::EnabledControllers(_host.Scene(), controllers);
    // Parents place their children before the children place theirs.
    StableSortInPlace(controllers.begin(), controllers.end(),
        [](const LayoutController* a, const LayoutController* b) { return a->Depth() < b->Depth(); });
    // Checked again at its turn, since an earlier controller's ApplyLayout may have switched this
    // one off.
    for (LayoutController* controller : controllers)
        if (controller->IsActiveAndEnabled())
            controller->ApplyLayout();
}

// Hands out the next pooled layer, growing the pool when all are in use. Clearing the vectors
// keeps their capacity for the next layout. The result is an index because a reference would not
// survive a later growth.
std::size_t UiSystem::NewLayer(int sortingOrder)
{
    if (_layerCount == _layers.size())
        _layers.emplace_back();
    Layer& layer = _layers[_layerCount];
    layer.SortingOrder = sortingOrder;
    layer.Sequence = _layerCount;
    layer.Commands.clear();
    layer.Hits.clear();
    return _layerCount++;
}

// `state` is passed by value: what an object changes reaches its own subtree and never its
// siblings.
void UiSystem::Walk(Transform& transform, WalkState state, const Canvas* root)
{
    SceneObject* object = transform.GetSceneObject();
    // Returning here drops the whole subtree, so testing ActiveSelf is enough: children are
    // reached through active parents.
    if (object->IsDestroyed() || !object->ActiveSelf())
        return;
    const RectTransform* rect = object->GetComponent<RectTransform>();
    if (rect) {
        const RectTransform::Parts& parts = rect->UiParts();
        if (parts.Group && parts.Group->Enabled()) {
            // The inherited values are reset before the group's own are applied, matching the
            // climb in GroupAlpha and GroupsBlockRaycasts.
            if (parts.Group->IgnoreParentGroups()) {
                state.Alpha = 1.0f;
                state.Blocks = true;
            }
            state.Alpha *= parts.Group->Alpha();
            state.Blocks = state.Blocks && parts.Group->BlocksRaycasts();
        }
        // The root already got its layer in RunLayout. A nested canvas that does not override
        // sorting goes on drawing into the inherited layer.
        if (parts.Canvas && parts.Canvas != root && parts.Canvas->Enabled() && parts.Canvas->OverrideSorting())
            state.Layer = NewLayer(parts.Canvas->SortingOrder());
        // Raycast starts false, so graphics under no raycaster are never hit; a raycaster further
        // down replaces the inherited answer.
        if (parts.Raycaster)
            state.Raycast = parts.Raycaster->Enabled();
        Graphic* graphic = parts.Graphic;
        if (graphic && graphic->Enabled()) {
            // Use this reference only before the children are walked: their NewLayer calls may
            // move `_layers`.
            Layer& layer = _layers[state.Layer];
            float alpha = state.Alpha;
            // The renderer's alpha goes into the local copy and so does not fade the children.
            if (parts.Renderer)
                alpha *= parts.Renderer->Alpha();
            GraphicDrawContext context{layer.Commands, alpha, state.Clipped, state.Clip, state.PixelsPerUnit};
            graphic->Populate(context);
            if (graphic->RaycastTarget() && state.Blocks && state.Raycast)
                layer.Hits.push_back({graphic, state.Clipped, state.Clip});
        }
        // Applied after the object's own graphic, so a mask clips its descendants and not itself.
        // Nested masks narrow the clip to their overlap.
        if (parts.Mask && parts.Mask->Enabled()) {
            const Rect bounds = rect->ScreenBounds();
            state.Clip = state.Clipped ? Rect::Intersect(state.Clip, bounds) : bounds;
            state.Clipped = true;
        }
    }
    for (std::size_t i = 0; i < transform.ChildCount(); ++i)
        Walk(*transform.GetChild(i), state, root);
}

void UiSystem::DrawWorld()
{
    _world.clear();
    static thread_local std::vector<Camera*> cameras;
    static thread_local std::vector<SpriteRenderer*> renderers;
    static thread_local std::vector<std::pair<SpriteRenderer*, float>> visible;
    cameras.clear();
    Camera::EnabledCameras(_host.Scene(), cameras);
    if (cameras.empty())
        return;
    renderers.clear();
    SpriteRenderer::EnabledRenderers(_host.Scene(), renderers);
    const Vector2 screen = Screen::Size();
    for (Camera* camera : cameras) {
        if (!camera->IsActiveAndEnabled())
            continue;
        // Set before any projection below, which depends on the aspect. A screen of no height
        // falls back to 1 instead of dividing by zero.
        camera->SetAspect(screen.Y > 0.0f ? screen.X / screen.Y : 1.0f);
        visible.clear();
        for (SpriteRenderer* renderer : renderers) {
            if (!renderer->IsActiveAndEnabled() || !camera->DrawsLayer(renderer->GetSceneObject()->Layer()))
                continue;
            const float depth = camera->WorldToViewportPoint(renderer->GetTransform()->Position()).Z;
            if (depth < camera->NearClipPlane() || depth > camera->FarClipPlane())
                continue;
            visible.emplace_back(renderer, depth);
        }
        // Lower sorting orders come first, and within one order the farther sprite, so nearer ones
        // paint over it. Depths 5 and 9 in the same order draw as 9, then 5.
        StableSortInPlace(visible.begin(), visible.end(), [](const auto& a, const auto& b) {
            if (a.first->SortingOrder() != b.first->SortingOrder())
                return a.first->SortingOrder() < b.first->SortingOrder();
            return a.second > b.second;
        });
        for (const auto& [renderer, depth] : visible) {
            const Transform& transform = *renderer->GetTransform();
            const Vector2 half = renderer->Size() * 0.5f;
            const Vector3 local[4]
                = {{-half.X, -half.Y, 0.0f}, {-half.X, half.Y, 0.0f}, {half.X, half.Y, 0.0f}, {half.X, -half.Y, 0.0f}};
            DrawCommand command;
            // An empty sprite draws a solid quad, a known one draws the sprite, and a name the
            // catalog lacks draws nothing.
            const SpriteSource* source = renderer->Sprite().Empty() ? nullptr : SpriteCatalog::Find(renderer->Sprite());
            if (!renderer->Sprite().Empty() && !source)
                continue;
            command.Kind = source ? DrawKind::Sprite : DrawKind::Solid;
            command.Sprite = source ? &renderer->Sprite() : nullptr;
            for (int i = 0; i < 4; ++i) {
                const Vector3 point = camera->WorldToScreenPoint(transform.TransformPoint(local[i]));
                command.Corners[i] = {point.X, point.Y};
            }
            command.Tint = renderer->Color();
            _world.push_back(command);
        }
    }
}

void UiSystem::RunLayout()
{
    _canvases.clear();
    Canvas::EnabledCanvases(_host.Scene(), _canvases);
    PlaceRootCanvases();
    RunControllers();

    // Only the count is reset; the layers and their buffers stay for reuse.
    _layerCount = 0;
    for (Canvas* canvas : _canvases) {
        // Tested again because the controllers ran after the canvases were gathered.
        if (canvas->IsDestroyed() || !canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas())
            continue;
        WalkState state;
        state.Layer = NewLayer(canvas->SortingOrder());
        state.PixelsPerUnit = canvas->ScaleFactor();
        Walk(*canvas->GetTransform(), state, canvas);
    }
    // Indices are sorted so the layers stay in place. Ties keep creation order: layers 0, 1, 2
    // with sorting orders 0, 5, 0 come out as 0, 2, 1.
    _order.clear();
    for (std::size_t i = 0; i < _layerCount; ++i)
        _order.push_back(i);
    StableSortInPlace(_order.begin(), _order.end(),
        [this](std::size_t a, std::size_t b) { return _layers[a].SortingOrder < _layers[b].SortingOrder; });

    // The swap keeps the last list for the comparison below and reuses the older one's buffer.
    std::swap(_previous, _drawList);
    _drawList.Commands.clear();
    _drawList.ScreenSize = Screen::Size();
    _hits.clear();
    DrawWorld();
    _drawList.Commands.insert(_drawList.Commands.end(), _world.begin(), _world.end());
    for (std::size_t index : _order) {
        const Layer& layer = _layers[index];
        _drawList.Commands.insert(_drawList.Commands.end(), layer.Commands.begin(), layer.Commands.end());
        // Hits are joined in the same order as the commands, so the last target is the one drawn
        // on top.
        _hits.insert(_hits.end(), layer.Hits.begin(), layer.Hits.end());
    }
    _changed = !(_drawList == _previous);
    if (_changed)
        ++_drawVersion;
}

} // namespace Platform

/*
 * Drains the frame's input events in order and turns each into calls on the handlers of scene
 * objects. Pointer events share one record, _pointer: Move refreshes its position and Current, and
 * Press, Release and Scroll then take their target from Current instead of raycasting themselves.
 * Press stores the press and drag targets that later moves use and Release clears. Hover and
 * selection are kept separately, so they outlast a press. Handlers may change the scene while they
 * run, so targets are held as Refs and read again between sends.
 */
#include "platform/ui/EventSystem.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/Transform.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"

namespace Platform {

EventSystem::EventSystem(UiSystem& ui)
    : _ui(ui)
{ }

// Null at a root object, which is what ends the upward walks of FindHandler, Exit and UpdateHover.
SceneObject* EventSystem::ParentOf(SceneObject* object)
{
    Transform* parent = object->GetTransform().Parent();
    return parent ? parent->GetSceneObject() : nullptr;
}

void EventSystem::RaycastAll(Vector2 screen, std::vector<RaycastHit>& out) const
{
    out.clear();
    const auto& targets = _ui.HitTargets();
    // The hit targets are walked from the end, so the last one in the list becomes the first hit.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        Graphic* graphic = it->Target.Get();
        // A target can be destroyed, disabled or stop taking raycasts after the list was built, so
        // its state is checked again here.
        if (!graphic || !graphic->IsActiveAndEnabled() || !graphic->RaycastTarget())
            continue;
        if (it->Clipped && !it->Clip.Contains(screen))
            continue;
        const RectTransform* rect = graphic->Rect();
        if (!rect)
            continue;
        std::optional<Vector2> local = rect->ScreenPointToLocalPoint(screen);
        if (local && graphic->HitsLocalPoint(*local))
            out.push_back({graphic, *local});
    }
}

SceneObject* EventSystem::RaycastTop(Vector2 screen) const
{
    // _hits is scratch storage reused between calls; each call overwrites the hits of the one
    // before.
    RaycastAll(screen, _hits);
    return _hits.empty() ? nullptr : _hits.front().Target->GetSceneObject();
}

void EventSystem::SetSelected(SceneObject* object)
{
    SceneObject* old = _selected.Get();
    if (old == object)
        return;
    // Stored before either callback runs, so a handler that asks for the selection already sees
    // the new object, and selecting that object again from a handler returns early.
    _selected = object;
    if (old)
        Send<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (object)
        Send<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Process(Input& input)
{
    input.BeginFrame(_events);
    for (const InputEvent& event : _events) {
        input.Apply(event);
        switch (event.Kind) {
        case InputEvent::Type::PointerMove:
            Move(event.Position);
            break;
        case InputEvent::Type::PointerDown:
            // Looked up again even when the pointer has not moved: what lies under it may have
            // changed since (a button hidden by the last click and another shown in its place).
            Move(event.Position);
            Press(event.Position);
            break;
        case InputEvent::Type::PointerUp:
            // An unmoved release only refreshes Current; a full Move would send a drag in progress
            // another OnDrag without any movement.
            if (!(event.Position == _pointer.Position))
                Move(event.Position);
            else
                _pointer.Current = RaycastTop(event.Position);
            Release(event.Position);
            break;
        case InputEvent::Type::Wheel:
            Scroll(event.Wheel);
            break;
        case InputEvent::Type::KeyDown:
        case InputEvent::Type::KeyUp:
            // The selection is read for each event, so when one key moves it, the next key of the
            // same frame goes to the new object.
            if (SceneObject* selected = _selected.Get())
                Send<IKeyboardHandler>(selected,
                    [&](IKeyboardHandler& h) { h.OnKey(event.Key, event.Kind == InputEvent::Type::KeyDown); });
            break;
        case InputEvent::Type::Text:
            if (SceneObject* selected = _selected.Get())
                Send<IKeyboardHandler>(selected, [&](IKeyboardHandler& h) { h.OnTextInput(event.Text); });
            break;
        }
    }
    _events.clear();
    // What is under a still pointer changes when the layout does.
    if (const std::optional<Vector2> position = input.PointerPosition())
        UpdateHover(*position);
}

void EventSystem::Move(Vector2 position)
{
    _pointer.Delta = position - _pointer.Position;
    _pointer.Position = position;
    _pointer.Current = RaycastTop(position);
    UpdateHover(position);
    // Without a held press a move only updates hover; the rest concerns dragging.
    if (!_pressed)
        return;
    SceneObject* drag = _pointer.PointerDrag.Get();
    if (!_pointer.Dragging && drag) {
        const Vector2 moved = position - _pointer.PressPosition;
        // The straight distance from the press counts, not the path travelled. With the default
        // threshold of 10, an offset of (6, 8) gives 10 and starts the drag.
        if (std::sqrt(moved.X * moved.X + moved.Y * moved.Y) >= _dragThreshold) {
            Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(_pointer); });
            // Set after OnBeginDrag, so that handler still sees Dragging as false.
            _pointer.Dragging = true;
            // When one object takes both press and drag, as a slider does, the press survives and
            // the release may still click.
            SceneObject* press = _pointer.PointerPress.Get();
            if (press && press != drag) {
                // Dragging something else (a list under a button) cancels the press.
                Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(_pointer); });
                _pointer.EligibleForClick = false;
                _pointer.PointerPress.Reset();
            }
        }
    }
    // Read again because the handlers above may have removed the object. The move that starts a
    // drag also delivers its first OnDrag.
    drag = _pointer.PointerDrag.Get();
    if (_pointer.Dragging && drag)
        Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(_pointer); });
}

void EventSystem::Press(Vector2 position)
{
    _pressed = true;
    _pointer.PressPosition = position;
    _pointer.Delta = {};
    _pointer.Dragging = false;
    _pointer.EligibleForClick = true;
    _pointer.Used = false;
    SceneObject* hit = _pointer.Current.Get();

    SceneObject* selectable = FindHandler<ISelectHandler>(hit);
    // Runs before the pointer-down, so the old selection is told to deselect first. A press on
    // nothing selectable passes null and clears the selection.
    SetSelected(selectable);

    SceneObject* press = FindHandler<IPointerDownHandler>(hit);
    if (press)
        Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(_pointer); });
    else
        press = FindHandler<IPointerClickHandler>(hit);
    _pointer.PointerPress = press;
    // The count carries over from press to press and restarts only when a press finds no target.
    _pointer.ClickCount = press ? _pointer.ClickCount : 0;

    SceneObject* drag = FindHandler<IDragHandler>(hit);
    _pointer.PointerDrag = drag;
    if (drag)
        Send<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(_pointer); });
}

void EventSystem::Release(Vector2 position)
{
    if (!_pressed)
        return;
    _pressed = false;
    SceneObject* hit = _pointer.Current.Get();
    SceneObject* press = _pointer.PointerPress.Get();
    if (press) {
        Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(_pointer); });
        // A click needs the release over the object that was pressed.
        SceneObject* clickTarget = FindHandler<IPointerClickHandler>(hit);
        if (_pointer.EligibleForClick && clickTarget == press && _pointer.PointerPress.Get()) {
            ++_pointer.ClickCount;
            Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(_pointer); });
        }
    }
    SceneObject* drag = _pointer.PointerDrag.Get();
    if (_pointer.Dragging) {
        // The drop goes out before the end-drag, while PointerDrag still names the dragged object,
        // so a drop handler can tell what it received.
        if (SceneObject* drop = FindHandler<IDropHandler>(hit))
            Send<IDropHandler>(drop, [&](IDropHandler& h) { h.OnDrop(_pointer); });
        if (drag)
            Send<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(_pointer); });
    }
    _pointer.Position = position;
    _pointer.Dragging = false;
    _pointer.EligibleForClick = false;
    _pointer.PointerPress.Reset();
    _pointer.PointerDrag.Reset();
}

void EventSystem::Scroll(Vector2 steps)
{
    _pointer.ScrollDelta = steps;
    SceneObject* hit = _pointer.Current.Get();
    if (SceneObject* target = FindHandler<IScrollHandler>(hit))
        Send<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(_pointer); });
    // Cleared so that later pointer events don't carry an old wheel step.
    _pointer.ScrollDelta = {};
}

void EventSystem::Exit(SceneObject* object, SceneObject* keepFrom)
{
    // Exits run from the innermost object outwards, stopping at the common ancestor.
    for (SceneObject* current = object; current && current != keepFrom; current = ParentOf(current))
        Send<IPointerExitHandler>(current, [&](IPointerExitHandler& h) { h.OnPointerExit(_pointer); });
}

// Moving from one child of a panel to another makes the panel the common ancestor: the first child
// exits, the second enters and the panel hears nothing. Moving from a child onto the panel itself
// only exits the child.
void EventSystem::UpdateHover(Vector2 position)
{
    SceneObject* now = RaycastTop(position);
    SceneObject* before = _hover.Get();
    if (now == before)
        return;
    // The deepest object that is an ancestor of (or equal to) both.
    SceneObject* common = nullptr;
    for (SceneObject* a = now; a && !common; a = ParentOf(a))
        for (SceneObject* b = before; b; b = ParentOf(b))
            if (a == b) {
                common = a;
                break;
            }
    // With no common ancestor, as when the pointer leaves the UI, the exits run up to the root.
    if (before)
        Exit(before, common);
    _hover = now;
    // Enters run from the outermost new object inwards.
    std::vector<SceneObject*> chain;
    for (SceneObject* current = now; current && current != common; current = ParentOf(current))
        chain.push_back(current);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        Send<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(_pointer); });
}

} // namespace Platform

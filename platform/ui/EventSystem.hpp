#pragma once
// Turns the frame's input into events on UI elements. A raycast finds the elements under a point
// front to back (layers by sorting order, then the drawing order inside a layer), honouring the
// canvas groups' raycast blocking, clip rectangles and enabled raycasters; the first hit is the
// target. An event goes to the first object from the target upwards that has a component handling
// it (all of that object's enabled handlers receive it).
//
//   press     pointer-down on the pressed object; the potential drag target is found too;
//   release   pointer-up on the pressed object; a click only when the release is over the same
//             pressed object (its click handler), and no drag of another object began meanwhile;
//   drag      once the pointer moved DragThreshold pixels from the press: begin-drag, then drag
//             for each move, end-drag on release, and drop on the object under the release; a
//             drag that begins on another object than the pressed one cancels the press;
//   hover     enter and exit as the topmost object under the pointer changes (its ancestors too);
//   wheel     scroll on the handler under the pointer;
//   keys and text go to the selected object (an element with a select handler that was pressed).
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/scene/Ref.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Vector.hpp"
#include "platform/ui/Input.hpp"

namespace Platform {

class Graphic;
class UiSystem;

struct PointerEventData {
    Vector2 Position;
    Vector2 Delta;
    Vector2 PressPosition;
    Vector2 ScrollDelta;
    // The topmost object under the pointer when the event was sent (none over no element).
    Ref<SceneObject> Current;
    Ref<SceneObject> PointerPress;
    Ref<SceneObject> PointerDrag;
    bool Dragging = false;
    bool EligibleForClick = false;
    int ClickCount = 0;
    // A handler that consumed the event sets it.
    bool Used = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& data) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
// Keys and typed text while the object is selected.
class IKeyboardHandler {
public:
    virtual ~IKeyboardHandler() = default;
    virtual void OnKey(Key key, bool down) = 0;
    virtual void OnTextInput(std::string_view text) = 0;
};

struct RaycastHit {
    Ref<Graphic> Target;
    Vector2 LocalPoint;
};

class EventSystem {
public:
    explicit EventSystem(UiSystem& ui);

    // Handles the queued input of the frame (the UI-events phase calls it).
    void Process(Input& input);

    // The elements under a screen point, front to back.
    void RaycastAll(Vector2 screen, std::vector<RaycastHit>& out) const;
    // The topmost element under the point, or null.
    SceneObject* RaycastTop(Vector2 screen) const;

    SceneObject* CurrentSelected() const { return _selected.Get(); }
    void SetSelected(SceneObject* object);
    // Whether the pointer is over an element that takes raycasts.
    bool IsPointerOverUi() const { return _hover.Get() != nullptr; }
    const PointerEventData& Pointer() const { return _pointer; }

    // Pixels the pointer must move from the press before a drag begins.
    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

    // The first object from `object` upwards with an enabled component of that handler type.
    template <class Handler> static SceneObject* FindHandler(SceneObject* object)
    {
        for (SceneObject* current = object; current; current = ParentOf(current))
            if (HasHandler<Handler>(current))
                return current;
        return nullptr;
    }
    // Sends to every enabled handler of that type on the object; answers whether there was one.
    template <class Handler, class Call> static bool Send(SceneObject* object, Call call)
    {
        if (!object || object->IsDestroyed() || !object->ActiveInHierarchy())
            return false;
        bool sent = false;
        for (std::size_t i = 0; i < object->Components().size(); ++i) {
            Component* component = object->Components()[i].get();
            if (!component->IsActiveAndEnabled())
                continue;
            if (auto* handler = dynamic_cast<Handler*>(component)) {
                call(*handler);
                sent = true;
            }
        }
        return sent;
    }

private:
    template <class Handler> static bool HasHandler(SceneObject* object)
    {
        if (object->IsDestroyed() || !object->ActiveInHierarchy())
            return false;
        for (const auto& component : object->Components())
            if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get()))
                return true;
        return false;
    }
    static SceneObject* ParentOf(SceneObject* object);

    void Press(Vector2 position);
    void Release(Vector2 position);
    void Move(Vector2 position);
    void Scroll(Vector2 steps);
    void UpdateHover(Vector2 position);
    void Exit(SceneObject* object, SceneObject* keepFrom);

    UiSystem& _ui;
    PointerEventData _pointer;
    bool _pressed = false;
    Ref<SceneObject> _hover;
    std::vector<Ref<SceneObject>> _entered;
    Ref<SceneObject> _selected;
    float _dragThreshold = 10.0f;
    mutable std::vector<RaycastHit> _hits;
    std::vector<InputEvent> _events;
};

} // namespace Platform

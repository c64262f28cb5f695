#pragma once
// A paged scroll view: after a drag the view animates to the nearest page, and a short fast drag
// (a swipe) moves exactly one page. Pages are the content's children (or a set count), spread
// evenly over the normalised scroll position 0..1; one page is the single point 0. A snap runs on
// the fixed time step for a set time along an easing curve and ends when the horizontal position
// reaches its page, or when the curve has reached its end. ScrollRectDragEvents relays the
// start and end of drags.
#include <functional>
#include <vector>

#include "engine/core/Multicast.hpp"
#include "engine/tweens/Easing.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/ScrollRect.hpp"

namespace Harrowby {

class ScrollRectSnap : public Platform::Component,
                       public Platform::IBeginDragHandler,
                       public Platform::IDragHandler,
                       public Platform::IEndDragHandler {
public:
    // Editor settings.
    int Threshold = 60;
    int Childrens = 0;
    bool UseSwipe = true;
    bool SnapHorizontaly = true;
    bool SnapVerticaly = true;
    EasingCurve AnimationCurve = [](float t) { return t * t * (3.0f - 2.0f * t); };
    bool NeglectSomeChildren = false;
    bool TryMoveSnapToViewportCenter = false;
    float NewSnapTime = 0.5f;
    // The scroll view (the one on the same object when not set).
    Platform::Ref<Platform::ScrollRect> Scroll;

    Multicast<Platform::SceneObject*> OnDragEndEvent;
    Multicast<int> OnDragEndIndexEvent;
    Multicast<> OnDragStartEvent;
    Multicast<> OnSnapBeginEvent;
    Multicast<> OnSnapEndEvent;

    void NextTarget();
    void PreviousTarget();
    void Snap(int index, bool instant);
    void Snap(Platform::SceneObject* child, bool instant);
    void EnableVerticalSnap(bool enable) { SnapVerticaly = enable; }
    void EnableHorizontalSnap(bool enable) { SnapHorizontaly = enable; }
    void OverrideChildsCount(int count);
    int GetCurrentIndex() const { return _currentTarget; }
    Platform::SceneObject* GetCenteredObject() const { return _centeredObject.Get(); }
    // The normalised position of each page, and whether a snap runs.
    const std::vector<float>& Points() const { return _points; }
    bool IsSnapping() const { return _lerp; }
    float TargetH() const { return _targetH; }
    float TargetV() const { return _targetV; }

    void OnBeginDrag(Platform::PointerEventData& data) override;
    void OnDrag(Platform::PointerEventData& data) override;
    void OnEndDrag(Platform::PointerEventData& data) override;

    // The index of the point nearest to f (the lower one on a tie; 0 for no points).
    static int FindNearest(float f, const std::vector<float>& points);

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void SetScreens();
    void SnapInit(int index, bool instant);
    void SnapEnd();
    void SetCenteredObject(int page);
    Platform::RectTransform* Content() const;

    float _currentSnapTime = 0.0f;
    int _screens = 0;
    int _currentTarget = -1;
    bool _lerp = false;
    bool _cachedInertia = false;
    float _swipeTimer = 0.0f;
    float _startPosX = 0.0f;
    float _stepSize = 0.0f;
    float _targetH = 0.0f;
    float _targetV = 0.0f;
    std::vector<float> _points;
    Platform::Ref<Platform::SceneObject> _centeredObject;
};

class ScrollRectDragEvents : public Platform::Component,
                             public Platform::IBeginDragHandler,
                             public Platform::IDragHandler,
                             public Platform::IEndDragHandler {
public:
    void SetDragDelegate(std::function<void()> onDragStarted) { _onDragStarted = std::move(onDragStarted); }
    void SetDragFinishedDelegate(std::function<void()> onDragFinished) { _onDragFinished = std::move(onDragFinished); }

    void OnBeginDrag(Platform::PointerEventData&) override
    {
        if (_onDragStarted)
            _onDragStarted();
    }
    void OnDrag(Platform::PointerEventData&) override { }
    void OnEndDrag(Platform::PointerEventData&) override
    {
        if (_onDragFinished)
            _onDragFinished();
    }

private:
    std::function<void()> _onDragStarted;
    std::function<void()> _onDragFinished;
};

} // namespace Harrowby

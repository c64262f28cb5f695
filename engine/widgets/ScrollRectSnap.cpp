/*
 * Turns the page count into scroll positions, picks a target page from a drag, a swipe or a call,
 * and moves the view there over several frames. SetScreens fills _points, SnapInit sets the target
 * and raises _lerp, LateUpdate moves the view while _lerp is set, and SnapEnd fires the closing
 * events. An instant snap goes from SnapInit straight to SnapEnd. Inertia is off during a snap so
 * that the view's own motion does not work against it; SnapEnd or a new drag puts back the value
 * cached in Awake.
 */
#include "engine/widgets/ScrollRectSnap.hpp"

#include <algorithm>
#include <cmath>

#include "platform/frame/FrameHost.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Harrowby {
namespace {

float Clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

bool IsNeglected(const Platform::SceneObject& child)
{
    return child.Name().starts_with("__");
}

} // namespace

Platform::RectTransform* ScrollRectSnap::Content() const
{
    return Scroll ? Scroll->Content.Get() : nullptr;
}

void ScrollRectSnap::Awake()
{
    if (!Scroll)
        Scroll = GetComponent<Platform::ScrollRect>();
    // Taken before the first snap, because SnapInit switches inertia off and the original setting
    // could not be read afterwards.
    if (Scroll)
        _cachedInertia = Scroll->Inertia;
}

void ScrollRectSnap::Start()
{
    SetScreens();
}

int ScrollRectSnap::FindNearest(float f, const std::vector<float>& points)
{
    int best = 0;
    float distance = 1e30f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The strict comparison below keeps the first of two equal distances: with points 0, 0.5
        // and 1, f = 0.25 gives index 0.
        const float d = std::abs(points[i] - f);
        if (d < distance) {
            distance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void ScrollRectSnap::SetScreens()
{
    const Platform::RectTransform* content = Content();
    const Platform::Transform* contentTransform = content ? content->GetTransform() : nullptr;
    int pages = 0;
    // The count has three sources in order: children whose names do not start with two
    // underscores, then Childrens when above 0, then every child. With NeglectSomeChildren set and
    // content present, Childrens is ignored.
    if (NeglectSomeChildren && contentTransform) {
        for (const Platform::Transform* child : contentTransform->Children())
            if (!child->IsDestroyed() && !IsNeglected(*child->GetSceneObject()))
                ++pages;
    } else if (Childrens > 0) {
        pages = Childrens;
    } else if (contentTransform) {
        pages = static_cast<int>(contentTransform->ChildCount());
    }
    _screens = pages;
    _points.assign(static_cast<std::size_t>(std::max(0, pages)), 0.0f);
    if (pages == 0)
        return;
    // One page is the single point 0.
    _stepSize = pages > 1 ? 1.0f / static_cast<float>(pages - 1) : 0.0f;
    // Five pages give a step of 1 / 4, so the points are 0, 0.25, 0.5, 0.75 and 1.
    for (int i = 0; i < pages; ++i)
        _points[static_cast<std::size_t>(i)] = _stepSize * static_cast<float>(i);
    if (TryMoveSnapToViewportCenter && Scroll && content) {
        const Platform::Rect view = Scroll->ViewBounds();
        const Platform::Vector2 size = content->Size();
        const float viewSize = SnapHorizontaly ? view.Width : view.Height;
        const float contentSize = SnapHorizontaly ? size.X : size.Y;
        if (contentSize > 0.0f) {
            // Half the view as a share of the content: a view of 400 on content of 2000 gives 0.1,
            // so points below 0.1 move to 0 and points above 0.9 move to 1. The size check above
            // avoids a division by zero.
            const float b = viewSize * 0.5f / contentSize;
            for (float& point : _points)
                if (point < b)
                    point = 0.0f;
            for (float& point : _points)
                if (point > 1.0f - b)
                    point = 1.0f;
        }
    }
}

void ScrollRectSnap::OverrideChildsCount(int count)
{
    Childrens = count;
    SetScreens();
}

void ScrollRectSnap::NextTarget()
{
    // From the initial target of -1 this goes to page 0, and on the last page it snaps to that
    // page again. With no points the index is -1, which makes SnapInit keep the current position.
    Snap(std::min(_currentTarget + 1, static_cast<int>(_points.size()) - 1), false);
}

void ScrollRectSnap::PreviousTarget()
{
    Snap(std::max(_currentTarget - 1, 0), false);
}

void ScrollRectSnap::Snap(int index, bool instant)
{
    SnapInit(index, instant);
}

void ScrollRectSnap::Snap(Platform::SceneObject* child, bool instant)
{
    const Platform::RectTransform* content = Content();
    if (!child || !content)
        return;
    int index = 0;
    // The index passed on is the number of active siblings before the child. A child that is not
    // directly under the content ends the loop without a snap.
    for (const Platform::Transform* sibling : content->GetTransform()->Children()) {
        if (sibling->IsDestroyed())
            continue;
        if (sibling->GetSceneObject() == child) {
            SnapInit(index, instant);
            return;
        }
        if (sibling->GetSceneObject()->ActiveSelf())
            ++index;
    }
}

void ScrollRectSnap::SetCenteredObject(int page)
{
    const Platform::RectTransform* content = Content();
    if (!content)
        return;
    const auto& children = content->GetTransform()->Children();
    if (NeglectSomeChildren) {
        int activeBefore = 0;
        for (const Platform::Transform* child : children) {
            Platform::SceneObject* object = child->GetSceneObject();
            if (child->IsDestroyed())
                continue;
            if (object->ActiveSelf()) {
                if (activeBefore == page) {
                    _centeredObject = object;
                    return;
                }
                ++activeBefore;
            }
        }
        return;
    }
    if (children.empty())
        return;
    // Childrens may be set higher than the real number of children, so the index is held to the
    // last child.
    const std::size_t index = std::min(static_cast<std::size_t>(std::max(0, page)), children.size() - 1);
    _centeredObject = children[index]->GetSceneObject();
}

void ScrollRectSnap::SnapInit(int index, bool instant)
{
    // The points are rebuilt first so that the index is checked against the content as it is now.
    SetScreens();
    const int count = static_cast<int>(_points.size());
    _currentTarget = count > 0 ? std::clamp(index, 0, count - 1) : 0;
    if (!Scroll)
        return;
    const Platform::Vector2 position = Scroll->NormalizedPosition();
    // An axis that does not snap takes its current position as the target and so stays still. An
    // index outside the pages does the same for both axes.
    if (index >= 0 && index < count) {
        _targetH = SnapHorizontaly ? _points[static_cast<std::size_t>(index)] : position.X;
        _targetV = SnapVerticaly ? _points[static_cast<std::size_t>(index)] : position.Y;
    } else {
        _targetH = position.X;
        _targetV = position.Y;
    }
    Scroll->Inertia = false;
    _lerp = !instant;
    // Set before the event, so a listener that calls GetCenteredObject sees the new page.
    SetCenteredObject(_currentTarget);
    OnSnapBeginEvent.Invoke();
    if (instant) {
        Scroll->SetNormalizedPosition({_targetH, _targetV});
        SnapEnd();
    }
}

void ScrollRectSnap::SnapEnd()
{
    if (Scroll)
        Scroll->Inertia = _cachedInertia;
    // Cleared before the events: a listener may start another snap from one of them, and clearing
    // afterwards would cancel it.
    _lerp = false;
    OnSnapEndEvent.Invoke();
    OnDragEndIndexEvent.Invoke(_currentTarget);
    const Platform::RectTransform* content = Content();
    // A page need not have a child behind it when the count was set by hand, so the index is
    // checked before the child is fetched.
    if (OnDragEndEvent.HasSubscribers() && content && _currentTarget >= 0
        && static_cast<std::size_t>(_currentTarget) < content->GetTransform()->ChildCount())
        OnDragEndEvent.Invoke(
            content->GetTransform()->GetChild(static_cast<std::size_t>(_currentTarget))->GetSceneObject());
}

void ScrollRectSnap::OnBeginDrag(Platform::PointerEventData&)
{
    OnDragStartEvent.Invoke();
    if (!Scroll)
        return;
    // A target of -1 means that no snap has happened yet; the nearest page then serves as the
    // start from which a swipe counts.
    if (_currentTarget < 0)
        _currentTarget = FindNearest(Scroll->HorizontalNormalizedPosition(), _points);
    if (const Platform::RectTransform* content = Content())
        _startPosX = content->AnchoredPosition().X;
    // Both clocks restart here: one times the drag for the swipe test, the other times the snap
    // that follows it.
    _swipeTimer = 0.0f;
    _currentSnapTime = 0.0f;
    const Platform::RectTransform* content = Content();
    if (content && static_cast<int>(content->GetTransform()->ChildCount()) != _screens)
        SetScreens();
}

void ScrollRectSnap::OnDrag(Platform::PointerEventData&)
{
    // The drag takes over from a running snap, as LateUpdate leaves the view alone while _lerp is
    // false.
    _lerp = false;
    if (Scroll)
        Scroll->Inertia = _cachedInertia;
}

void ScrollRectSnap::OnEndDrag(Platform::PointerEventData&)
{
    SetScreens();
    if (!Scroll)
        return;
    const Platform::RectTransform* content = Content();
    const float now = content ? content->AnchoredPosition().X : 0.0f;
    // With a Threshold of 60, content dragged from 0 to -80 in 0.2 s gives a difference of 80 and
    // goes to the next page; dragged to 80 it goes to the previous one. A shorter or slower drag
    // falls through to the nearest page.
    if (UseSwipe && std::abs(_startPosX - now) > static_cast<float>(Threshold) && _swipeTimer < 0.3f) {
        if (_startPosX - now > 0.0f)
            NextTarget();
        else
            Snap(std::max(_currentTarget - 1, 0), false);
        return;
    }
    if (Scroll->Horizontal && SnapHorizontaly)
        Snap(FindNearest(Scroll->HorizontalNormalizedPosition(), _points), false);
    if (Scroll->Vertical && SnapVerticaly)
        Snap(FindNearest(Scroll->VerticalNormalizedPosition(), _points), false);
}

void ScrollRectSnap::LateUpdate()
{
    const Platform::FrameHost* host = Platform::FrameHost::Current();
    if (!host)
        return;
    // Advanced before the early return, because a drag has to be timed while no snap is running.
    _swipeTimer += static_cast<float>(host->DeltaTime());
    if (!_lerp || !Scroll)
        return;
    _currentSnapTime += static_cast<float>(host->FixedDeltaTime());
    // A NewSnapTime of 0 or less gives t = 1, which avoids the division and ends the snap on its
    // first frame.
    const float t = NewSnapTime > 0.0f ? _currentSnapTime / NewSnapTime : 1.0f;
    const float k = AnimationCurve ? AnimationCurve(Clamp01(t)) : Clamp01(t);
    const Platform::Vector2 from = Scroll->NormalizedPosition();
    const float f = Clamp01(k);
    // Each frame covers the share f of the distance still left, not of the whole path: from 0 to
    // 1, shares of 0.5 and then 0.6 give 0.5 and then 0.8.
    Platform::Vector2 position{from.X + (_targetH - from.X) * f, from.Y + (_targetV - from.Y) * f};
    const bool arrived = std::abs(position.X - _targetH) < 0.001f;
    // The curve at its end finishes the snap even where the position cannot come close.
    const bool curveDone = k >= 1.0f || t >= 1.0f;
    if (arrived || curveDone)
        position = {_targetH, curveDone ? _targetV : position.Y};
    Scroll->SetNormalizedPosition(position);
    if (arrived || curveDone) {
        // Reset before SnapEnd, whose events may start another snap that needs its clock at 0.
        _currentSnapTime = 0.0f;
        SnapEnd();
    }
}

} // namespace Harrowby

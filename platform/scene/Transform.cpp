/*
 * Converts between local and world space by walking the parent chain, and edits the hierarchy.
 * World values are computed on each call and not stored; the world setters turn their input into
 * local values first. Sibling order lives in the parent's child list or the scene's roots, and
 * each change to it raises the shared change counter.
 */
#include "platform/scene/Transform.hpp"

#include <algorithm>

#include "platform/log/LogSink.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Platform {

Vector3 Transform::TransformPoint(Vector3 point) const
{
    // Scale, then rotation, then translation: with position (1, 0, 0), scale 2 and no rotation,
    // the point (1, 1, 1) becomes (3, 2, 2) in the parent's space.
    Vector3 inParent = _localPosition + LocalRotation().Rotate(Vector3::Scale(_localScale, point));
    return _parent ? _parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const
{
    Vector3 inParent = _parent ? _parent->InverseTransformPoint(point) : point;
    // Undoes the steps of TransformPoint in reverse order, after the ancestors have been undone
    // from the root down.
    return Vector3::InverseScale(LocalRotation().Inverse().Rotate(inParent - _localPosition), _localScale);
}

Vector3 Transform::Position() const
{
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 position)
{
    Change(_localPosition, _parent ? _parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const
{
    Quaternion local = LocalRotation();
    return _parent ? _parent->Rotation() * local : local;
}

void Transform::SetEulerAngles(Vector3 degrees)
{
    Quaternion world = Quaternion::FromEuler(degrees);
    if (!_parent) {
        Change(_localEuler, world.ToEuler());
        return;
    }
    // World rotation is parent times local, so the parent's inverse has to stand on the left.
    SetLocalRotation(_parent->Rotation().Inverse() * world);
}

void Transform::LookAt(Vector3 target, Vector3 up)
{
    SetEulerAngles(Quaternion::LookRotation(target - Position(), up).ToEuler());
}

std::vector<Transform*>& Transform::Siblings() const
{
    return _parent ? _parent->_children : GetSceneObject()->GetScene()._roots;
}

bool Transform::SetParent(Transform* parent)
{
    if (parent == _parent)
        return true;
    auto* object = GetSceneObject();
    if (IsDestroyed() || (parent && parent->IsDestroyed())) {
        LogSink::Write(LogLevel::Error, "Cannot reparent a destroyed scene object");
        return false;
    }
    if (parent && &parent->GetSceneObject()->GetScene() != &object->GetScene()) {
        LogSink::Write(LogLevel::Error, "Cannot move a scene object into another scene");
        return false;
    }
    // A cycle would make every walk up the parents endless. IsChildOf does not count a transform
    // as its own child, hence the separate test.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        LogSink::Write(LogLevel::Error, "Cannot make a scene object a child of itself or of its descendant");
        return false;
    }
    // Siblings() depends on _parent, so the old list must be taken and left before the parent
    // changes.
    auto& oldSiblings = Siblings();
    oldSiblings.erase(std::find(oldSiblings.begin(), oldSiblings.end(), this));
    _parent = parent;
    Siblings().push_back(this);
    ++s_changes;
    // Comes last, so that OnEnable and OnDisable callbacks see the finished hierarchy.
    object->GetScene().RefreshActive(*object);
    return true;
}

Transform* Transform::Find(std::string_view name) const
{
    for (auto* child : _children) {
        if (!child->IsDestroyed() && child->GetSceneObject()->Name() == name)
            return child;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const
{
    for (const Transform* current = _parent; current; current = current->_parent) {
        if (current == ancestor)
            return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const
{
    const auto& siblings = Siblings();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index)
{
    auto& siblings = Siblings();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    siblings.erase(it);
    // The clamp uses the size after removal: SetAsLastSibling among three siblings passes 3, which
    // becomes 2, the end of the remaining two.
    auto place = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(place), this);
    ++s_changes;
}

void Transform::SetAsLastSibling()
{
    SetSiblingIndex(static_cast<int>(Siblings().size()));
}

} // namespace Platform

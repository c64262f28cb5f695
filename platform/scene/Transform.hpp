#pragma once
// The place of a scene object: local position, euler rotation (degrees, applied about Z, then X,
// then Y) and scale relative to the parent, and the object's place in the hierarchy (parent and
// ordered children). Every scene object has exactly one, created with it.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Quaternion.hpp"
#include "platform/scene/Vector.hpp"

namespace Platform {

class Transform final : public Component {
public:
    Transform() { _isTransform = true; }

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position) { Change(_localPosition, position); }
    // The euler angles as they were set.
    Vector3 LocalEulerAngles() const { return _localEuler; }
    void SetLocalEulerAngles(Vector3 degrees) { Change(_localEuler, degrees); }
    Quaternion LocalRotation() const { return Quaternion::FromEuler(_localEuler); }
    void SetLocalRotation(const Quaternion& rotation) { Change(_localEuler, rotation.ToEuler()); }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale) { Change(_localScale, scale); }

    // Grows whenever any transform's local values, parent or sibling order change, so that
    // caches derived from transforms (UI layout) can tell cheaply that nothing moved.
    static std::uint64_t ChangeCount() { return s_changes; }
    static void NoteChange() { ++s_changes; }

    // World space.
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    Vector3 EulerAngles() const { return Rotation().ToEuler(); }
    void SetEulerAngles(Vector3 degrees);
    // Turns the transform so that its +Z axis points at the world point, +Y toward up.
    void LookAt(Vector3 target, Vector3 up = {0.0f, 1.0f, 0.0f});
    // The world directions of the local axes.
    Vector3 Forward() const { return Rotation().Rotate({0.0f, 0.0f, 1.0f}); }
    Vector3 Up() const { return Rotation().Rotate({0.0f, 1.0f, 0.0f}); }
    Vector3 Right() const { return Rotation().Rotate({1.0f, 0.0f, 0.0f}); }
    // A point from this transform's local space to world space, and back.
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;

    // Hierarchy. A null parent makes the object a root of its scene. Local values are kept.
    // Fails (with an error line) for a parent in another scene, a parent below this transform,
    // or a destroyed object; the object goes last among its new siblings.
    Transform* Parent() const { return _parent; }
    bool SetParent(Transform* parent);
    std::size_t ChildCount() const { return _children.size(); }
    // The child at the index, or null when out of range.
    Transform* GetChild(std::size_t index) const { return index < _children.size() ? _children[index] : nullptr; }
    const std::vector<Transform*>& Children() const { return _children; }
    // The direct child of that name, or null.
    Transform* Find(std::string_view name) const;
    bool IsChildOf(const Transform* ancestor) const;

    // Place among the siblings (the scene's roots for a root), 0 first. Out-of-range indexes
    // are clamped.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

private:
    friend class Scene;
    std::vector<Transform*>& Siblings() const;
    void Change(Vector3& field, Vector3 value)
    {
        if (field == value)
            return;
        field = value;
        ++s_changes;
    }

    static inline std::uint64_t s_changes = 0;

    Vector3 _localPosition;
    Vector3 _localEuler;
    Vector3 _localScale = Vector3::One();
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
};

} // namespace Platform

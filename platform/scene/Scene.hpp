#pragma once
// The scene: owns every scene object, keeps the ordered root objects and the update order of
// components, runs the component phases of a frame and frees destroyed objects. The frame host
// owns one scene and calls its phases; the scene starts component tasks on the host's scheduler.
//
// Drawing is not done here. A renderer walks Roots() and the transforms' children in sibling
// order and reads the components it knows (cameras, UI rectangles, canvas groups and renderers).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/Ref.hpp"

namespace Platform {

class Component;
class SceneObject;
class TaskScheduler;
class Transform;

class Scene {
public:
    explicit Scene(TaskScheduler& tasks);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Destroys every object (their OnDisable/OnDestroy run).
    ~Scene();

    // A new, active scene object, last among the parent's children (or the roots).
    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    // The root transforms in sibling order.
    const std::vector<Transform*>& Roots() const { return _roots; }
    // The first object of that name that is not destroyed, depth first from the roots.
    SceneObject* Find(std::string_view name) const;
    // Objects not yet freed, destroyed ones included.
    std::size_t ObjectCount() const { return _objects.size(); }
    TaskScheduler& Tasks() const { return _tasks; }

    // A scene change: destroys (deferred) every root object not marked to survive it.
    void UnloadScene();

    // Frame phases.
    void RunFixedUpdate();
    void RunStart();
    void RunUpdate();
    void RunLateUpdate();
    // Frees what was destroyed (repeatedly, while OnDestroy callbacks destroy more).
    void FlushDestroys();
    // While a frame runs, DestroyImmediate frees memory only at the frame's end.
    void SetInFrame(bool inFrame) { _inFrame = inFrame; }

private:
    friend class Component;
    friend class SceneObject;
    friend class Transform;

    struct Pending {
        Object* Target;
        std::weak_ptr<const Detail::LifeState> Life;
        bool IsObject;
    };

    bool DefersFree() const { return _inFrame || _iterating > 0 || _flushing; }
    void Register(Component& component);
    void RefreshActive(SceneObject& object);
    void RefreshComponent(Component& component);
    void DestroyObject(SceneObject& object, bool immediate);
    void DestroyComponent(Component& component, bool immediate);
    void MarkDestroyed(SceneObject& object);
    void TearDown(SceneObject& object);
    void TearDown(Component& component);
    void Free(SceneObject& object);
    void Free(Component& component);
    void Unregister(Component& component);
    void Compact();
    void NoteRunnable(const Component& component);
    template <class Callback> void Invoke(Component& component, Callback callback, const char* what);
    // Runs a frame phase on every started, enabled, living component registered before it began.
    template <class Callback> void RunOnStartedComponents(Callback callback, const char* what, std::uint8_t phase);

    TaskScheduler& _tasks;
    std::unordered_map<const SceneObject*, std::unique_ptr<SceneObject>> _objects;
    std::vector<Transform*> _roots;
    // Components other than transforms, in the order they were added; freed ones leave a null
    // until the next compaction.
    std::vector<Component*> _components;
    // Per entry of _components: the phases it may still do something in (Component::PHASE_*).
    // A class seen to keep a phase's no-op is left out of that phase for all its components, and
    // each phase walks a list of the entries that may do something in it (rebuilt when stale).
    std::vector<std::uint8_t> _phases;
    // Per entry of _components: 1 while it is live and started, kept by NoteRunnable at every
    // change of either; only those are in the walks.
    std::vector<std::uint8_t> _runnable;
    // Counts the entries that became live and started, so that a walk sees one joining during it.
    std::uint64_t _runnableJoins = 0;
    std::vector<std::size_t> _walks[3];
    bool _walksStale[3] = {true, true, true};
    std::unordered_map<std::type_index, std::uint8_t> _unusedPhasesOfClass;
    std::size_t _freedSlots = 0;
    std::vector<Ref<Component>> _startQueue;
    // The children lists RefreshActive walks, one per depth of the walk (callbacks may start a
    // nested walk), kept between walks so that showing and hiding objects allocates nothing.
    std::vector<std::vector<Transform*>> _refreshChildren;
    std::size_t _refreshDepth = 0;
    std::vector<Pending> _pending;
    bool _inFrame = false;
    bool _flushing = false;
    int _iterating = 0;
};

} // namespace Platform

#pragma once
// A component: behaviour attached to a scene object. Derive from it and override the life-cycle
// callbacks, which the scene calls on the main thread:
//
//   Awake       once, when the component is added to an object that is active in the hierarchy,
//               or else when the object first becomes active in the hierarchy;
//   OnEnable    each time it becomes enabled on an active object (first right after Awake);
//   Start       once, in the Start phase of the first frame in which it is enabled and active;
//   FixedUpdate in each fixed step, Update and LateUpdate (after the frame's tasks) in each frame,
//               while started, enabled and active;
//   OnDisable   each time it stops being enabled on an active object (also before OnDestroy);
//   OnDestroy   once, when the scene frees a component that had its Awake.
//   OnObjectDestroying  when Destroy is called on the component's own object, before anything
//               counts as gone (so that it can move children it wants to keep elsewhere).
//
// Destroy is deferred: the component counts as gone at once (its Ref handles answer null, it
// gets no more callbacks but the two above, and its tasks stop at once) and is freed at the end
// of the frame. An exception escaping a callback is logged and does not stop the frame.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Object.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tasks/TaskHandle.hpp"
#include "platform/tasks/TaskList.hpp"

namespace Platform {

class Scene;
class SceneObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    // The scene object this component is on (set before Awake).
    Platform::SceneObject* GetSceneObject() const { return _sceneObject; }
    Platform::Transform* GetTransform() const;
    // The scene object's name.
    const std::string& Name() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const { return _live && !IsDestroyed(); }
    bool HasStarted() const { return _started; }

    // The first component of type T on the same scene object that is not destroyed, or null.
    template <class T> T* GetComponent() const
    {
        for (const auto& component : SiblingComponents()) {
            if (component->IsDestroyed())
                continue;
            if (auto* typed = dynamic_cast<T*>(component.get()))
                return typed;
        }
        return nullptr;
    }

    // Starts a frame-stepped task on this component; its first step runs before this returns.
    // A destroyed component starts nothing: it logs an error and answers an empty handle.
    TaskHandle StartTask(Task task);
    void StopAllTasks() { _tasks.StopAll(); }
    std::size_t RunningTaskCount() const { return _tasks.Count(); }

    // Deferred destroy (see above). The transform cannot be destroyed apart from its object.
    void Destroy();
    // Tears the component down at once; outside a frame it is also freed at once.
    void DestroyImmediate();

protected:
    virtual void Awake() { }
    virtual void OnEnable() { }
    virtual void Start() { }
    // A component whose class keeps these as they are is left out of the phase from its first
    // call on (the scene walks only the components that do something in a phase).
    virtual void FixedUpdate() { _phasesUnused |= PHASE_FIXED_UPDATE; }
    virtual void Update() { _phasesUnused |= PHASE_UPDATE; }
    virtual void LateUpdate() { _phasesUnused |= PHASE_LATE_UPDATE; }
    virtual void OnDisable() { }
    virtual void OnDestroy() { }
    virtual void OnObjectDestroying() { }

private:
    friend class Scene;
    friend class SceneObject;
    friend class Transform;

    const std::vector<std::unique_ptr<Component>>& SiblingComponents() const;

    Platform::SceneObject* _sceneObject = nullptr;
    bool _enabled = true;
    bool _isTransform = false;
    bool _awoken = false; // Awake was called
    bool _live = false; // OnEnable was called without a matching OnDisable
    bool _started = false;
    bool _tornDown = false; // OnDisable/OnDestroy of the destruction ran
    std::size_t _sceneIndex = 0; // place in the scene's update list
    static constexpr std::uint8_t PHASE_FIXED_UPDATE = 1;
    static constexpr std::uint8_t PHASE_UPDATE = 2;
    static constexpr std::uint8_t PHASE_LATE_UPDATE = 4;
    std::uint8_t _phasesUnused = 0; // the phases whose no-op above ran
    TaskList _tasks;
};

} // namespace Platform

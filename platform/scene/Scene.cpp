/*
 * Owns the scene objects and drives their components through the life cycle, from Awake to the
 * freeing of memory. Registered components sit in parallel arrays, and each phase walks a cached
 * list of indexes into them, rebuilt when marked stale. Activity changes end in RefreshComponent,
 * which compares the wanted state with the one last announced and calls OnEnable or OnDisable.
 * Destruction goes in three steps: mark, tear down with callbacks, then free. FlushDestroys does
 * the last two for whatever is pending, and only while no phase is iterating, since freeing and
 * compacting would upset the indexes in use.
 */
#include "platform/scene/Scene.hpp"

#include <algorithm>
#include <exception>
#include <string>
#include <typeinfo>

#include "platform/log/LogSink.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Platform {

Scene::Scene(TaskScheduler& tasks)
    : _tasks(tasks)
{ }

Scene::~Scene()
{
    // Everything goes, survivors included; the callbacks still run.
    auto roots = _roots;
    // All roots are marked before the first callback runs, so no OnDestroy can reach another
    // object of the scene through a Ref. The copy is needed because freeing a root shortens
    // _roots.
    for (auto* root : roots)
        MarkDestroyed(*root->GetSceneObject());
    // An object that was already pending may be listed twice; the flush skips the second entry
    // because its life record has expired.
    for (auto* root : roots)
        _pending.push_back({root->GetSceneObject(), root->GetSceneObject()->Life(), true});
    _inFrame = false;
    FlushDestroys();
    // Objects made by OnDestroy callbacks during the flush.
    while (!_roots.empty()) {
        auto* object = _roots.front()->GetSceneObject();
        MarkDestroyed(*object);
        TearDown(*object);
        Free(*object);
    }
}

SceneObject* Scene::CreateObject(std::string name, Transform* parent)
{
    if (parent && (parent->IsDestroyed() || &parent->GetSceneObject()->GetScene() != this)) {
        LogSink::Write(
            LogLevel::Error, "Cannot create a scene object under a destroyed parent or one of another scene");
        return nullptr;
    }
    std::unique_ptr<SceneObject> owned(new SceneObject(*this, std::move(name)));
    SceneObject* object = owned.get();
    _objects.emplace(object, std::move(owned));
    auto& transform = object->GetTransform();
    transform._parent = parent;
    // Siblings depends on the parent, so _parent must be set first; a null parent puts the
    // transform among the roots.
    transform.Siblings().push_back(&transform);
    Transform::NoteChange();
    object->_activeInHierarchy = !parent || parent->GetSceneObject()->ActiveInHierarchy();
    return object;
}

SceneObject* Scene::Find(std::string_view name) const
{
    // Depth first in sibling order, inactive objects included. Pushing in reverse makes the first
    // sibling come off the stack first: roots A and B with C under A are visited as A, C, B. A
    // destroyed object hides its whole subtree.
    std::vector<Transform*> stack(_roots.rbegin(), _roots.rend());
    while (!stack.empty()) {
        Transform* current = stack.back();
        stack.pop_back();
        if (current->IsDestroyed())
            continue;
        if (current->GetSceneObject()->Name() == name)
            return current->GetSceneObject();
        stack.insert(stack.end(), current->_children.rbegin(), current->_children.rend());
    }
    return nullptr;
}

void Scene::UnloadScene()
{
    // Destroy runs OnObjectDestroying, which may move children and so change _roots; hence the
    // copy. Only a root's survival flag counts, whatever its children say.
    auto roots = _roots;
    for (auto* root : roots) {
        auto* object = root->GetSceneObject();
        if (!object->SurvivesSceneChange())
            object->Destroy();
    }
}

// Callbacks run through here so that nothing they throw passes into the scene's loops; the callers
// can therefore lower _iterating or _refreshDepth afterwards without a guard.
template <class Callback> void Scene::Invoke(Component& component, Callback callback, const char* what)
{
    try {
        callback(component);
    } catch (const std::exception& error) {
        LogSink::Write(LogLevel::Exception,
            std::string(what) + " of a component on '" + component.Name() + "' failed: " + error.what());
    } catch (...) {
        LogSink::Write(LogLevel::Exception, std::string(what) + " of a component on '" + component.Name() + "' failed");
    }
}

void Scene::Register(Component& component)
{
    // The index is shared by _components, _phases and _runnable, which must grow, shrink and move
    // together.
    component._sceneIndex = _components.size();
    _components.push_back(&component);
    // Starts with all three phase bits and drops those its class is known not to use. For a class
    // found to use only Update, the known bits are 1 + 4 = 5, and 7 & ~5 leaves 2.
    std::uint8_t phases = Component::PHASE_FIXED_UPDATE | Component::PHASE_UPDATE | Component::PHASE_LATE_UPDATE;
    if (auto known = _unusedPhasesOfClass.find(std::type_index(typeid(component))); known != _unusedPhasesOfClass.end())
        phases &= static_cast<std::uint8_t>(~known->second);
    _phases.push_back(phases);
    _runnable.push_back(component._live && component._started ? 1 : 0);
    for (bool& stale : _walksStale)
        stale = true;
    // Comes last because Awake and OnEnable may run in it and NoteRunnable needs the entry in
    // place.
    RefreshComponent(component);
}

void Scene::RefreshActive(SceneObject& object)
{
    if (object.IsDestroyed())
        return;
    auto* parent = object.GetTransform().Parent();
    // Reads the parent's cached state, so a parent must be refreshed before its children; the
    // recursion keeps that order.
    object._activeInHierarchy = object._activeSelf && (!parent || parent->GetSceneObject()->_activeInHierarchy);
    // Callbacks may add components or children; index and copy accordingly.
    for (std::size_t i = 1; i < object._components.size(); ++i)
        RefreshComponent(*object._components[i]);
    // The walk goes over a copy held in a list kept for its depth, read by index: a nested walk
    // may add depths and move the lists.
    const std::size_t depth = _refreshDepth;
    if (_refreshChildren.size() <= depth)
        _refreshChildren.resize(depth + 1);
    _refreshChildren[depth].assign(object.GetTransform()._children.begin(), object.GetTransform()._children.end());
    // Raised only around the recursion, so that a child's walk fills the next list and leaves this
    // one intact.
    ++_refreshDepth;
    for (std::size_t i = 0; i < _refreshChildren[depth].size(); ++i)
        RefreshActive(*_refreshChildren[depth][i]->GetSceneObject());
    --_refreshDepth;
}

void Scene::NoteRunnable(const Component& component)
{
    const std::size_t i = component._sceneIndex;
    // A component without a slot, or whose slot now belongs to another, is ignored.
    if (i >= _components.size() || _components[i] != &component)
        return;
    const std::uint8_t runnable = component._live && component._started ? 1 : 0;
    if (_runnable[i] == runnable)
        return;
    _runnable[i] = runnable;
    // Only joins are counted. A component that drops out needs no rescan, since a walk checks
    // _runnable again before each call.
    if (runnable)
        ++_runnableJoins;
    for (bool& stale : _walksStale)
        stale = true;
}

// Brings one component in line with its flags and its object's state; calling it again without a
// change does nothing. Awake depends only on the object being active, so a disabled component gets
// it too, but no OnEnable.
void Scene::RefreshComponent(Component& component)
{
    if (component._isTransform || component.IsDestroyed() || component._tornDown)
        return;
    auto& object = *component._sceneObject;
    if (object._activeInHierarchy && !component._awoken) {
        // Set before the call, so that a refresh caused from within Awake doesn't run it a second
        // time.
        component._awoken = true;
        Invoke(
            component, [](Component& c) { c.Awake(); }, "Awake");
    }
    // Awake may have destroyed this component, which must then not be enabled.
    if (component.IsDestroyed() || component._tornDown)
        return;
    bool live = component._awoken && component._enabled && object._activeInHierarchy;
    if (live && !component._live) {
        // Set before OnEnable: if that callback disables the component, the nested refresh sees it
        // as live and sends the matching OnDisable.
        component._live = true;
        NoteRunnable(component);
        // Enabling, disabling and enabling again before the Start phase queues it twice; RunStart
        // skips the second entry by _started.
        if (!component._started)
            _startQueue.emplace_back(&component);
        Invoke(
            component, [](Component& c) { c.OnEnable(); }, "OnEnable");
    } else if (!live && component._live) {
        component._live = false;
        NoteRunnable(component);
        Invoke(
            component, [](Component& c) { c.OnDisable(); }, "OnDisable");
    }
}

void Scene::RunFixedUpdate()
{
    RunOnStartedComponents([](Component& c) { c.FixedUpdate(); }, "FixedUpdate", Component::PHASE_FIXED_UPDATE);
}

void Scene::RunStart()
{
    // Holds off FlushDestroys, so that a component destroyed by a Start stays in memory until the
    // phase is over.
    ++_iterating;
    // Components that become enabled during this phase start in it as well.
    for (std::size_t i = 0; i < _startQueue.size(); ++i) {
        Component* component = _startQueue[i].Get();
        if (!component || component->_started || !component->_live)
            continue; // a disabled one is queued again when it is enabled
        // Set before Start, so a Start that throws is not tried again.
        component->_started = true;
        NoteRunnable(*component);
        Invoke(
            *component, [](Component& c) { c.Start(); }, "Start");
    }
    _startQueue.clear();
    --_iterating;
}

void Scene::RunUpdate()
{
    RunOnStartedComponents([](Component& c) { c.Update(); }, "Update", Component::PHASE_UPDATE);
}

void Scene::RunLateUpdate()
{
    RunOnStartedComponents([](Component& c) { c.LateUpdate(); }, "LateUpdate", Component::PHASE_LATE_UPDATE);
}

template <class Callback> void Scene::RunOnStartedComponents(Callback callback, const char* what, std::uint8_t phase)
{
    const int slot = phase == Component::PHASE_FIXED_UPDATE ? 0 : phase == Component::PHASE_UPDATE ? 1 : 2;
    std::vector<std::size_t>& walk = _walks[slot];
    // The walk lists the entries that may do something in the phase and are live and started
    // (rebuilt when any of that changes), so the many inactive components cost nothing per phase.
    if (_walksStale[slot]) {
        walk.clear();
        for (std::size_t i = 0; i < _phases.size(); ++i)
            if ((_phases[i] & phase) && _runnable[i])
                walk.push_back(i);
        _walksStale[slot] = false;
    }
    ++_iterating;
    // Components added during the phase wait for the next frame (they are past the limit).
    const std::size_t limit = _components.size();
    const std::uint64_t joins = _runnableJoins;
    bool learned = false;
    // The walk is a snapshot, so each entry is checked again: an earlier callback may have
    // disabled or destroyed the component.
    auto visit = [&](std::size_t i) {
        if (!(_phases[i] & phase) || !_runnable[i])
            return;
        Component* component = _components[i];
        if (component && component->_started && component->_live && !component->IsDestroyed()) {
            Invoke(*component, callback, what);
            // Its class does nothing in this phase: later walks pass it, and its kind, by.
            if (component->_phasesUnused & phase) {
                _phases[i] &= static_cast<std::uint8_t>(~phase);
                _unusedPhasesOfClass[std::type_index(typeid(*component))] |= phase;
                learned = true;
            }
        }
    };
    for (std::size_t k = 0; k < walk.size(); ++k) {
        const std::size_t i = walk[k];
        visit(i);
        // Example: the walk is 0, 3, 5 and entry 0 enables entry 2, which had started before. The
        // walk is dropped and entries 1 up to the limit are visited, so 2, 3 and 5 run in order.
        // An entry before the current one waits for the next run of the phase.
        if (_runnableJoins != joins) {
            // A component became live again during the phase: it runs in it when it comes after
            // this one, so the rest of the phase looks at every entry in order.
            for (std::size_t j = i + 1; j < limit; ++j)
                visit(j);
            break;
        }
    }
    --_iterating;
    // What one instance taught is applied to the other entries of its class, so they leave the
    // walk without being called first.
    if (learned) {
        for (std::size_t i = 0; i < limit && i < _phases.size(); ++i) {
            if (!(_phases[i] & phase) || !_components[i])
                continue;
            auto known = _unusedPhasesOfClass.find(std::type_index(typeid(*_components[i])));
            if (known != _unusedPhasesOfClass.end() && (known->second & phase))
                _phases[i] &= static_cast<std::uint8_t>(~phase);
        }
        _walksStale[slot] = true;
    }
}

// Marks the subtree and stops its tasks but runs no life-cycle callback and frees nothing. A child
// that is already marked is passed over with everything below it.
void Scene::MarkDestroyed(SceneObject& object)
{
    if (object.IsDestroyed())
        return;
    object.Object::MarkDestroyed();
    for (auto& component : object._components) {
        component->Object::MarkDestroyed();
        component->_tasks.StopAll();
    }
    auto children = object.GetTransform()._children;
    for (auto* child : children)
        MarkDestroyed(*child->GetSceneObject());
}

void Scene::DestroyObject(SceneObject& object, bool immediate)
{
    if (!object.IsDestroyed()) {
        // Its components hear of it first, while everything still lives.
        for (std::size_t i = 1; i < object._components.size(); ++i) {
            Component& component = *object._components[i];
            if (!component.IsDestroyed() && component._awoken)
                Invoke(
                    component, [](Component& c) { c.OnObjectDestroying(); }, "OnObjectDestroying");
        }
    }
    // Asked again because an OnObjectDestroying callback may itself have destroyed the object,
    // which would then be queued twice. Only the top object is queued; its children are freed with
    // it.
    if (!object.IsDestroyed()) {
        MarkDestroyed(object);
        _pending.push_back({&object, object.Life(), true});
    }
    if (!immediate)
        return;
    TearDown(object);
    // When freeing is deferred, the pending entry does it at the next flush. Otherwise the object
    // goes now, and that entry is skipped later as expired.
    if (!DefersFree()) {
        _flushing = true;
        Free(object);
        _flushing = false;
    }
}

void Scene::DestroyComponent(Component& component, bool immediate)
{
    if (component._isTransform) {
        LogSink::Write(LogLevel::Error, "A transform cannot be destroyed; destroy its scene object instead");
        return;
    }
    if (!component.IsDestroyed()) {
        component.Object::MarkDestroyed();
        component._tasks.StopAll();
        ++component._sceneObject->_componentsVersion;
        _pending.push_back({&component, component.Life(), false});
    }
    if (!immediate)
        return;
    TearDown(component);
    if (!DefersFree()) {
        // Keeps a FlushDestroys called from a destructor from starting in the middle of this free.
        _flushing = true;
        Free(component);
        _flushing = false;
    }
}

void Scene::TearDown(Component& component)
{
    if (component._tornDown)
        return;
    // Set first, so OnDisable and OnDestroy run at most once even if a callback destroys the
    // component again. They run here rather than in the destructor, where overrides of the derived
    // class could no longer be reached.
    component._tornDown = true;
    component._tasks.StopAll();
    if (component._live) {
        component._live = false;
        NoteRunnable(component);
        Invoke(
            component, [](Component& c) { c.OnDisable(); }, "OnDisable");
    }
    if (component._awoken)
        Invoke(
            component, [](Component& c) { c.OnDestroy(); }, "OnDestroy");
}

void Scene::TearDown(SceneObject& object)
{
    // Read by index because a callback may add components to the object. Parents are torn down
    // before their children.
    for (std::size_t i = 0; i < object._components.size(); ++i)
        TearDown(*object._components[i]);
    auto children = object.GetTransform()._children;
    for (auto* child : children)
        TearDown(*child->GetSceneObject());
}

void Scene::Unregister(Component& component)
{
    if (component._isTransform)
        return;
    if (component._sceneIndex < _components.size() && _components[component._sceneIndex] == &component) {
        // The slot is emptied, not erased, so the indexes held by other components and by the
        // walks stay right until Compact.
        _components[component._sceneIndex] = nullptr;
        _runnable[component._sceneIndex] = 0;
        ++_freedSlots;
    }
}

void Scene::Free(Component& component)
{
    // Only called for components already torn down.
    Unregister(component);
    // Taken now, because the erase below ends the component's life.
    SceneObject* object = component._sceneObject;
    auto& list = object->_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& owned) { return owned.get() == &component; });
    ++object->_componentsVersion;
    if (it != list.end())
        list.erase(it); // frees the component
}

void Scene::Free(SceneObject& object)
{
    // Each child removes itself from the live list when freed, so the loop needs a copy. Children
    // must be freed explicitly: the scene's map owns them, not their parent.
    auto children = object.GetTransform()._children;
    for (auto* child : children)
        Free(*child->GetSceneObject());
    auto& transform = object.GetTransform();
    // Must be looked up before _parent is cleared, or the search would run in the wrong list.
    auto& siblings = transform.Siblings();
    siblings.erase(std::find(siblings.begin(), siblings.end(), &transform));
    transform._parent = nullptr;
    Transform::NoteChange();
    for (auto& component : object._components)
        Unregister(*component);
    _objects.erase(&object);
}

void Scene::FlushDestroys()
{
    if (_iterating > 0 || _flushing)
        return;
    _flushing = true;
    while (!_pending.empty()) {
        // Callbacks may destroy more while the batch runs; those land in the emptied _pending and
        // are taken by the next round, until none are left.
        auto batch = std::exchange(_pending, {});
        for (auto& pending : batch) {
            if (pending.Life.expired())
                continue; // freed with an object above it
            if (pending.IsObject) {
                auto& object = static_cast<SceneObject&>(*pending.Target);
                TearDown(object);
                // The callbacks may already have freed the target, for example by an immediate
                // destroy, so its life is checked once more.
                if (!pending.Life.expired())
                    Free(object);
            } else {
                auto& component = static_cast<Component&>(*pending.Target);
                TearDown(component);
                if (!pending.Life.expired())
                    Free(component);
            }
        }
    }
    _flushing = false;
    Compact();
}

void Scene::Compact()
{
    if (_freedSlots == 0)
        return;
    // Moves the kept entries down in order, so components still run in the order they were
    // registered. A, empty, C becomes A, C, and C's index goes from 2 to 1.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _components.size(); ++i) {
        if (!_components[i])
            continue;
        _components[kept] = _components[i];
        _phases[kept] = _phases[i];
        _runnable[kept] = _runnable[i];
        _components[kept]->_sceneIndex = kept;
        ++kept;
    }
    _components.resize(kept);
    _phases.resize(kept);
    _runnable.resize(kept);
    // The walks hold the old indexes and must be rebuilt before their next use.
    for (bool& stale : _walksStale)
        stale = true;
    _freedSlots = 0;
}

} // namespace Platform

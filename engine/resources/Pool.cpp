/*
 * Builds copies of a template ahead of need, lends them out and takes them back. The constructor
 * fills the pool; after that Get and Return move objects out of and into the free list, while a
 * map keyed by instance id remembers which objects were prepared. That map decides what Return
 * does: a known id is parked for reuse, an unknown one is destroyed. The saver at the end walks a
 * scene subtree and warns pooled objects before their ancestor disappears.
 */
#include "engine/resources/Pool.hpp"

#include <algorithm>

#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Harrowby {
namespace {

IPoolObject* FindPoolObject(Platform::SceneObject& object)
{
    for (const auto& component : object.Components()) {
        if (component->IsDestroyed())
            continue;
        if (auto* pooled = dynamic_cast<IPoolObject*>(component.get()))
            return pooled;
    }
    return nullptr;
}

} // namespace

Pool::Pool(std::string poolName, Platform::Transform* poolParent, int poolObjectsCount,
    std::shared_ptr<const SceneObjectTemplate> objectTemplate)
    : _poolName(std::move(poolName))
{
    // Leaving here keeps IsInitialized false, which PoolsManager checks before it returns an
    // object to the pool.
    if (!objectTemplate) {
        Error("The pool's template is missing");
        return;
    }
    _poolObjectsCount = poolObjectsCount;
    _parent = poolParent;
    _template = std::move(objectTemplate);
    IsInitialized = Fill();
}

void Pool::Error(std::string_view text) const
{
    Log::Error("!- POOL (" + _poolName + "):" + std::string(text));
}

void Pool::Info(std::string_view text) const
{
    Log::Info("!- POOL (" + _poolName + "):" + std::string(text));
}

// IPoolObject is not derived from Component, so this is a cross-cast that needs the runtime type;
// it gives null for an object that is no component.
Platform::Component* Pool::AsComponent(IPoolObject* obj)
{
    return dynamic_cast<Platform::Component*>(obj);
}

// Stops at the first failure and keeps the objects built so far. With a count of 3 and no failure,
// the pool ends with 3 free objects, 3 map entries and a whole count of 3.
bool Pool::Fill()
{
    Info("initializing pool system");
    for (int i = 0; i < _poolObjectsCount; ++i) {
        IPoolObject* obj = CreateObject(_parent.Get());
        if (!obj) {
            Error("Pool wrongly initialized, object after instantiate is null");
            return false;
        }
        if (std::find(_freeObjects.begin(), _freeObjects.end(), obj) != _freeObjects.end()) {
            Error("Pool wrongly initialized, object can't be added to _freeObjects pool");
            Destroy(obj);
            return false;
        }
        _freeObjects.push_back(obj);
        _preparedObjects[obj->GetInstanceID()] = AsComponent(obj);
    }
    return true;
}

IPoolObject* Pool::CreateObject(Platform::Transform* parent)
{
    // A null parent falls back to the pool's own parent.
    Platform::SceneObject* copy = _template ? _template->Create(parent ? parent : _parent.Get()) : nullptr;
    if (!copy) {
        Error("Instantioned object is null");
        return nullptr;
    }
    IPoolObject* obj = FindPoolObject(*copy);
    if (!obj) {
        // A copy that cannot be pooled is of no use: it goes at once.
        Error("Can't find component that implement IPoolObject");
        copy->Destroy();
        return nullptr;
    }
    // Counts a copy once it is known to be poolable, whether prepared or extra; Destroy takes it
    // off again.
    ++_currentAmountInUse;
    return obj;
}

IPoolObject* Pool::Get()
{
    // Objects destroyed from outside are no longer free.
    std::erase_if(_freeObjects, [this](IPoolObject* obj) {
        auto found = _preparedObjects.find(obj->GetInstanceID());
        return found == _preparedObjects.end() || found->second.IsGone();
    });
    // Taking from the front while Return appends at the back reuses objects in turn, the
    // longest-free one first.
    if (!_freeObjects.empty()) {
        IPoolObject* obj = _freeObjects.front();
        _freeObjects.erase(_freeObjects.begin());
        obj->OnTakenFromPool();
        return obj;
    }
    // The extra object is not entered in _preparedObjects, which is how Return later recognises
    // it. In a pool of 3, a fourth Get without returns raises the whole count to 4, and returning
    // that object brings it back to 3.
    return CreateObject(_parent.Get());
}

bool Pool::Return(IPoolObject* obj)
{
    if (!obj) {
        Error("Cannot return null object");
        return false;
    }
    auto found = _preparedObjects.find(obj->GetInstanceID());
    if (found == _preparedObjects.end()) {
        Info("Didn't find object by instance id in pool. DESTROING, it can be additional object");
        Destroy(obj);
        return true;
    }
    obj->OnReturnedToPool();
    SetParent(obj, _parent.Get(), true);
    // The linear search keeps an object from being listed twice, which would let Get hand it to
    // two callers.
    if (std::find(_freeObjects.begin(), _freeObjects.end(), obj) != _freeObjects.end()) {
        Error("Object was already in pool of free objects!");
        return false;
    }
    _freeObjects.push_back(obj);
    return true;
}

void Pool::SetParent(IPoolObject* poolObj, Platform::Transform* parent, bool worldPositionStays)
{
    Platform::Component* component = AsComponent(poolObj);
    if (!component) {
        Error("Pooled object is not a scene component");
        return;
    }
    Platform::Transform* transform = component->GetTransform();
    if (!transform) {
        Error("Pooled object has no scene node");
        return;
    }
    // The world position is read before the parent changes so that it can be restored afterwards;
    // rotation and scale are not restored here.
    const Platform::Vector3 world = transform->Position();
    transform->SetParent(parent);
    if (worldPositionStays)
        transform->SetPosition(world);
}

void Pool::Destroy(IPoolObject* obj)
{
    Platform::Component* component = AsComponent(obj);
    if (!component) {
        Error("Pooled object is not a scene component");
        return;
    }
    if (!component->GetSceneObject()) {
        Error("Pooled object has no scene object");
        return;
    }
    // The bookkeeping is cleared while obj can still answer its id, before its scene object is
    // destroyed. For an extra object both erasures find nothing and do no harm.
    _preparedObjects.erase(obj->GetInstanceID());
    std::erase(_freeObjects, obj);
    component->GetSceneObject()->Destroy();
    --_currentAmountInUse;
}

PoolsManager::PoolsManager(Platform::Transform* parent)
    : _poolsParent(parent)
{
    IsInitialized = true;
}

int PoolsManager::GetPoolsCount() const
{
    int count = 0;
    // Sums over kinds, so two names under one kind and one under another give 3.
    for (const auto& [kind, pools] : _pools)
        count += static_cast<int>(pools.size());
    return count;
}

// Touches no pool's lists or count; ReturnToPool uses it when the manager or the named pool is not
// usable.
void PoolsManager::Destroy(IPoolObject* obj)
{
    auto* component = dynamic_cast<Platform::Component*>(obj);
    if (!component) {
        Log::Error("POOL MANAGER: the object to destroy is not a scene component");
        return;
    }
    if (!component->GetSceneObject()) {
        Log::Error("POOL MANAGER: the object to destroy has no scene object");
        return;
    }
    component->GetSceneObject()->Destroy();
}

void PoolObjectsSaver::Collect(std::vector<IPoolObject*>& out) const
{
    // A lambda cannot name itself, so it receives itself as an argument to recurse.
    auto visit = [&](auto& self, const Platform::Transform& node) -> void {
        for (const Platform::Transform* child : node.Children()) {
            if (child->IsDestroyed())
                continue;
            if (IPoolObject* pooled = FindPoolObject(*child->GetSceneObject()))
                out.push_back(pooled);
            else
                self(self, *child);
        }
    };
    visit(visit, *GetTransform());
}

void PoolObjectsSaver::OnObjectDestroying()
{
    components.clear();
    // Collecting ends before the first notification because a handler may send its object back to
    // a pool, and that reparenting would change the child lists being walked.
    Collect(components);
    for (IPoolObject* pooled : components)
        pooled->OnParentIsAboutToDestroy();
    components.clear();
}

} // namespace Harrowby

#pragma once
// Object pools: objects built ahead from one template and reused.
//
//   Pool          prepares a fixed number of objects under a parent; Get hands out a free one (or
//                 builds an extra one when none is free), Return takes a prepared one back and
//                 destroys an extra one;
//   PoolsManager  keeps pools by component kind and name;
//   PoolObjectsSaver  warns the pooled objects below it before its object is destroyed, so that
//                 they can go back to their pool first.
//
// A pooled object is a component implementing IPoolObject on the template's root object; a built
// copy without one is destroyed (an error line says so). Messages read
// "!- POOL (<name>):<text>".
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/resources/SceneObjectTemplate.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace Platform {
class Transform;
}

namespace Harrowby {

class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    virtual void OnReturnedToPool() = 0;
    virtual void OnTakenFromPool() = 0;
    virtual void OnParentIsAboutToDestroy() = 0;
    // Unique per live object (a component answers its InstanceId).
    virtual int GetInstanceID() const = 0;
};

class Pool {
public:
    Pool(std::string poolName, Platform::Transform* poolParent, int poolObjectsCount,
        std::shared_ptr<const SceneObjectTemplate> objectTemplate);
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // A free prepared object (its OnTakenFromPool runs), else a new extra one (without the call).
    IPoolObject* Get();
    // A prepared object goes back under the pool's parent; an extra (unknown) one is destroyed.
    bool Return(IPoolObject* obj);
    void SetParent(IPoolObject* poolObj, Platform::Transform* parent, bool worldPositionStays);
    void Destroy(IPoolObject* obj);
    int FreeObjectsCount() const { return static_cast<int>(_freeObjects.size()); }
    // The live objects this pool made (prepared and extra).
    int WholeCount() const { return _currentAmountInUse; }
    bool IsInitialized = false;

private:
    bool Fill();
    IPoolObject* CreateObject(Platform::Transform* parent);
    void Error(std::string_view text) const;
    void Info(std::string_view text) const;
    static Platform::Component* AsComponent(IPoolObject* obj);

    std::string _poolName;
    int _poolObjectsCount = 0;
    std::shared_ptr<const SceneObjectTemplate> _template;
    // Free prepared objects, the oldest first.
    std::vector<IPoolObject*> _freeObjects;
    std::map<int, Platform::Ref<Platform::Component>> _preparedObjects;
    Platform::Ref<Platform::Transform> _parent;
    int _currentAmountInUse = 0;
};

class PoolsManager {
public:
    explicit PoolsManager(Platform::Transform* parent);

    template <class T>
    bool InitializePool(
        const std::string& poolName, std::shared_ptr<const SceneObjectTemplate> objectTemplate, int poolCapacity)
    {
        if (!IsInitialized) {
            Log::Error("POOL MANAGER: Can't initialize pool because Pools Manager was not initialized correctly "
                + std::string(typeid(T).name()));
            return false;
        }
        auto pool = std::make_unique<Pool>(poolName, _poolsParent.Get(), poolCapacity, std::move(objectTemplate));
        const bool initialized = pool->IsInitialized;
        _pools[typeid(T)][poolName] = std::move(pool);
        return initialized;
    }

    template <class T> Pool* GetPool(const std::string& poolName) const
    {
        auto kind = _pools.find(typeid(T));
        if (kind == _pools.end())
            return nullptr;
        auto found = kind->second.find(poolName);
        return found == kind->second.end() ? nullptr : found->second.get();
    }

    template <class T> bool IsPoolInitialized(const std::string& name) const
    {
        Pool* pool = GetPool<T>(name);
        return pool && pool->IsInitialized;
    }

    // An object of exactly the kind T taken from the pool, or none (after an error line).
    template <class T> T* GetTemplate(const std::string& poolName)
    {
        if (!IsInitialized) {
            Log::Error("POOL MANAGER: Can't get prefab because pool manager was not initialized correctly ");
            return nullptr;
        }
        Pool* pool = GetPool<T>(poolName);
        if (!pool) {
            Log::Error("POOL MANAGER: Can't get objects pool it's need to be registered first, pool type: "
                + std::string(typeid(T).name()));
            return nullptr;
        }
        IPoolObject* obj = pool->Get();
        if (obj && typeid(*obj) == typeid(T))
            return static_cast<T*>(obj);
        Log::Error("POOL MANAGER: returned prefab from pool is not of expected type: " + std::string(typeid(T).name()));
        return nullptr;
    }

    template <class T> bool ReturnToPool(const std::string& name, IPoolObject* obj)
    {
        if (!IsInitialized) {
            Log::Error("POOL MANAGER: Can't return object because Pools Manager was not initialized correctly");
            Destroy(obj);
            return false;
        }
        Pool* pool = GetPool<T>(name);
        if (!pool || !pool->IsInitialized) {
            Log::Error("POOL MANAGER: Can't return object because pool is not initialized yet: " + name);
            Destroy(obj);
            return false;
        }
        return pool->Return(obj);
    }

    int GetPoolsCount() const;
    void Destroy(IPoolObject* obj);

    bool IsInitialized = false;

private:
    Platform::Ref<Platform::Transform> _poolsParent;
    std::map<std::type_index, std::map<std::string, std::unique_ptr<Pool>>> _pools;
};

class PoolObjectsSaver : public Platform::Component {
public:
    // The pooled objects below the object: depth first, a child carrying one is taken and not
    // searched further.
    void Collect(std::vector<IPoolObject*>& out) const;

protected:
    void OnObjectDestroying() override;

private:
    std::vector<IPoolObject*> components;
};

} // namespace Harrowby

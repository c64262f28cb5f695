#pragma once
// Loads packaged resources by path, at once or in the background, and creates cached copies of
// scene-object templates keyed by the caller.
//
// A path is looked up in the resource registry first (pictures, templates and other objects the
// client registered), then among the platform's text resources, which load as TextAsset. The
// loaded object must be exactly of the asked kind: a subtype or any other kind is refused with a
// warning. Nothing here throws; failures are logged and answer none.
//
// The background form completes on a later frame through the library's task runner and calls its
// completion only while the requesting component still exists.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/resources/Resource.hpp"
#include "engine/resources/SceneObjectTemplate.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tasks/Task.hpp"

namespace Harrowby {

class ResourceLoader {
public:
    template <class T> using LoadCallback = std::function<void(std::shared_ptr<T>)>;
    // The caller's cache of created copies, by key.
    template <class Key, class T> using SpawnedObjects = std::map<Key, Platform::Ref<T>>;

    // The object at the path as T, or none: "Couldn't load object with the name : " + name when
    // nothing is found, "Loaded object with name : " + name + " cannot be converted to type:  " +
    // the kind's name when it is of another kind (both warnings).
    template <class T> static std::shared_ptr<T> Load(const std::string& name) { return Convert<T>(name, Find(name)); }

    // The same in the background: nothing happens for a requester that is none or destroyed.
    // Otherwise the resource is loaded on a later frame and, when the requester still exists
    // then, onLoad is called once with the object or none (after the warnings above); when it is
    // gone by then, onLoad is never called. When the task cannot be started (no task runner),
    // onLoad is called at once with none so that the caller is still answered.
    template <class T>
    static void Load(const std::string& name, LoadCallback<T> onLoad, const Platform::Component* requester)
    {
        StartBackgroundLoad(
            name,
            [name, onLoad = std::move(onLoad)](const std::shared_ptr<Resource>& loaded) {
                auto converted = Convert<T>(name, loaded);
                if (onLoad)
                    onLoad(std::move(converted));
            },
            requester);
    }

    // Creates (or reuses) the copy of a scene-object template for the key. A stored copy is
    // answered as it is, or, with dontCache, destroyed and replaced; a stored copy that was
    // destroyed elsewhere counts as absent. The new copy goes under `parent`, takes the layer of
    // `parent`'s object (its children keep theirs), gets the local scale 1, 1, 1, and must carry
    // a T, which is stored under the key and answered.
    template <class T, class Key>
    static T* Instantiate(const SceneObjectTemplate* prefab, Platform::Transform* parent, const Key& keyObject,
        SpawnedObjects<Key, T>* spawnedObjectsDict, bool dontCache)
    {
        return InstantiateCopy<T>(prefab, parent, keyObject, spawnedObjectsDict, dontCache, true);
    }

    // The template rule of a component: the copy of the template goes under `parent` with its
    // local placement as built, and its T is stored under the key. Cached copies as above.
    template <class T, class Key>
    static T* InstantiateComponent(const SceneObjectTemplate* prefab, Platform::Transform* parent, const Key& keyObject,
        SpawnedObjects<Key, T>* spawnedObjectsDict, bool dontCache)
    {
        return InstantiateCopy<T>(prefab, parent, keyObject, spawnedObjectsDict, dontCache, false);
    }

    // Loads the template at the path and instantiates it by the component rule, reusing a cached copy.
    template <class T, class Key>
    static T* Instantiate(const std::string& path, Platform::Transform* parent, const Key& keyObject,
        SpawnedObjects<Key, T>* spawnedObjectsDict)
    {
        auto prefab = Load<SceneObjectTemplate>(path);
        return InstantiateCopy<T>(prefab.get(), parent, keyObject, spawnedObjectsDict, false, false);
    }

    // The registered object or text resource at the path, of whatever kind, or none (no warning).
    static std::shared_ptr<Resource> Find(const std::string& name);
    // A readable name of a kind, such as "Harrowby::TextAsset".
    static std::string KindName(const std::type_info& kind);

private:
    template <class T>
    static std::shared_ptr<T> Convert(const std::string& name, const std::shared_ptr<Resource>& loaded)
    {
        if (!loaded) {
            Log::Warning("Couldn't load object with the name : " + name);
            return nullptr;
        }
        const Resource& resource = *loaded;
        if (typeid(resource) != typeid(T)) {
            Log::Warning("Loaded object with name : " + name + " cannot be converted to type:  " + KindName(typeid(T)));
            return nullptr;
        }
        return std::static_pointer_cast<T>(loaded);
    }

    template <class T, class Key>
    static T* InstantiateCopy(const SceneObjectTemplate* prefab, Platform::Transform* parent, const Key& keyObject,
        SpawnedObjects<Key, T>* spawned, bool dontCache, bool sceneObjectRule)
    {
        if (!prefab) {
            Log::Error("Template of " + KindName(typeid(T)) + " to instantiate is missing");
            return nullptr;
        }
        if (!spawned) {
            Log::Error("Given dictionary is null");
            return nullptr;
        }
        auto stored = spawned->find(keyObject);
        if (stored != spawned->end()) {
            T* existing = stored->second.Get();
            if (existing && !dontCache)
                return existing;
            if (existing)
                DestroyOwner(existing);
            spawned->erase(stored);
        }
        Platform::SceneObject* copy = prefab->Create(parent);
        if (!copy) {
            Log::Error("Failed to instantiate " + KindName(typeid(T)));
            return nullptr;
        }
        if (sceneObjectRule) {
            if (parent && parent->GetSceneObject())
                copy->SetLayer(parent->GetSceneObject()->Layer());
            copy->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        }
        T* component = copy->GetComponent<T>();
        if (!component) {
            Log::Error("Instantiated template " + prefab->Name() + " has no " + KindName(typeid(T)));
            copy->Destroy();
            return nullptr;
        }
        spawned->insert_or_assign(keyObject, Platform::Ref<T>(component));
        return component;
    }

    static void DestroyOwner(Platform::Component* component);
    static void StartBackgroundLoad(const std::string& name,
        std::function<void(const std::shared_ptr<Resource>&)> deliver, const Platform::Component* requester);
    static Platform::Task LoadInBackground(std::string name,
        std::function<void(const std::shared_ptr<Resource>&)> deliver, Platform::Ref<Platform::Component> requester);
};

} // namespace Harrowby
